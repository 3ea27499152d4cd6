/*
 * Runs the car entrance as a set of separate steps linked by a few shared fields. Start begins the
 * player's half and EnemyEntry the opponents' half; both rewind the keyframe counter and take a
 * fresh camera snapshot. Each CameraMovementManager call then flies from the last stored target to
 * the next keyframe. Delayed steps are scheduled by name through Invoke, and Fade counts its calls
 * to know when to finish.
 */
#include "CutSceneManager.h"

#include "platform/animation/PathFollower.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Entity.h"
#include "platform/store/Preferences.h"
#include "presentation/AllCutSceneManager.h"
#include "presentation/EntranceLineUp.h"

namespace tb {

using entrance::show;

// The yaw runs 180, 110, 50.7, -29.3, -85.7, -1.33: each angle is tweened on its own, so the
// camera sweeps round the car instead of taking the short turn.
const std::array<CameraKey, CutSceneManager::kKeyframes> CutSceneManager::kCameraKeys{{
    {{0.035f, 4.22f, 9.78f}, {10.34f, 180.0f, 4.4f}, 50.0f},
    {{-7.67f, 4.22f, 3.66f}, {10.34f, 110.0f, -1.3028f}, 50.0f},
    {{-4.66f, 3.07f, -7.46f}, {10.34f, 50.7f, -2.603f}, 40.0f},
    {{2.76f, 3.06f, -7.46f}, {10.34f, -29.299f, -4.77f}, 50.0f},
    {{5.82f, 3.09f, -0.78f}, {10.34f, -85.7f, -1.77f}, 50.0f},
    {{5.22f, 3.25f, 6.13f}, {10.34f, -1.33f, 6.13f}, 50.0f},
}};

void CutSceneManager::snapshotCamera() {
    if (!_Camera) return;
    const CameraKey k = sceneTweenTargets(*_Camera);
    lastToPos = k.pos;
    lastToRot = k.rot;
    lastFOV = k.fov;
}

void CutSceneManager::Start() {
    snapshotCamera();
    counter = -1;
    show(fade, false);
    Invoke("WaitingForOn", kSetOffSec);
    YouEntry();
}

void CutSceneManager::Update() {
    flights_.prune();
}

// Left in the middle (skipped, or the scene moves on): nothing of the entrance runs on.
void CutSceneManager::OnDisable() {
    // Destroys the flights' tweens even if they are half way.
    flights_.clear();
    // Drops whatever is still pending: the car's start, the end of a fade, the hand-over to the
    // fight.
    CancelInvoke();
}

void CutSceneManager::YouEntry() {
    const entrance::Sides s = entrance::readSides(engine().module<Preferences>());
    // Everyone is hidden first, so only the models picked below end up visible.
    entrance::hideAll(Player);
    if (Entity* own = entrance::at(Player, s.player)) {
        show(own, true);
        entrance::placeOn(own, PP2);
    }
    if (s.tagTeam)
        if (Entity* partner = entrance::at(Player, s.partner)) {
            show(partner, true);
            entrance::placeOn(partner, PP1);
        }
    entrance::hideAll(Enemy);
}

void CutSceneManager::EnemyEntry() {
    // The opponents' flight starts from where the scene set the camera, not where the
    // player's flight left it.
    snapshotCamera();
    counter = -1;
    const entrance::Sides s = entrance::readSides(engine().module<Preferences>());
    for (Entity* e : Enemy) {
        if (!e) continue;
        e->SetActive(false);
        // Models are matched by entity name, not by index. In a tag match, a model that matches
        // both names ends on EP1, because the second placement overwrites the first.
        if (e->name() == s.enemy1) {
            entrance::placeOn(e, EP2);
            e->SetActive(true);
        }
        if (s.tagTeam && e->name() == s.enemy2) {
            entrance::placeOn(e, EP1);
            e->SetActive(true);
        }
    }
    entrance::hideAll(Player);
}

void CutSceneManager::CameraMovementManager() {
    // The counter moves before it is used: from -1 the first call flies to key 0 and the sixth to
    // key 5. Further calls do nothing until the counter is rewound.
    ++counter;
    if (counter > kKeyframes - 1 || counter < 0 || !_Camera) return;
    const CameraKey& to = kCameraKeys[static_cast<std::size_t>(counter)];
    const EntranceCamera::Move m =
        flights_.move(*_Camera, {lastToPos, lastToRot, lastFOV}, to, kMoveSec);
    rot = m.rot;
    pos = m.pos;
    fov = m.fov;
    // The next flight starts from this target, even if the camera has not reached it yet.
    lastToPos = to.pos;
    lastToRot = to.rot;
    lastFOV = to.fov;
}

void CutSceneManager::Fade() {
    // The old value is tested, so the first call sees 0 and only the second sees 1. That second
    // call hands over after 2 s, one second before its own fade is hidden at 3 s.
    const int n = count;
    ++count;
    if (n == 1) Invoke("WaitForPlay", kFinishAfterFadeSec);
    show(fade, true);
    Invoke("Wait", kFadeSec);
}

void CutSceneManager::WaitingForOn() {
    if (!car) return;
    if (auto* path = car->get<PathFollower>()) path->setEnabled(true);
}

void CutSceneManager::Wait() {
    show(fade, false);
}

void CutSceneManager::WaitForPlay() {
    if (AllCutSceneManager* all = AllCutSceneManager::all_Instance.get()) all->GamePlay_CarCut();
}

}  // namespace tb
