#pragma once
// On every combo body: answers the hammer clips' events (picking the hammer up, the light and
// the heavy blow, the receiver's reaction and his going down) and runs the timed steps that
// end the attack. The steps are delayed calls on the body that received the event, so the
// attacker's and the receiver's components never share timers.
#include "platform/scene/Component.h"
#include "platform/scene/Entity.h"

namespace tb {

class HammerManager : public Component {
  public:
    Entity* hammer = nullptr;    // held in this body's hand; hidden until picked up
    Entity* vfxPoint = nullptr;  // at the hammer head: impact effects go here
    bool isLowerReaction = false;

    void Start() override;

    void HammerPicking();
    void HammerPicked();
    void ReactionOnHammerHit();
    void SmallHitVFX();
    void LargeHitVFX();
    void IdleStateAfterReaction();
    void GettingDownOnHammer();
    void WaitForHeavyAttack();
    void WaitForHammerButtonTrue();
    void OnHammerAttackHappend();
    void DelayForHammerRegain();

    // Drops every step still pending on this body (an attack ended by force or by the round
    // end must not move the fighters later).
    void dropPendingSteps();

    // Seconds from the reaction to the steps that follow it.
    static constexpr float kIdleAfterReactionSec = 0.1f;
    static constexpr float kGetDownAfterLightSec = 3.44f;
    static constexpr float kEndAfterGettingDownSec = 6.0f;
    static constexpr float kHeavyRecoverSec = 2.0f;
    static constexpr float kEndAfterHeavySec = 3.0f;
    static constexpr float kButtonBackSec = 4.0f;
    static constexpr float kRegainSec = 4.0f;  // after the attack's end, before the next may start
    static constexpr float kLightBlowDamage = 2.0f;

    TB_OPS(Component, HammerManager, t.add("HammerPicking", &Self::HammerPicking);
           t.add("HammerPicked", &Self::HammerPicked);
           t.add("ReactionOnHammerHit", &Self::ReactionOnHammerHit);
           t.add("SmallHitVFX", &Self::SmallHitVFX); t.add("LargeHitVFX", &Self::LargeHitVFX);
           t.add("IdleStateAfterReaction", &Self::IdleStateAfterReaction);
           t.add("GettingDownOnHammer", &Self::GettingDownOnHammer);
           t.add("WaitForHeavyAttack", &Self::WaitForHeavyAttack);
           t.add("WaitForHammerButtonTrue", &Self::WaitForHammerButtonTrue);
           t.add("OnHammerAttackHappend", &Self::OnHammerAttackHappend);
           t.add("DelayForHammerRegain", &Self::DelayForHammerRegain);)

  private:
    void blow(Entity* effect, float damage);
};

}  // namespace tb
