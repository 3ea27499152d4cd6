/*
 * Shows one of three entrance roots, chosen by a stored preference, and later swaps it for the
 * gameplay root. OnEnable makes the choice; a GamePlay_ operation or OnSkip ends it. Both endings
 * read which root is still active to decide what to report, so they emit before they hide.
 */
#include "AllCutSceneManager.h"

#include <nlohmann/json.hpp>

#include "platform/audio/AudioSource.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Entity.h"
#include "platform/store/Preferences.h"
#include "state/PrefKeys.h"

namespace tb {

namespace {
// Null is accepted, so a scene may leave roots unset.
void show(Entity* e, bool on) {
    if (e) e->SetActive(on);
}
void enableAudio(Entity* e, bool on) {
    if (!e) return;
    if (AudioSource* src = e->get<AudioSource>()) src->setEnabled(on);
}
}  // namespace

Ref<AllCutSceneManager> AllCutSceneManager::all_Instance;

void AllCutSceneManager::OnEnable() {
    // The first live instance keeps the slot; later ones do not replace it.
    if (!all_Instance) all_Instance = refAs<AllCutSceneManager>();
    // The finishing operations are still called on this component while its entity is hidden.
    entity().SetActive(false);
    show(dance_Entry, false);
    show(run_Entry, false);
    show(car_PlayerEntry, false);
    show(gameplay, false);
    enableAudio(sound, false);
    const Preferences& prefs = engine().module<Preferences>();
    const int entry = state::get(prefs, state::kEntry);
    // 3 picks the run, 2 the car, anything else the dance. With 2 stored and no car root, chosen
    // is null and falls back below.
    Entity* chosen = entry == 3 ? run_Entry : entry == 2 ? car_PlayerEntry : dance_Entry;
    // A style the scene holds no entrance for, or a value no choice writes, plays the dance
    // rather than leave the player on an empty scene.
    if (!chosen) chosen = dance_Entry;
    show(chosen, true);
    // With no dance root either, no entrance could end and lead on, so gameplay shows at once.
    if (!chosen) show(gameplay, true);
    const bool music = state::isOn(prefs, state::kMusic);
    for (Entity* root : {dance_Entry, run_Entry, car_PlayerEntry}) enableAudio(root, music);
    if (chosen) engine().emit("entrance_shown", {{"entrance", chosen->name()}});
}

void AllCutSceneManager::finish(Entity* root) {
    // An entrance already hidden, for instance by OnSkip, emits nothing, so a late or repeated
    // call reports no second end.
    if (root && root->activeSelf()) engine().emit("entrance_over", {{"entrance", root->name()}});
    show(gameplay, true);
    show(root, false);
    enableAudio(sound, false);
}

void AllCutSceneManager::GamePlay_CarCut() {
    finish(car_PlayerEntry);
}

void AllCutSceneManager::GamePlay_DanceCut() {
    finish(dance_Entry);
}

void AllCutSceneManager::GamePlay_RunCut() {
    finish(run_Entry);
}

void AllCutSceneManager::OnSkip() {
    for (Entity* root : {run_Entry, dance_Entry, car_PlayerEntry})
        if (root && root->activeSelf())
            engine().emit("entrance_skipped", {{"entrance", root->name()}});
    show(gameplay, true);
    show(run_Entry, false);
    show(dance_Entry, false);
    show(car_PlayerEntry, false);
    enableAudio(sound, false);
}

}  // namespace tb
