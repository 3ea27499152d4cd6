/*
 * Carries a hammer attack from pickup through blow and reaction to its end, as a chain of named
 * delayed calls. ComboManager holds the shared state: hammerPerson picks attacker and receiver,
 * and hammerAttackCount picks the light or heavy branch. Each step looks the bodies up again when
 * it runs, so hammerPerson must still name the holder by then; with any other value the body
 * lookups give null and those parts are skipped. Both branches meet in OnHammerAttackHappend,
 * which closes the attack once and then starts the regain delay.
 */
#include "HammerManager.h"

#include <nlohmann/json.hpp>

#include "HealthManagerAccordingLevel.h"
#include "HitReaction.h"
#include "VFXManager.h"
#include "fight/core/ComboManager.h"
#include "fight/core/LevelManager.h"
#include "platform/animation/Animator.h"
#include "platform/scene/Engine.h"
#include "platform/scene/ParticleEffect.h"

namespace tb {

namespace {
ComboManager* cm() {
    return ComboManager::cm_Instance.get();
}

// The combo bodies of the hammer attack under way, by the side that holds the hammer.
Entity* attackerBody() {
    ComboManager* c = cm();
    LevelManager* lm = LevelManager::level_Manager.get();
    if (!c || !lm) return nullptr;
    if (c->hammerPerson == "Player") return lm->playerComboBody();
    if (c->hammerPerson == "Enemy") return lm->enemyComboBody();
    return nullptr;
}

Entity* receiverBody() {
    ComboManager* c = cm();
    LevelManager* lm = LevelManager::level_Manager.get();
    if (!c || !lm) return nullptr;
    if (c->hammerPerson == "Player") return lm->enemyComboBody();
    if (c->hammerPerson == "Enemy") return lm->playerComboBody();
    return nullptr;
}

Animator* animatorOf(Entity* e) {
    return e ? e->get<Animator>() : nullptr;
}

// Aims at the target's x and z but at the looker's own height, so the body turns without tilting
// up or down.
void levelLookAt(Entity* who, Entity* at) {
    if (!who || !at) return;
    const Vec3 p = who->transform().position();
    const Vec3 t = at->transform().position();
    who->transform().lookAt(Vec3(t.x, p.y, t.z));
}
}  // namespace

void HammerManager::Start() {
    if (hammer) hammer->SetActive(false);
}

void HammerManager::HammerPicking() {
    ComboManager* c = cm();
    if (!c) return;
    if (c->hammerOnGround) c->hammerOnGround->SetActive(false);
    // The hand hammer belongs to the attacker's own HammerManager, which need not be this one.
    if (Entity* body = attackerBody())
        if (HammerManager* held = body->get<HammerManager>(); held && held->hammer)
            held->hammer->SetActive(true);
}

void HammerManager::HammerPicked() {
    ComboManager* c = cm();
    if (!c) return;
    c->ishammerPicked = true;
    Entity* a = attackerBody();
    Entity* r = receiverBody();
    levelLookAt(a, r);
    levelLookAt(r, a);
}

void HammerManager::ReactionOnHammerHit() {
    ComboManager* c = cm();
    if (!c) return;
    Animator* receiver = animatorOf(receiverBody());
    if (c->hammerAttackCount == 1) {
        if (receiver) receiver->SetInteger("HammerReaction", 1);
        Invoke("IdleStateAfterReaction", kIdleAfterReactionSec);
        // A repeated light hit restarts the reaction, but the flag keeps it from scheduling a
        // second fall, and with it a second end, for the same attack.
        if (!isLowerReaction) {
            isLowerReaction = true;
            Invoke("GettingDownOnHammer", kGetDownAfterLightSec);
        }
    } else if (c->hammerAttackCount == 2) {
        if (receiver) receiver->SetInteger("HammerReaction", 2);
        Invoke("WaitForHeavyAttack", kHeavyRecoverSec);
    }
    Invoke("WaitForHammerButtonTrue", kButtonBackSec);
}

// The effect is moved to vfxPoint before it is activated and played, so it never shows at its old
// place. Damage goes to the free-fighting body of the side opposite this entity's tag, not to the
// combo body that plays the reaction.
void HammerManager::blow(Entity* effect, float damage) {
    if (effect && vfxPoint) {
        effect->transform().setPosition(vfxPoint->transform().position());
        effect->transform().setRotation(vfxPoint->transform().rotation());
        effect->SetActive(true);
        if (ParticleEffect* p = effect->getInChildren<ParticleEffect>()) p->Play();
    }
    ComboManager* c = cm();
    if (c) c->PainByHammer();
    engine().emit("hammer_blow", {{"attacker", entity().tag()}, {"damage", damage}});
    LevelManager* lm = LevelManager::level_Manager.get();
    if (!lm) return;
    Entity* hurt = entity().compareTag("Player") ? lm->enemyBody() : lm->playerBody();
    if (HitReaction* h = hurt ? hurt->get<HitReaction>() : nullptr) h->TakeDamage(damage);
}

void HammerManager::SmallHitVFX() {
    VFXManager* vfx = VFXManager::vfx_Instance.get();
    blow(vfx ? vfx->combo3_VFX : nullptr, kLightBlowDamage);
}

void HammerManager::LargeHitVFX() {
    VFXManager* vfx = VFXManager::vfx_Instance.get();
    HealthManagerAccordingLevel* table = HealthManagerAccordingLevel::h_Instance.get();
    // Without the level table the blow still plays and is reported, but with 0 damage.
    blow(vfx ? vfx->kick_VFX : nullptr, table ? static_cast<float>(table->hammerPowerLess) : 0.0f);
}

void HammerManager::IdleStateAfterReaction() {
    if (Animator* a = animatorOf(receiverBody())) a->SetInteger("HammerReaction", 0);
    if (ComboManager* c = cm())
        if (Animator* pivot = animatorOf(c->cameraPivot)) pivot->SetInteger("Zoom", 1);
}

void HammerManager::GettingDownOnHammer() {
    if (Animator* a = animatorOf(receiverBody())) a->SetBool("LowReactionDown", true);
    Invoke("OnHammerAttackHappend", kEndAfterGettingDownSec);
}

void HammerManager::WaitForHeavyAttack() {
    if (Animator* a = animatorOf(attackerBody())) a->SetBool("hammerPick", false);
    Invoke("OnHammerAttackHappend", kEndAfterHeavySec);
    Invoke("IdleStateAfterReaction", kIdleAfterReactionSec);
}

void HammerManager::WaitForHammerButtonTrue() {
    if (ComboManager* c = cm()) c->hammerButtonClick = true;
}

void HammerManager::OnHammerAttackHappend() {
    // Cleared ahead of the early return, so even an ignored end lets the next light hit schedule
    // its fall.
    isLowerReaction = false;
    ComboManager* c = cm();
    // A second end of the same attack (two heavy reactions schedule two) finds it over; and the
    // closing scene of a round end holds the bodies where they are.
    if (!c || !c->isHammerAttackHappend || c->roundOver()) return;
    c->hammerAttackEnded();
    Invoke("DelayForHammerRegain", kRegainSec);
}

void HammerManager::DelayForHammerRegain() {
    if (ComboManager* c = cm()) c->hammerAttackHappening = false;
}

// Cancels the reaction and end steps so none of them fires into a later state.
// DelayForHammerRegain is not among them: once an attack has ended, hammerAttackHappening still
// gets cleared.
void HammerManager::dropPendingSteps() {
    for (const char* step : {"IdleStateAfterReaction", "GettingDownOnHammer", "WaitForHeavyAttack",
                             "WaitForHammerButtonTrue", "OnHammerAttackHappend"})
        CancelInvoke(step);
    isLowerReaction = false;
}

}  // namespace tb
