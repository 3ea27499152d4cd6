// The weapon side of the combo controller: who stands at a ringside prop, the opponent's
// weapon decisions and cool-downs, the start of the hammer and prop attacks, the hammer
// approach that picks the blow, and the return to free fighting.
#include <initializer_list>
#include <nlohmann/json.hpp>

#include "ComboManager.h"
#include "LevelManager.h"
#include "fight/combat/ChairTableAttackManager.h"
#include "fight/combat/HammerManager.h"
#include "fight/combat/HealthSystem.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/scene/Engine.h"

namespace tb {

namespace {
constexpr float kAtPropM = 1.0f;               // strictly closer: standing at a prop
constexpr float kPropFightersApartM = 10.0f;   // strictly closer: props count at all
constexpr float kAtHammerControlM = 1.0f;      // this close or closer: the hammer control shows
constexpr float kHammerFightersApartM = 4.0f;  // strictly closer
constexpr float kEnemyAtHammerM = 1.2f;        // strictly closer: the opponent decides
constexpr float kEnemyReachHammerM = 1.5f;     // strictly closer: the opponent's attack starts
constexpr float kEnemyHammerDelaySec = 0.001f;
constexpr float kEnemyDecisionWindowSec = 10.0f;
constexpr float kEnemyWeaponCooldownSec = 30.0f;
constexpr float kLightBlowBelowM = 1.5f;
constexpr float kStepBackBelowM = 2.5f;
constexpr float kHeavyBlowBelowM = 3.3f;
constexpr float kLightBlowSwingSec = 3.84f;

Animator* animatorOf(Entity* e) {
    return e ? e->get<Animator>() : nullptr;
}

bool active(const Entity* e) {
    return e && e->activeInHierarchy();
}

float apart(const Entity* a, const Entity* b) {
    return distance(a->transform().position(), b->transform().position());
}

int currentHp(Entity* body) {
    const HealthSystem* hs = body ? body->get<HealthSystem>() : nullptr;
    return hs ? hs->CurrentHp : 0;
}

void copyPose(Entity* from, Entity* to) {
    if (!from || !to) return;
    to->transform().setPosition(from->transform().position());
    to->transform().setRotation(from->transform().rotation());
}

void setController(Entity* e, const ControllerAsset& c) {
    if (Animator* a = animatorOf(e); a && c) a->setController(c);
}

// Level turns only: a prop on the floor must not tilt the wrestler.
void levelLookAt(Entity* who, const Entity* at) {
    if (!who || !at) return;
    const Vec3 p = who->transform().position();
    const Vec3 t = at->transform().position();
    who->transform().lookAt(Vec3(t.x, p.y, t.z));
}

// A weapon attack under way, either side's: no weapon control could start anything until it
// is over. The prop check and the hammer step leave the controls as they are while the combo
// bodies show, so they stay hidden through the attack (the opponent's throw too) and come back
// once the player stands free at a prop again.
void hideWeaponControls(ComboManager& cm) {
    for (Entity* control : {cm.playerAttackButton, cm.hammerAttackButton})
        if (control) control->SetActive(false);
}
}  // namespace

bool ComboManager::pairedMoveBlocked() const {
    if (roundOver_ || comboSetupPending() || exchange_.running || isEntryCombo) return true;
    LevelManager* lm = LevelManager::level_Manager.get();
    if (!lm) return true;
    // A tag, the ring entry or any move without an exchange of its own still shows a combo body.
    return !active(lm->playerBody()) || !active(lm->enemyBody()) || active(lm->playerComboBody()) ||
           active(lm->enemyComboBody());
}

void ComboManager::returnToFreeFighting() {
    LevelManager* lm = LevelManager::level_Manager.get();
    if (!lm) return;
    Entity* pFree = lm->playerBody();
    Entity* eFree = lm->enemyBody();
    Entity* pCombo = lm->playerComboBody();
    Entity* eCombo = lm->enemyComboBody();
    copyPose(pCombo, pFree);
    copyPose(eCombo, eFree);
    swapToFree(pFree, pCombo);
    swapToFree(eFree, eCombo);
}

// ---- Props: who stands at one ------------------------------------------------------------

void ComboManager::playerPropCheck() {
    LevelManager* lm = LevelManager::level_Manager.get();
    if (!lm) return;
    Entity* pFree = lm->playerBody();
    Entity* eFree = lm->enemyBody();
    if (!pFree || !eFree) return;
    const bool inRange = apart(pFree, eFree) < kPropFightersApartM;
    auto at = [&](Entity* prop) {
        return prop && inRange && active(prop) && apart(pFree, prop) < kAtPropM;
    };
    const bool mayRaise = active(pFree) && !isChairButtonPressed && !active(hammerAttackButton);
    auto raise = [&](bool& flag, bool otherA, bool otherB) {
        if (!mayRaise || otherA || otherB) return;
        flag = true;
        if (playerAttackButton) playerAttackButton->SetActive(true);
    };
    if (at(chairOnGround)) {
        raise(isChairNear, isStairNear, isTableNear);
    } else if (at(stairOnGround)) {
        raise(isStairNear, isChairNear, isTableNear);
    } else if (at(tableOnGround)) {
        raise(isTableNear, isChairNear, isStairNear);
    } else if (!chairAttackPressed) {
        isChairNear = isTableNear = isStairNear = false;
        if (playerAttackButton) playerAttackButton->SetActive(false);
    }
}

void ComboManager::enemyPropCheck() {
    LevelManager* lm = LevelManager::level_Manager.get();
    if (!lm) return;
    Entity* pFree = lm->playerBody();
    Entity* eFree = lm->enemyBody();
    if (!pFree || !eFree) return;
    const bool inRange = !isEnemyChairAttack && apart(pFree, eFree) < kPropFightersApartM;
    auto at = [&](Entity* prop) {
        return prop && inRange && active(prop) && apart(eFree, prop) < kAtPropM;
    };
    const bool mayDecide = active(eFree) && !isChairButtonPressed && active(pFree) &&
                           !active(lm->playerComboBody()) && !active(lm->enemyComboBody());
    auto decide = [&](bool& flag, bool otherA, bool otherB) {
        if (!mayDecide || otherA || otherB) return;
        flag = true;
        AttackCallFunc_Enemy();
    };
    if (at(chairOnGround)) {
        decide(isChairNear_Enemy, isStairNear_Enemy, isTableNear_Enemy);
    } else if (at(stairOnGround)) {
        decide(isStairNear_Enemy, isChairNear_Enemy, isTableNear_Enemy);
    } else if (at(tableOnGround)) {
        decide(isTableNear_Enemy, isChairNear_Enemy, isStairNear_Enemy);
    } else if (!chairAttackPressed) {
        isChairNear_Enemy = isTableNear_Enemy = isStairNear_Enemy = false;
    }
}

void ComboManager::AttackCallFunc_Enemy() {
    isEnemyChairAttack = true;
    if (engine().random().rangeInclusive(0, 2) == 1 && !IsAttackByEnemy) ChairTableAttack("Enemy");
    Invoke("Wait", kEnemyDecisionWindowSec);
}

void ComboManager::Wait() {
    isEnemyChairAttack = false;
}

void ComboManager::AttackByEnemy() {
    IsAttackByEnemy = false;
}

// ---- Chair, table and stair attacks -----------------------------------------------------

void ComboManager::ChairTableAttack(const std::string& side) {
    if (side != "Player" && side != "Enemy") return;
    // One paired move at a time, whoever asks: a combo set-up inside its 0.4-s window or a move
    // already running would have its bodies staged again under it.
    if (pairedMoveBlocked()) return;
    LevelManager* lm = LevelManager::level_Manager.get();
    Entity* pFree = lm->playerBody();
    Entity* eFree = lm->enemyBody();
    if (currentHp(pFree) < 2 || currentHp(eFree) < 2) return;
    Entity* pCombo = lm->playerComboBody();
    Entity* eCombo = lm->enemyComboBody();
    chairTablePerson = side;
    if (side == "Enemy") {
        IsAttackByEnemy = true;
        Invoke("AttackByEnemy", kEnemyWeaponCooldownSec);
    }
    isChairButtonPressed = true;
    chairAttackPressed = true;
    copyPose(pFree, pCombo);
    copyPose(eFree, eCombo);
    swapToCombo(pFree, pCombo);
    swapToCombo(eFree, eCombo);
    Entity* thrower = side == "Player" ? pCombo : eCombo;
    Entity* receiver = side == "Player" ? eCombo : pCombo;
    setController(receiver, chairTableAttackRev);
    setController(thrower, chairTableAttack);
    levelLookAt(thrower, receiver);
    // He watches it come: the hit throws him back, away from the thrower, whichever way he
    // stood in the free fight.
    levelLookAt(receiver, thrower);
    if (Animator* a = animatorOf(thrower)) a->SetBool("PickUp", true);
    setZoom(2);
    hideWeaponControls(*this);
    beginScriptedExchange("prop", kPropExchangeLimitSec, [this] { endPropAttackNow(); });
    engine().emit("prop_attack_start", {{"side", side}});
}

void ComboManager::OnAttackComplete() {
    // Only a prop attack under way ends here: a late or repeated event would pull the
    // fighters back to where their combo bodies were left.
    if (roundOver_ || !chairAttackPressed) return;
    LevelManager* lm = LevelManager::level_Manager.get();
    if (lm)
        for (Entity* body : {lm->playerComboBody(), lm->enemyComboBody()})
            if (ChairTableAttackManager* m = body ? body->get<ChairTableAttackManager>() : nullptr;
                m && m->isChairMoving) {
                // The prop is still in the air, watched from the combo body's frame: the
                // fighters stay on their combo bodies until it lands.
                m->returnWhenLanded();
                return;
            }
    endScriptedExchange("prop");
    returnToFreeFighting();
    for (Entity* prop : {chairOnGround, tableOnGround, stairOnGround})
        if (prop) prop->SetActive(true);
    chairAttackPressed = false;
    chairTablePerson.clear();
    isChairButtonPressed = false;
    isChairNear = isTableNear = isStairNear = false;
    setZoom(1);
    engine().emit("prop_attack_end", {});
}

void ComboManager::endPropAttackNow() {
    LevelManager* lm = LevelManager::level_Manager.get();
    if (lm)
        for (Entity* body : {lm->playerComboBody(), lm->enemyComboBody()})
            if (ChairTableAttackManager* m =
                    body ? body->get<ChairTableAttackManager>() : nullptr) {
                m->endFlightWithoutHit();
                m->hideHandProps();
            }
    OnAttackComplete();
}

// ---- Hammer -----------------------------------------------------------------------------

void ComboManager::HammerAttack(const std::string& side) {
    if (side != "Player" && side != "Enemy") return;
    // Whatever control or timer asks, no hammer while another paired move holds the bodies.
    // The opponent's decision is then free to come again.
    if (pairedMoveBlocked()) {
        if (side == "Enemy") isEnemyAttacking = false;
        return;
    }
    LevelManager* lm = LevelManager::level_Manager.get();
    Entity* pFree = lm->playerBody();
    Entity* eFree = lm->enemyBody();
    if (currentHp(pFree) < 2 || currentHp(eFree) < 2 || !isComboOver || hammerAttackHappening)
        return;
    if (side == "Enemy") {
        if (hammerButtonClickByPlayer) return;
        IsAttackByEnemy = true;
        Invoke("AttackByEnemy", kEnemyWeaponCooldownSec);
        // Measured on the free-fight body the decision measured: the combo body still stands
        // wherever the last paired move left it.
        if (!hammerOnGround || apart(eFree, hammerOnGround) >= kEnemyReachHammerM) {
            isEnemyAttacking = false;
            return;
        }
    }
    const bool player = side == "Player";
    hammerPerson = side;
    hammerAttackGreater1 = false;
    if (player) hammerButtonClickByPlayer = true;
    hammerAttackHappening = hammerButtonClick = isHammerAttackHappend = true;
    Entity* pCombo = lm->playerComboBody();
    Entity* eCombo = lm->enemyComboBody();
    Entity* attackerFree = player ? pFree : eFree;
    Entity* attacker = player ? pCombo : eCombo;
    Entity* receiver = player ? eCombo : pCombo;
    levelLookAt(attackerFree, hammerOnGround);
    copyPose(pFree, pCombo);
    copyPose(eFree, eCombo);
    swapToCombo(pFree, pCombo);
    swapToCombo(eFree, eCombo);
    levelLookAt(attacker, hammerOnGround);
    setController(receiver, hammerAttackRev);
    setController(attacker, hammerAttack);
    if (Animator* a = animatorOf(attacker)) a->SetBool("hammerPick", true);
    // The control's availability step stands still while the combo bodies show; the attack
    // has taken the hammer, so the control goes now.
    hideWeaponControls(*this);
    beginScriptedExchange("hammer", kHammerExchangeLimitSec, [this] { endHammerNow(); });
    engine().emit("hammer_attack_start", {{"side", side}});
}

void ComboManager::setAttackerInt(const char* name, int v) {
    LevelManager* lm = LevelManager::level_Manager.get();
    if (!lm) return;
    Entity* attacker = hammerPerson == "Player"  ? lm->playerComboBody()
                       : hammerPerson == "Enemy" ? lm->enemyComboBody()
                                                 : nullptr;
    if (Animator* a = animatorOf(attacker)) a->SetInteger(name, v);
}

void ComboManager::hammerApproachStep() {
    if (!ishammerPicked) return;
    LevelManager* lm = LevelManager::level_Manager.get();
    if (!lm) return;
    Entity* pCombo = lm->playerComboBody();
    Entity* eCombo = lm->enemyComboBody();
    if (!pCombo || !eCombo) return;
    const float d = apart(pCombo, eCombo);
    if (d < kLightBlowBelowM) {
        faceEachOther(pCombo, eCombo);
        ishammerPicked = false;
        hammerAttackLess1 = true;
        hammerAttackCount = 1;
        setAttackerInt("hammerAttack", 1);
        Invoke("WaitForHammerAttack", kLightBlowSwingSec);
    } else if (d > kLightBlowBelowM && d < kHeavyBlowBelowM && !hammerAttackGreater1) {
        if (d < kStepBackBelowM) {
            Entity* attacker = hammerPerson == "Player" ? pCombo : eCombo;
            if (hammerPerson != "Player" && hammerPerson != "Enemy") attacker = nullptr;
            if (Animator* a = animatorOf(attacker)) a->SetBool("MoveBack", true);
            setZoom(2);
            faceEachOther(pCombo, eCombo);
        } else {
            faceEachOther(pCombo, eCombo);
            setAttackerInt("hammerAttack", 2);
        }
        hammerAttackCount = 2;
        hammerAttackGreater1 = true;
        ishammerPicked = false;
    }
}

void ComboManager::WaitForHammerAttack() {
    LevelManager* lm = LevelManager::level_Manager.get();
    if (!lm) return;
    Entity* attacker = hammerPerson == "Player"  ? lm->playerComboBody()
                       : hammerPerson == "Enemy" ? lm->enemyComboBody()
                                                 : nullptr;
    if (Animator* a = animatorOf(attacker)) a->SetBool("hammerPick", false);
}

void ComboManager::PainByHammer() {
    if (AudioSource* src = entity().get<AudioSource>()) src->PlayOneShot(hammerPain, 1.0f);
}

void ComboManager::hammerControlAvailability() {
    LevelManager* lm = LevelManager::level_Manager.get();
    if (!lm || !hammerAttackButton) return;
    Entity* pFree = lm->playerBody();
    Entity* eFree = lm->enemyBody();
    if (!active(pFree) || !active(eFree) || (isPlayerInside && isEnemyInside)) return;
    if (hammerOnGround && apart(pFree, hammerOnGround) <= kAtHammerControlM && !hammerButtonClick &&
        apart(pFree, eFree) < kHammerFightersApartM) {
        // Shown exactly while the hammer lies there: once it has been taken for the match, a
        // control left over from before would offer an attack with no hammer.
        hammerAttackButton->SetActive(active(hammerOnGround));
        if (active(lm->playerComboBody()) && active(lm->enemyComboBody()))
            hammerAttackButton->SetActive(false);
    } else {
        hammerAttackButton->SetActive(false);
    }
}

void ComboManager::enemyHammerDecision() {
    if (!active(hammerOnGround)) return;
    LevelManager* lm = LevelManager::level_Manager.get();
    if (!lm) return;
    Entity* pFree = lm->playerBody();
    Entity* eFree = lm->enemyBody();
    if (!active(pFree) || !active(eFree) || active(lm->playerComboBody()) ||
        active(lm->enemyComboBody()))
        return;
    if (apart(eFree, hammerOnGround) < kEnemyAtHammerM && !hammerButtonClick &&
        apart(pFree, eFree) < kHammerFightersApartM && !isEnemyAttacking &&
        !hammerAttackHappening) {
        isEnemyAttacking = true;
        Invoke("EnemyDelayForAttack", kEnemyHammerDelaySec);
    }
}

void ComboManager::EnemyDelayForAttack() {
    LevelManager* lm = LevelManager::level_Manager.get();
    if (!lm || hammerButtonClickByPlayer) return;
    if (!active(lm->playerBody()) || !active(lm->enemyBody()) || active(lm->enemyComboBody()))
        return;
    if (!active(lm->playerComboBody()) && !IsAttackByEnemy) HammerAttack("Enemy");
}

void ComboManager::hammerAttackEnded() {
    // Only the attack under way ends, and only once.
    if (roundOver_ || !isHammerAttackHappend) return;
    endScriptedExchange("hammer");
    CancelInvoke("WaitForHammerAttack");
    returnToFreeFighting();
    LevelManager* lm = LevelManager::level_Manager.get();
    Entity* attacker = !lm                        ? nullptr
                       : hammerPerson == "Player" ? lm->playerComboBody()
                       : hammerPerson == "Enemy"  ? lm->enemyComboBody()
                                                  : nullptr;
    if (HammerManager* h = attacker ? attacker->get<HammerManager>() : nullptr; h && h->hammer)
        h->hammer->SetActive(false);
    if (hammerPerson == "Player") {
        if (hammerOnGround) hammerOnGround->SetActive(false);
        playerH_Attack = true;
    }
    engine().emit("hammer_attack_end", {{"side", hammerPerson}});
    hammerButtonClick = hammerButtonClickByPlayer = isHammerAttackHappend = isEnemyAttacking =
        false;
    ishammerPicked = false;
    hammerPerson.clear();
}

void ComboManager::endHammerNow() {
    LevelManager* lm = LevelManager::level_Manager.get();
    HammerManager* regain = nullptr;
    if (lm)
        for (Entity* body : {lm->playerComboBody(), lm->enemyComboBody()})
            if (HammerManager* h = body ? body->get<HammerManager>() : nullptr) {
                h->dropPendingSteps();
                if (!regain) regain = h;
            }
    hammerAttackEnded();
    // The next hammer attack waits as long as after an attack that ended by itself.
    if (regain)
        regain->Invoke("DelayForHammerRegain", HammerManager::kRegainSec);
    else
        hammerAttackHappening = false;
}

}  // namespace tb
