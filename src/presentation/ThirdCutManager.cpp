/*
 * Runs the entrance as two timed sides that share one keyframe counter, one camera start point and
 * one clock. Awake holds the animators still, Start shows the player's side and releases them
 * shortly after, and EnemyEntry resets the shared state for the opponents. A side ends either
 * through Victory, which calls sideReachedEnd and runs the ending itself, or through the time
 * limit in Update, which starts endSideForIt. Both routes go through the fade and EnemyEntry for
 * the player's side and end in GamePlay_RunCut for the opponents.
 */
#include "ThirdCutManager.h"

#include "platform/animation/Animator.h"
#include "platform/core/Time.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Entity.h"
#include "platform/store/Preferences.h"
#include "presentation/AllCutSceneManager.h"
#include "presentation/EntranceLineUp.h"

namespace tb {

using entrance::show;

// Victory components reach the manager through this reference and test it for null at each use.
Ref<ThirdCutManager> ThirdCutManager::t_Instance;

// Local to the wrestler the camera rides with.
const std::array<CameraKey, ThirdCutManager::kKeyframes> ThirdCutManager::kPlayerCameraKeys{{
    {{0.725f, 2.869f, 8.967f}, {11.002f, -179.1f, 3.14f}, 50.0f},
    {{0.725f, 2.869f, 8.967f}, {11.002f, -179.1f, 3.14f}, 50.0f},
    {{0.725f, 2.869f, 8.967f}, {11.002f, -179.1f, 3.14f}, 40.0f},
    {{-0.037f, 2.215f, 6.75f}, {5.599f, -169.8f, 2.489f}, 60.0f},
    {{5.82f, 3.09f, -0.78f}, {10.34f, -85.7f, -1.77f}, 50.0f},
    {{5.22f, 3.25f, 6.13f}, {10.34f, -1.33f, 6.13f}, 50.0f},
}};

// Entries 3 to 5 equal those of the player's table; only 0 to 2 differ.
const std::array<CameraKey, ThirdCutManager::kKeyframes> ThirdCutManager::kEnemyCameraKeys{{
    {{-0.323f, -1.71f, -9.9314f}, {0.0001f, 0.998f, -0.0179f}, 50.0f},
    {{2.76f, 3.06f, -7.46f}, {10.34f, -29.299f, -4.77f}, 50.0f},
    {{-4.66f, 3.07f, -7.46f}, {10.34f, 50.7f, -2.603f}, 40.0f},
    {{-0.037f, 2.215f, 6.75f}, {5.599f, -169.8f, 2.489f}, 60.0f},
    {{5.82f, 3.09f, -0.78f}, {10.34f, -85.7f, -1.77f}, 50.0f},
    {{5.22f, 3.25f, 6.13f}, {10.34f, -1.33f, 6.13f}, 50.0f},
}};

void ThirdCutManager::freeze(bool frozen) {
    for (const auto* list : {&Player, &Enemy})
        for (Entity* e : *list)
            if (e)
                if (Animator* a = e->get<Animator>()) a->setEnabled(!frozen);
}

void ThirdCutManager::snapshot(const Entity* camera) {
    // Without a camera the previous start point stays in force.
    if (!camera) return;
    const CameraKey k = sceneTweenTargets(*camera);
    lastToPos = k.pos;
    lastToRot = k.rot;
    lastFOV = k.fov;
}

void ThirdCutManager::Awake() {
    freeze(true);
}

void ThirdCutManager::Start() {
    if (!t_Instance) t_Instance = refAs<ThirdCutManager>();
    // Both cameras are read; the second's start point is the one kept.
    snapshot(_Camera);
    snapshot(_camera2);
    // cameraMove increments before it indexes, so -1 makes a direct first call use keyframe 0.
    counter = -1;
    show(fade, false);
    show(_Camera, true);
    show(_camera2, false);
    Invoke("WaitingforCall", kUnfreezeSec);
    YouEntry();
}

void ThirdCutManager::Update() {
    playerFlights_.prune();
    enemyFlights_.prune();
    if (sideEnded_) return;
    // Counts scaled time, so the limit stands still while the time scale is 0.
    sideSec_ += time().deltaTime;
    if (sideSec_ < kWalkLimitSec) return;
    // Stuck on the walk, or its end never reached: the side ends as if it had arrived.
    sideEnded_ = true;
    // The side is passed by value, so the coroutine's choice of ending does not depend on
    // enemySide_ after its waits. sideEnded_ is already set, which keeps the next frame from
    // starting a second ending.
    StartCoroutine(endSideForIt(enemySide_ ? Side::Enemy : Side::Player));
}

Co ThirdCutManager::endSideForIt(Side side) {
    if (side == Side::Player) {
        co_await tb::Wait{kFadeAfterEndSec};
        Fade();
        // The fade stays up for 3 s, so switching sides after 2 s happens while it still covers
        // the view. EnemyEntry then clears sideEnded_ and restarts the clock.
        co_await tb::Wait{kSwitchAfterFadeSec};
        EnemyEntry();
    } else {
        co_await tb::Wait{kFinishAfterEndSec};
        if (AllCutSceneManager* all = AllCutSceneManager::all_Instance.get())
            all->GamePlay_RunCut();
    }
}

void ThirdCutManager::sideReachedEnd(Side side) {
    // A report from the side no longer shown must not stop the clock of the one that is.
    if ((side == Side::Enemy) == enemySide_) sideEnded_ = true;
}

void ThirdCutManager::OnDisable() {
    playerFlights_.clear();
    enemyFlights_.clear();
    CancelInvoke();
}

void ThirdCutManager::YouEntry() {
    const entrance::Sides s = entrance::readSides(engine().module<Preferences>());
    entrance::hideAll(Player);
    Entity* own = entrance::at(Player, s.player);
    show(own, true);
    entrance::placeOn(own, PP2, false);
    if (own) {
        // Victory tells lead wrestlers from partners by these tags alone, so without them the
        // camera volumes and the walk's end would have no effect.
        own->setTag(kTagPlayer);
        if (_Camera) _Camera->setParent(own, true);
    }
    show(_Camera, true);
    show(_camera2, false);
    if (s.tagTeam)
        if (Entity* partner = entrance::at(Player, s.partner)) {
            partner->setTag(kTagPartner);
            show(partner, true);
            entrance::placeOn(partner, PP1, false);
        }
    entrance::hideAll(Enemy);
    // These three fields restart the time limit and name the side it applies to; they have to be
    // reset together.
    enemySide_ = false;
    sideEnded_ = false;
    sideSec_ = 0.0f;
}

void ThirdCutManager::EnemyEntry() {
    // The second camera's first move starts from the values read off the first camera, or from the
    // last player keyframe if there is none.
    snapshot(_Camera);
    counter = -1;
    const entrance::Sides s = entrance::readSides(engine().module<Preferences>());
    bool found = false;
    for (Entity* e : Enemy) {
        if (!e) continue;
        e->SetActive(false);
        if (e->name() == s.enemy1) {
            found = true;
            // In a singles match the camera is attached before the wrestler is placed, so the
            // placement carries it along; in a tag match it is attached after he is placed and
            // active.
            if (!s.tagTeam && _camera2) _camera2->setParent(e, true);
            entrance::placeOn(e, EP2, false);
            e->setTag(kTagEnemy);
            e->SetActive(true);
            show(_Camera, false);
            show(_camera2, true);
            if (s.tagTeam && _camera2) _camera2->setParent(e, true);
        }
        // Tested separately from the first name, since the loop must pick out both opponents in a
        // tag match.
        if (s.tagTeam && e->name() == s.enemy2) {
            entrance::placeOn(e, EP1, false);
            e->setTag(kTagEnemyPartner);
            e->SetActive(true);
        }
    }
    entrance::hideAll(Player);
    enemySide_ = true;
    sideEnded_ = false;
    sideSec_ = 0.0f;
    // Nobody to walk in for the first opponent: nothing would ever end the entrance.
    if (!found) {
        // Keeps Update from ending this side a second time. The switch comes 2 s into a 3 s fade,
        // so finishing 1 s later falls at the fade's end.
        sideEnded_ = true;
        Invoke("WaitForPlay", kNoOpponentFinishSec);
    }
}

void ThirdCutManager::cameraMove(Entity* camera, const std::array<CameraKey, kKeyframes>& keys,
                                 EntranceCamera& flights, int heldKeyframes) {
    // The counter advances even when no move follows; past keyframe 5 the camera gets no further
    // moves.
    ++counter;
    if (counter > kKeyframes - 1 || counter < 0 || !camera) return;
    const CameraKey& to = keys[static_cast<std::size_t>(counter)];
    // Only the first camera passes a held count: keyframes 0 to 2 hold the rotation there, and
    // none do for the second.
    const EntranceCamera::Move m = flights.move(*camera, {lastToPos, lastToRot, lastFOV}, to,
                                                kMoveSec, counter < heldKeyframes);
    rot = m.rot;
    pos = m.pos;
    fov = m.fov;
    // The next move starts from this keyframe's target, not from wherever the camera has got to,
    // even if the next volume is reached within kMoveSec.
    lastToPos = to.pos;
    lastToRot = to.rot;
    lastFOV = to.fov;
}

void ThirdCutManager::CameraMovementManagerPlayer() {
    cameraMove(_Camera, kPlayerCameraKeys, playerFlights_, kHeldKeyframes);
}

void ThirdCutManager::CameraMovementManagerEnemy() {
    cameraMove(_camera2, kEnemyCameraKeys, enemyFlights_, 0);
}

void ThirdCutManager::Fade() {
    const int n = count;
    ++count;
    // Only the second call schedules the finish, 2 s into its 3 s fade. An entrance that fades
    // once is finished by its side's ending instead.
    if (n == 1) Invoke("WaitForPlay", kFinishAfterFadeSec);
    show(fade, true);
    Invoke("Wait", kFadeSec);
}

void ThirdCutManager::Wait() {
    show(fade, false);
}

void ThirdCutManager::WaitForPlay() {
    if (AllCutSceneManager* all = AllCutSceneManager::all_Instance.get()) all->GamePlay_RunCut();
}

void ThirdCutManager::WaitingforCall() {
    freeze(false);
}

}  // namespace tb
