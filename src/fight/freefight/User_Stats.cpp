/*
 * Runs a free-fight body on two clocks. Update copies movement, action flags and style into the
 * animator, then derives the stamina rate and playback speed from it. FixedUpdate reads the
 * keyboard or turns the body, spends or restores stamina at the rate Update last chose, and moves
 * an enemy back when it is too close. Target is looked up again at the end of each fixed step, so
 * a step works with the opponent found before it began.
 */
#include "User_Stats.h"

#include "fight/combat/HitReaction.h"
#include "fight/core/ComboManager.h"
#include "fight/core/LevelManager.h"
#include "platform/input/Input.h"
#include "platform/scene/Engine.h"

namespace tb {

namespace {
constexpr float kTurnRatePerSec = 1.5f;  // slerp factor per second of fixed step
constexpr float kKickDrainPerSec = 35.0f;
constexpr float kHardPunchDrainPerSec = 35.0f;
constexpr float kMidPunchDrainPerSec = 20.0f;
constexpr float kSoftPunchDrainPerSec = 5.0f;
constexpr float kRegenFactor = 5.0f;
constexpr float kExhaustedStamina = 10.0f;  // at or below: no keyboard strikes
constexpr float kBackOffSpeed = 1.0f;       // units per second
constexpr int kStyleCount = 5;

bool hitPauseEnemy() {
    ComboManager* cm = ComboManager::cm_Instance.get();
    return cm && cm->forEnemyReaction;
}
bool hitPausePlayer() {
    ComboManager* cm = ComboManager::cm_Instance.get();
    return cm && cm->forPlayerReaction;
}
}  // namespace

Entity* User_Stats::opponentBody() const {
    LevelManager* lm = LevelManager::level_Manager.get();
    if (!lm) return nullptr;
    return entity().compareTag("Player") ? lm->enemyBody() : lm->playerBody();
}

void User_Stats::refreshTarget() {
    Target = opponentBody();
}

float User_Stats::attacking() const {
    return anim ? anim->GetFloat("Attacking") : 0.0f;
}

// Bounds are exclusive: a stamina of exactly 10 plays at 0.7, and 60 plays at 1.2.
float User_Stats::playbackSpeedFor(float stamina) {
    if (stamina < 10.0f) return 0.65f;
    if (stamina < 20.0f) return 0.7f;
    if (stamina < 40.0f) return 0.9f;
    if (stamina < 60.0f) return 1.0f;
    return 1.2f;
}

void User_Stats::Start() {
    anim = entity().get<Animator>();
    HIT_React = entity().get<HitReaction>();
    refreshTarget();
}

void User_Stats::Update() {
    if (anim) {
        stateInfo = anim->GetCurrentAnimatorStateInfo(0);
        const float sign = InvertedControl ? -1.0f : 1.0f;
        anim->SetFloat("X", sign * Speed);
        anim->SetFloat("Y", sign * Dir);
        anim->SetBool("Dodge", stateInfo.IsName("Locomotion"));
        anim->SetBool("Punch", Punch);
        anim->SetBool("Kick", Kick);
        anim->SetFloat("Style", static_cast<float>(styleID));

        // Kick is tested after Punch, so it wins when both are set. With neither set, actionID
        // keeps the last action and its rate stays in force, for regeneration too.
        if (anim->GetBool("Punch")) actionID = 0;
        if (anim->GetBool("Kick")) {
            actionID = 1;
            staminaReductionValue = kKickDrainPerSec;
        } else if (actionID == 1) {
            staminaReductionValue = kKickDrainPerSec;
        } else if (actionID == 0) {
            // Damage of 3.5 drains 35 per second, 3 drains 20 and 2 drains 5; with no HitReaction
            // the damage counts as 0 and drains 5.
            const float damage = HIT_React ? HIT_React->Damage : 0.0f;
            staminaReductionValue = damage > 3.0f   ? kHardPunchDrainPerSec
                                    : damage > 2.0f ? kMidPunchDrainPerSec
                                                    : kSoftPunchDrainPerSec;
        }
        anim->speed = playbackSpeedFor(Stamina);
    }
}

void User_Stats::FixedUpdate() {
    const float step = time().deltaTime;
    if (SetInput) {
        readKeyboard();
        backOffAndLunge(step);
    } else {
        if (anim) stateInfo = anim->GetCurrentAnimatorStateInfo(0);
        if (stateInfo.IsName("Locomotion") && Target) {
            Transform& tr = entity().transform();
            // Level turns only: a body set down a little higher after a combo must not tilt,
            // or every back-off and lunge along its own axes would lift or sink it.
            Vec3 to = Target->transform().position() - tr.position();
            to.y = 0.0f;
            if (glm::dot(to, to) > 0.0f) {
                const Quat look = lookRotation(to);
                // A 0.02 s step gives a factor of 0.03, closing 3% of the remaining angle.
                tr.setRotation(tb::slerp(tr.rotation(), look, clamp01(step * kTurnRatePerSec)));
            }
        }
    }

    if (SetStamina) {
        // The limits are tested before the change, so stamina can end up to one step below zero or
        // above Health. After a kick at 35 per second it comes back at 175.
        if (attacking() != 0.0f) {
            if (Stamina >= 0.0f) Stamina -= step * staminaReductionValue;
        } else if (Stamina <= Health) {
            Stamina += step * staminaReductionValue * kRegenFactor;
        }
    }

    if (entity().compareTag("Enemy") && Target &&
        distance(entity().transform().position(), Target->transform().position()) <
            DistanceToStay) {
        Transform& tr = entity().transform();
        tr.setPosition(tr.position() - tr.forward() * (step * kBackOffSpeed));
    }

    refreshTarget();
}

void User_Stats::readKeyboard() {
    Input& in = engine().module<Input>();
    Speed = -in.GetAxis("Vertical");
    Dir = in.GetAxis("Horizontal");
    if (anim) stateInfo = anim->GetCurrentAnimatorStateInfo(0);
    // Speed and Dir are already set here, so an exhausted or striking body keeps its movement
    // input and loses only new strikes.
    if (attacking() == 1.0f || Stamina <= kExhaustedStamina) {
        Punch = false;
        Kick = false;
        return;
    }
    Punch = in.GetButtonDown("Punch") && !Block;
    if (Punch) styleID = engine().random().rangeInclusive(0, kStyleCount - 1);
    // Block holds back a punch but not a kick. If both buttons go down together, the kick's style
    // draw replaces the punch's.
    Kick = in.GetButtonDown("Kick");
    if (Kick) styleID = engine().random().rangeInclusive(0, kStyleCount - 1);
}

void User_Stats::backOffAndLunge(float stepSec) {
    Transform& tr = entity().transform();
    const bool isEnemy = entity().compareTag("Enemy");
    const bool isPlayer = entity().compareTag("Player");
    const float dist = Target ? distance(tr.position(), Target->transform().position()) : 0.0f;

    // Target has to be tested because dist is 0 without one, which would pass as too close.
    if ((isEnemy || isPlayer) && Target && !hitPauseEnemy() && dist < DistanceToStay)
        tr.setPosition(tr.position() - tr.forward() * (stepSec * kBackOffSpeed));

    if (attacking() == 0.0f) return;
    const float f = Stamina < 40.0f ? 0.2f : Stamina < 80.0f ? 0.4f : 0.6f;
    // dist dates from before the back-off, so an enemy does one or the other. The player needs no
    // target or distance: too close with stamina 80, he moves back at 1.0 and forward at 0.6, a
    // net 0.4 units per second backwards.
    const bool lunge = (isEnemy && !hitPauseEnemy() && Target && dist > DistanceToStay) ||
                       (isPlayer && !hitPausePlayer());
    if (lunge) tr.setPosition(tr.position() + tr.forward() * (stepSec * f));
}

}  // namespace tb
