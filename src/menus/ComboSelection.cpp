/*
 * Previews combos and stores their marks. SelectCombo and UnSelectedCombo take a number counted
 * from 0, write the matching text under the key numbered one higher, and save at once. Play builds
 * the line-up from the stored wrestlers, opponents and player count, while Fight picks the next
 * scene from the stored value that tells how this screen was reached.
 */
#include "ComboSelection.h"

#include "platform/animation/Animator.h"
#include "platform/core/Log.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Entity.h"
#include "platform/store/Preferences.h"
#include "state/PrefRules.h"
#include "state/SceneFlow.h"

namespace tb {

namespace {
bool isCombo(int number) {
    return number >= 0 && number < ComboSelection::kCombos;
}
void placeOn(Entity* model, const Entity* marker) {
    if (!model || !marker) return;
    model->transform().setPosition(marker->transform().position());
    model->transform().setRotation(marker->transform().rotation());
}
void play(Entity* model, const ComboSelection::Controller& controller) {
    if (!model) return;
    if (Animator* a = model->get<Animator>()) a->setController(controller);
}
// An index outside the list gives null, which Play takes as no model to show.
Entity* at(const std::vector<Entity*>& list, int index) {
    if (index < 0 || index >= static_cast<int>(list.size())) return nullptr;
    return list[static_cast<std::size_t>(index)];
}
}  // namespace

void ComboSelection::Start() {
    SelectCombo(kFirstPreview);
    // The opening preview stores the first combo's text under the fourth's key: what the
    // screen has always written on opening.
    Preferences& prefs = engine().module<Preferences>();
    if (const auto key = state::comboKey(kFirstPreview + 1))
        state::set(prefs, *key, selectedCombos[0]);
    prefs.Save();
}

void ComboSelection::SelectCombo(int number) {
    // A number past the seven names no combo: nothing to preview, nothing to store.
    if (!isCombo(number)) return;
    const auto c = static_cast<std::size_t>(number);
    // Both models go back to their markers on each selection, so wherever the last preview left
    // them, the next starts from the same spot.
    placeOn(player, playerComboPos);
    placeOn(opponent, enemyComboPos);
    play(player, PlayerCombos[c]);
    play(opponent, enemyCombos[c]);
    if (Entity* control = combosButton[c]; control && !control->activeSelf())
        control->SetActive(true);
    Preferences& prefs = engine().module<Preferences>();
    if (const auto key = state::comboKey(number + 1)) state::set(prefs, *key, selectedCombos[c]);
    prefs.Save();
}

void ComboSelection::UnSelectedCombo(int number) {
    if (!isCombo(number)) return;
    Preferences& prefs = engine().module<Preferences>();
    // Combo 0 goes under key 1. Only the stored text changes; the preview models and the button
    // stay as they are.
    if (const auto key = state::comboKey(number + 1))
        state::set(prefs, *key, unselectedCombo[static_cast<std::size_t>(number)]);
    prefs.Save();
}

void ComboSelection::Back() {
    // Going through SelectCombo also stores the fourth combo's selected text, under key 4.
    SelectCombo(kFirstPreview);
}

void ComboSelection::Fight() {
    // Any stored value but the main-menu one leads to the loading scene, including the in-match
    // value the character screen writes in OnSelect.
    const bool fromMainMenu = state::get(engine().module<Preferences>(), state::kComboSelection) ==
                              state::kComboScreenFromMainMenu;
    engine().loadScene(fromMainMenu ? state::kCharacterSelectionScene : state::kLoadingScene);
}

void ComboSelection::CharacterSelection() {
    engine().loadScene(state::kCharacterSelectionScene);
}

void ComboSelection::Play() {
    for (Entity* e : Player) play(e, idleState);
    for (Entity* e : Enemy) play(e, idleState);
    const Preferences& prefs = engine().module<Preferences>();
    // Any player count other than 1 is lined up as a tag match.
    const bool tagTeam = state::get(prefs, state::kPlayers) != 1;
    // Hiding every model first clears an earlier line-up, so just the chosen ones come back.
    for (Entity* e : Player)
        if (e) e->SetActive(false);
    if (Entity* own = at(Player, state::wrestlerIndex(prefs, state::kPlayerID))) {
        own->SetActive(true);
        placeOn(own, PP2);
    }
    if (tagTeam)
        if (Entity* partner = at(Player, state::wrestlerIndex(prefs, state::kS_Player))) {
            partner->SetActive(true);
            placeOn(partner, PP1);
        }
    const std::string enemy1 = state::get(prefs, state::kEnemy1);
    const std::string enemy2 = state::get(prefs, state::kEnemy2);
    for (Entity* e : Enemy) {
        if (!e) continue;
        e->SetActive(false);
        // Opponents are matched by entity name, not list position, so a stored name that no model
        // bears shows nobody.
        if (e->name() == enemy1) {
            placeOn(e, EP2);
            e->SetActive(true);
            if (tagTeam) logInfo("combo line-up opponent " + enemy1);
        }
        if (tagTeam && e->name() == enemy2) {
            placeOn(e, EP1);
            e->SetActive(true);
        }
    }
}

}  // namespace tb
