/*
 * Turns trigger contacts of a wrestler model into entrance steps, chosen by the tag of the volume
 * and the tag ThirdCutManager gave the model. Stop and camera volumes act at once, while the end
 * of a walk is recorded, reported to the manager and followed by a coroutine that waits before
 * switching sides or starting the fight.
 */
#include "Victory.h"

#include <algorithm>

#include "platform/animation/Animator.h"
#include "platform/scene/Entity.h"
#include "presentation/AllCutSceneManager.h"
#include "presentation/ThirdCutManager.h"

namespace tb {

namespace {
bool lead(const Entity& e) {
    return e.compareTag(ThirdCutManager::kTagPlayer) || e.compareTag(ThirdCutManager::kTagEnemy);
}
bool second(const Entity& e) {
    return e.compareTag(ThirdCutManager::kTagPartner) ||
           e.compareTag(ThirdCutManager::kTagEnemyPartner);
}
}  // namespace

void Victory::PlaceObj() {
    Entity& me = entity();
    if (Animator* a = me.get<Animator>()) a->SetBool(kStairUpParam, true);
    // A model with neither kind of tag still gets the animator flag but is not moved.
    const Entity* to = lead(me) ? entryPoint : second(me) ? entrSecond : nullptr;
    if (to) me.transform().setPosition(to->transform().position());
}

bool Victory::takeEnd(Entity& volume) {
    // Forgets volumes that no longer exist, so the list holds live ones only.
    std::erase_if(endsReached_, [](const Ref<Entity>& r) { return !r; });
    for (const Ref<Entity>& r : endsReached_)
        if (r.get() == &volume) return false;
    endsReached_.push_back(volume.ref());
    ++endsTaken_;
    return true;
}

void Victory::OnTriggerEnter(Entity& other) {
    Entity& me = entity();
    if (other.compareTag(kStopTag)) PlaceObj();
    ThirdCutManager* t = ThirdCutManager::t_Instance.get();
    if (other.compareTag(kCameraRotTag) && t) {
        if (me.compareTag(ThirdCutManager::kTagPlayer)) {
            // cameraMove adds one more, so from -1 the first volume plays keyframe 1, the next 3
            // and the next 5.
            ++t->counter;
            t->CameraMovementManagerPlayer();
        } else if (me.compareTag(ThirdCutManager::kTagEnemy)) {
            ++t->counter;
            t->CameraMovementManagerEnemy();
        }
    }
    // takeEnd comes last because it records the volume; contacts that fail the tag tests must
    // leave no entry.
    if (other.compareTag(kVictoryTag) && lead(me) && takeEnd(other)) {
        if (t) ++t->counter;
        const bool player = me.compareTag(ThirdCutManager::kTagPlayer);
        // Reported before the coroutine's 5 s wait, during which the manager's time limit could
        // otherwise run out and start its own ending.
        if (t)
            t->sideReachedEnd(player ? ThirdCutManager::Side::Player
                                     : ThirdCutManager::Side::Enemy);
        StartCoroutine(player ? WaitForEntry() : WaitForGamePlay());
    }
}

Co Victory::WaitForEntry() {
    co_await tb::Wait{ThirdCutManager::kFadeAfterEndSec};
    // The instance is looked up again after each wait, as the manager may have gone in the
    // meantime.
    if (ThirdCutManager* t = ThirdCutManager::t_Instance.get()) t->Fade();
    co_await tb::Wait{ThirdCutManager::kSwitchAfterFadeSec};
    if (ThirdCutManager* t = ThirdCutManager::t_Instance.get()) t->EnemyEntry();
}

Co Victory::WaitForGamePlay() {
    co_await tb::Wait{ThirdCutManager::kFinishAfterEndSec};
    if (AllCutSceneManager* all = AllCutSceneManager::all_Instance.get()) all->GamePlay_RunCut();
}

}  // namespace tb
