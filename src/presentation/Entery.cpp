/*
 * Runs a scripted ring entry as a swap of bodies: begin() claims the exchange and puts the combo
 * bodies where the free-fight bodies stood, the two EntryFor methods hand out controllers and
 * start the repeating TargetFinder, and endExchange() carries the poses back. Two paths lead to
 * endExchange(): the distance check in TargetFinder, and the callback given to ComboManager
 * together with a time limit. Managers and bodies are looked up when a step needs them, not kept
 * between steps. Contact with the collider is a separate path that only moves the fighter.
 */
#include "Entery.h"

#include <nlohmann/json.hpp>

#include "fight/core/ComboManager.h"
#include "fight/core/LevelManager.h"
#include "platform/animation/Animator.h"
#include "platform/scene/Engine.h"

namespace tb {

namespace {
void copyPose(Entity* from, Entity* to) {
    if (!from || !to) return;
    to->transform().setPosition(from->transform().position());
    to->transform().setRotation(from->transform().rotation());
}

void show(Entity* e, bool on) {
    if (e) e->SetActive(on);
}

// A missing Animator or an empty controller leaves the body with the controller it already has.
void setController(Entity* e, const ControllerAsset& c) {
    if (Animator* a = e ? e->get<Animator>() : nullptr; a && c) a->setController(c);
}

void setBool(Entity* e, const char* name, bool v) {
    if (Animator* a = e ? e->get<Animator>() : nullptr) a->SetBool(name, v);
}

void setZoom(ComboManager& cm, int zoom) {
    if (Animator* a = cm.cameraPivot ? cm.cameraPivot->get<Animator>() : nullptr)
        a->SetInteger("Zoom", zoom);
}

// Level turns only: a target lower or higher than the body must not tilt it.
void face(Entity* body, const Entity* target) {
    if (!body || !target) return;
    const Vec3 at = body->transform().position();
    const Vec3 to = target->transform().position();
    // Without a horizontal offset there is no direction to look in: a target straight above, at
    // the same x and z, gives distance 0, and the body keeps its rotation.
    if (distance(Vec3(to.x, at.y, to.z), at) < 1e-4f) return;
    body->transform().lookAt(Vec3(to.x, at.y, to.z));
}

// Takes no null: TargetFinder checks its entities before measuring.
float apart(const Entity* a, const Entity* b) {
    return distance(a->transform().position(), b->transform().position());
}
}  // namespace

void Entery::Start() {
    enemyCenterTarget = true;
    playerCenterTarget = true;
}

void Entery::putOnExit(Entity& fighter) {
    if (!fighter.compareTag("Player") && !fighter.compareTag("Enemy")) return;
    if (entity().children().empty()) return;
    const Entity* exit = entity().children()[0];
    fighter.transform().setPosition(exit->transform().position());
    fighter.transform().setRotation(exit->transform().rotation());
}

void Entery::OnTriggerEnter(Entity& other) {
    putOnExit(other);
}

void Entery::OnCollisionEnter(Entity& other) {
    putOnExit(other);
}

bool Entery::begin() {
    ComboManager* cm = ComboManager::cm_Instance.get();
    LevelManager* lm = LevelManager::level_Manager.get();
    if (!cm || !lm || !target) return false;
    Entity* pFree = lm->playerBody();
    Entity* eFree = lm->enemyBody();
    Entity* pCombo = lm->playerComboBody();
    Entity* eCombo = lm->enemyComboBody();
    // The roster is checked before the exchange is claimed or a body is shown, so a refusal here
    // leaves nothing to undo.
    if (!pFree || !eFree || !pCombo || !eCombo) return false;
    // One scripted move at a time: an entry under a combo, a weapon attack or a tag would take
    // their bodies away from them. A second entry while one runs is refused for the same reason.
    if (cm->pairedMoveBlocked()) return false;
    if (!cm->beginScriptedExchange("entry", kEntryLimitSec, [this] { endExchange(); }))
        return false;
    cm->isEntryCombo = true;
    // The weapon controls offered a moment ago belong to free fighting: a press now would start
    // an attack on bodies the entry holds.
    show(cm->playerAttackButton, false);
    show(cm->hammerAttackButton, false);
    // Poses go across before the swap, so the combo bodies appear where the free-fight bodies
    // stood.
    copyPose(pFree, pCombo);
    copyPose(eFree, eCombo);
    show(pCombo, true);
    show(pFree, false);
    show(eCombo, true);
    show(eFree, false);
    return true;
}

void Entery::EntryForPlayer() {
    if (!begin()) return;
    // A true begin() means both managers and both combo bodies exist, hence the unchecked
    // dereferences.
    ComboManager& cm = *ComboManager::cm_Instance.get();
    LevelManager& lm = *LevelManager::level_Manager.get();
    Entity* pCombo = lm.playerComboBody();
    Entity* eCombo = lm.enemyComboBody();
    setController(eCombo, cm.entryRev);
    setController(pCombo, cm.entry);
    face(pCombo, target);
    face(eCombo, target);
    setZoom(cm, 2);
    // While this is false, TargetFinder keeps turning the enemy's combo body, the walker here,
    // towards the target; it turns true once the player's combo body is within kOnTargetM of it.
    playerCenterTarget = false;
    setBool(eCombo, "IsEnter", true);
    // The string must match a name registered in TB_OPS, as must the one given to CancelInvoke.
    InvokeRepeating("TargetFinder", kFirstCheckSec, kCheckSec);
    engine().emit("ring_entry_start", {{"side", "Player"}});
}

void Entery::EntryForEnemy() {
    if (!begin()) return;
    ComboManager& cm = *ComboManager::cm_Instance.get();
    LevelManager& lm = *LevelManager::level_Manager.get();
    Entity* pCombo = lm.playerComboBody();
    Entity* eCombo = lm.enemyComboBody();
    setController(eCombo, cm.entry);
    setController(pCombo, cm.entryRev);
    face(eCombo, target);
    face(pCombo, target);
    setBool(pCombo, "IsEnter", true);
    setZoom(cm, 2);
    // Mirror of the player's entry: this flag keeps the player's combo body turned to the target.
    enemyCenterTarget = false;
    InvokeRepeating("TargetFinder", kFirstCheckSec, kCheckSec);
    engine().emit("ring_entry_start", {{"side", "Enemy"}});
}

void Entery::endExchange() {
    ComboManager* cm = ComboManager::cm_Instance.get();
    LevelManager* lm = LevelManager::level_Manager.get();
    // Comes before the manager check, so the polling stops even when there is no fight left to
    // restore.
    CancelInvoke("TargetFinder");
    if (!cm || !lm) return;
    setZoom(*cm, 1);
    Invoke("DelayForHammerRegain", kHammerRegainSec);
    cm->isEntryCombo = false;
    cm->endScriptedExchange("entry");
    Entity* pFree = lm->playerBody();
    Entity* eFree = lm->enemyBody();
    Entity* pCombo = lm->playerComboBody();
    Entity* eCombo = lm->enemyComboBody();
    // The free-fight bodies take the final combo poses before they are shown, so the fight resumes
    // where the exchange stopped.
    copyPose(pCombo, pFree);
    copyPose(eCombo, eFree);
    show(pFree, true);
    show(pCombo, false);
    show(eFree, true);
    show(eCombo, false);
    engine().emit("ring_entry_end", {});
}

void Entery::TargetFinder() {
    LevelManager* lm = LevelManager::level_Manager.get();
    Entity* pCombo = lm ? lm->playerComboBody() : nullptr;
    Entity* eCombo = lm ? lm->enemyComboBody() : nullptr;
    if (!pCombo || !eCombo || !target) {
        // Stops the polling only; the exchange itself is not ended on this path.
        CancelInvoke("TargetFinder");
        return;
    }
    // At 1.0 m apart the entry ends, at 1.3 m it goes on. The rest of this pass still runs after
    // the end, so a body near the target also has its walk flag cleared.
    if (apart(eCombo, pCombo) < kMeetM) endExchange();
    if (!enemyCenterTarget) face(pCombo, target);
    if (!playerCenterTarget) face(eCombo, target);
    if (apart(eCombo, target) < kOnTargetM) {
        setBool(eCombo, "IsEnter", false);
        enemyCenterTarget = true;
    }
    if (apart(pCombo, target) < kOnTargetM) {
        setBool(pCombo, "IsEnter", false);
        playerCenterTarget = true;
    }
}

void Entery::DelayForHammerRegain() {
    if (ComboManager* cm = ComboManager::cm_Instance.get()) cm->hammerAttackHappening = false;
}

}  // namespace tb
