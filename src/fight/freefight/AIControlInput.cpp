/*
 * Drives a fighter by writing Speed, Dir and the attack flags into its User_Stats. Update makes no
 * decision while the fighter is out of health, busy or held by the controller's hit pause;
 * otherwise approachStep handles distance and the target's blows, and calls attackStep when the
 * target neither punches nor kicks. punched paces the attacks: it is set with each blow and
 * cleared by the delayed RegainAttack, which also picks the next stance.
 */
#include "AIControlInput.h"

#include "User_Stats.h"
#include "fight/combat/HealthManagerAccordingLevel.h"
#include "fight/core/ComboManager.h"
#include "platform/scene/Engine.h"

namespace tb {

namespace {
constexpr float kTooCloseSq = 0.6f;  // squared distance, about 0.77 units
constexpr float kTiredRatio = 0.3f;
constexpr float kLastResortHealth = 15.0f;

// Smaller over larger, so positive values give at most 1: health 30 with stamina 100 gives 0.3,
// and so does the reverse. Two zeros give 1.
float ratioOf(float health, float stamina) {
    const float lo = health < stamina ? health : stamina;
    const float hi = health < stamina ? stamina : health;
    return hi != 0.0f ? lo / hi : 1.0f;
}
}  // namespace

void AIControlInput::Start() {
    AS_Scripts = entity().get<User_Stats>();
    Anim = entity().get<Animator>();
    randomNumber = 0;
}

void AIControlInput::move(float speed, float dir) {
    AS_Scripts->Speed = speed;
    AS_Scripts->Dir = dir;
}

void AIControlInput::Update() {
    if (!AS_Scripts) return;
    Target = AS_Scripts->Target;
    if (AS_Scripts->Health <= 0.0f) return;
    ComboManager* cm = ComboManager::cm_Instance.get();
    const bool hitPause = cm && cm->forEnemyReaction;
    const float busy = Anim ? Anim->GetFloat("Busy") : 0.0f;
    if (busy == 0.0f && !hitPause) approachStep();
    // Refreshed after the step, so approachStep judges tiredness by the ratio from an earlier
    // update.
    Stamina = ratioOf(AS_Scripts->Health, AS_Scripts->Stamina);
}

void AIControlInput::approachStep() {
    if (!AS_Scripts || !Target) return;
    User_Stats& me = *AS_Scripts;
    const Vec3 d = Target->transform().position() - entity().transform().position();
    const float d2 = glm::dot(d, d);
    if (d2 > DistanceToKeep * DistanceToKeep) {
        // Health over stamina as it stands, not the capped ratio: a body with more health than
        // stamina always walks in. Health is above 0 here, so no stamina reads as endless.
        const bool fitEnough = me.Stamina == 0.0f || me.Health / me.Stamina > kTiredRatio;
        if (fitEnough) move(0.0f, 1.0f);
        me.Punch = false;
        me.Kick = false;
        return;
    }
    if (d2 < kTooCloseSq) {
        move(0.0f, -1.0f);
        me.Punch = me.Kick = me.Block = me.Dodge = false;
        // A tired fighter only backs off; a fitter one goes on, and the branches below replace
        // this backward move.
        if (Stamina <= kTiredRatio) return;
    }
    const User_Stats* target = Target->get<User_Stats>();
    const bool tPunch = target && target->Punch;
    const bool tKick = target && target->Kick;
    if (tPunch) {
        me.Dodge = false;
        move(-1.0f, 0.0f);
    }
    // Tested after the punch, so when both flags are set the answer to the kick wins: straight
    // back with Dodge on.
    if (tKick) {
        move(0.0f, -1.0f);
        me.Dodge = true;
    }
    if (!tPunch && !tKick) {
        attackStep();
        me.Dodge = false;
        const float stance = static_cast<float>(DirDecision);
        move(stance, stance);
    }
}

void AIControlInput::attackStep() {
    if (!AS_Scripts) return;
    User_Stats& me = *AS_Scripts;
    if (punched) {
        HealthManagerAccordingLevel* table = HealthManagerAccordingLevel::h_Instance.get();
        Invoke("RegainAttack", table ? table->delayTime : 0.0f);
    } else {
        // Drops a RegainAttack still pending, which could otherwise clear the flag too soon after
        // the next blow. That blow is timed from the following call, since punched is set further
        // down.
        CancelInvoke("RegainAttack");
    }

    // This comes before the guard check, so at 15 health or less the fighter kicks whether or not
    // the target blocks.
    if (me.Health <= kLastResortHealth) {
        if (punched) {
            me.Punch = me.Kick = false;
        } else {
            me.Punch = false;
            me.Kick = true;
            punched = true;
        }
        return;
    }

    const User_Stats* target = Target ? Target->get<User_Stats>() : nullptr;
    const Animator* targetAnim = Target ? Target->get<Animator>() : nullptr;
    const float a = targetAnim ? targetAnim->GetFloat("Attacking") : 0.0f;
    if (a != 0.0f && targetAnim) stateInfo = targetAnim->GetCurrentAnimatorStateInfo(0);

    if (target && (target->Block || target->Dodge)) {
        if (a != 0.0f) {
            me.Kick = me.Block = me.Punch = false;
            if (Anim) Anim->SetTrigger("Reset");
        } else if (punched) {
            me.Kick = me.Block = me.Punch = false;
        } else {
            me.Block = me.Punch = false;
            me.Kick = true;
            punched = true;
        }
        return;
    }
    if (a != 0.0f) {
        me.Punch = me.Kick = me.Block = false;
        return;
    }
    if (punched) {
        me.Kick = me.Block = me.Punch = false;
        return;
    }
    const int r = engine().random().rangeInclusive(0, 2);
    me.Kick = r == 0;
    me.Punch = r != 0;
    me.Block = false;
    punched = true;
}

void AIControlInput::RegainAttack() {
    punched = false;
    // Holds until the next regain: approachStep writes it to both Speed and Dir, so 0 means
    // standing still.
    DirDecision = engine().random().rangeInclusive(0, 1) == 0 ? -1 : 0;
}

}  // namespace tb
