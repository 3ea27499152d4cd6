/*
 * Pushes the fighter's condition onto its ragdoll puppet. Start fills in the references the scene
 * left empty, and Update calls apply every frame, so values set on the puppet elsewhere last until
 * the next frame.
 */
#include "User_StateModifier.h"

#include "fight/freefight/User_Stats.h"
#include "platform/scene/Entity.h"

namespace tb {

namespace {
constexpr float kAttackingKnockOutDistance = 15.0f;
constexpr float kIdleKnockOutDistance = 5.0f;
}  // namespace

void User_StateModifier::Start() {
    // Scene wiring wins; the body's own components are the fallback.
    if (!anim) anim = entity().get<Animator>();
    if (!US_Script) US_Script = entity().get<User_Stats>();
    if (!Puppet) Puppet = entity().getInChildren<RagdollPuppet>(true);
}

void User_StateModifier::Update() {
    apply();
}

void User_StateModifier::apply() {
    if (!Puppet) return;
    // With no animator the body counts as not attacking, giving the lower knock-out distance.
    const bool attacking = anim && anim->GetFloat("Attacking") != 0.0f;
    Puppet->mode = RagdollPuppet::Mode::Kinematic;
    Puppet->activateOnStaticCollisions = attacking;
    Puppet->knockOutDistance = attacking ? kAttackingKnockOutDistance : kIdleKnockOutDistance;
    if (US_Script)
        Puppet->state = US_Script->Alive ? RagdollPuppet::State::Alive : RagdollPuppet::State::Dead;
}

}  // namespace tb
