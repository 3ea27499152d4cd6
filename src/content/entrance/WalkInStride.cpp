/*
 * Moves a walker through its legs in one direction, at most one leg per frame, by handing
 * PathFollower a new list of points and watching for the sign that the leg is over. The Animator
 * is both the start signal and, through the climb flag, the cue to enter the ring.
 */
#include "content/entrance/WalkInStride.h"

#include "platform/animation/Animator.h"
#include "platform/animation/PathFollower.h"
#include "platform/scene/Entity.h"
#include "presentation/ThirdCutManager.h"
#include "presentation/Victory.h"

namespace tb::content {

namespace {
bool lead(const Entity& e) {
    return e.compareTag(ThirdCutManager::kTagPlayer) || e.compareTag(ThirdCutManager::kTagEnemy);
}
bool second(const Entity& e) {
    return e.compareTag(ThirdCutManager::kTagPartner) ||
           e.compareTag(ThirdCutManager::kTagEnemyPartner);
}
}  // namespace

void WalkInStride::follow(const std::vector<Entity*>& points) {
    PathFollower* path = entity().get<PathFollower>();
    if (!path) return;
    // The same follower serves both walks, so the old points must go before the new ones are
    // added.
    path->waypoints.clear();
    for (Entity* p : points)
        if (p) path->waypoints.push_back({p->ref(), {}, {}});
    path->speed = kWalkSpeed;
    path->Restart();
    path->setEnabled(true);
}

void WalkInStride::Update() {
    Animator* anim = entity().get<Animator>();
    PathFollower* path = entity().get<PathFollower>();
    if (!anim || !path || !anim->enabled()) return;
    switch (leg_) {
        case Leg::Waiting:
            // A walker without one of the four role tags keeps waiting.
            if (!lead(entity()) && !second(entity())) return;
            follow(aisle);
            leg_ = Leg::Aisle;
            return;
        case Leg::Aisle:
            // The steps' volume lifts him onto the mat and says so with the climb.
            if (!anim->GetBool(Victory::kStairUpParam)) return;
            // Only the two roles get past Waiting, so whoever is not a lead here is a partner.
            follow(lead(entity()) ? ringLead : ringSecond);
            leg_ = Leg::Ring;
            return;
        case Leg::Ring:
            if (!path->finished()) return;
            anim->SetTrigger(kCelebrateTrigger);
            path->setEnabled(false);
            leg_ = Leg::Done;
            return;
        case Leg::Done:
            return;
    }
}

}  // namespace tb::content
