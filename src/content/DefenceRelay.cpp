/*
 * Copies the guard flag to the animator late in each frame, and fires the side-step only when the
 * dodge flag turns from false to true.
 */
#include "DefenceRelay.h"

#include "fight/freefight/User_Stats.h"
#include "platform/animation/Animator.h"
#include "platform/scene/Entity.h"

namespace tb::content {

void DefenceRelay::Start() {
    anim_ = entity().get<Animator>();
    stats_ = entity().get<User_Stats>();
}

void DefenceRelay::LateUpdate() {
    if (!anim_ || !stats_) return;
    anim_->SetBool("Block", stats_->Block);
    if (stats_->Dodge && !wasDodging_) anim_->SetTrigger("Evade");
    wasDodging_ = stats_->Dodge;
}

}  // namespace tb::content
