// Tag team: the active wrestler of one side walks to his corner, touches hands with his partner
// and takes the partner's place outside; the partner climbs in, walks up to the opponent, and
// the side fights on with him. The other side waits on its combo body meanwhile.
#include <cstdio>
#include <nlohmann/json.hpp>

#include "ComboManager.h"
#include "LevelManager.h"
#include "platform/animation/Animator.h"
#include "platform/animation/TweenPosition.h"
#include "platform/animation/TweenRotation.h"
#include "platform/core/Log.h"
#include "platform/scene/Engine.h"
#include "platform/store/Preferences.h"
#include "state/PrefKeys.h"

namespace tb {

namespace {
void show(Entity* e, bool on) {
    if (e) e->SetActive(on);
}

void copyPose(Entity* from, Entity* to) {
    if (!from || !to) return;
    to->transform().setPosition(from->transform().position());
    to->transform().setRotation(from->transform().rotation());
}

// Level turns only: a target on the apron or a corner post must not tilt the body.
void faceLevel(Entity* body, const Vec3& target) {
    if (!body) return;
    const Vec3 at = body->transform().position();
    if (distance(Vec3(target.x, at.y, target.z), at) < 1e-4f) return;
    body->transform().lookAt(Vec3(target.x, at.y, target.z));
}

void setController(Entity* e, const ControllerAsset& c) {
    if (Animator* a = e ? e->get<Animator>() : nullptr; a && c) a->setController(c);
}

// The wrestler indices of a side as the menus store them cover both of its wrestlers: once the
// partner has been in, the two take turns.
void choosePartner(int active, int& partner, int first, int second, bool log) {
    if (active != partner) return;
    if (active == first) {
        partner = second;
        if (log) logInfo("This 1st");
    } else if (active == second) {
        partner = first;
        if (log) logInfo("This 2nd");
    }
}
}  // namespace

// One side's part in a tag, read afresh from the roster: its indices are rewritten by the tag.
struct ComboManager::TagRoles {
    int* active = nullptr;
    int* partner = nullptr;
    int first = 0, second = 0;
    const std::vector<Entity*>* free = nullptr;
    const std::vector<Entity*>* combo = nullptr;
    const std::vector<Entity*>* selector = nullptr;
    const std::vector<Entity*>* standby = nullptr;
    Entity* otherFree = nullptr;
    Entity* otherCombo = nullptr;
    Entity* corner = nullptr;
    bool* walking = nullptr;   // to the corner
    bool* entering = nullptr;  // the partner on his way in
    const char* handOver = nullptr;
    const char* side = nullptr;
};

ComboManager::TagRoles ComboManager::rolesOf(bool playerSide) const {
    TagRoles r;
    LevelManager* lm = LevelManager::level_Manager.get();
    if (!lm) return r;
    auto* self = const_cast<ComboManager*>(this);
    if (playerSide) {
        r = {&lm->playerRand,      &lm->s_playerRand, TempValue1st,
             TempValuse2nd,        &lm->players,      &lm->comboPlayers,
             &lm->playerSelector,  &lm->s_Player,     lm->enemyBody(),
             lm->enemyComboBody(), tempPos,           &self->isSecondCall,
             &self->isPlayerEnter, "SP_Entry",        "Player"};
    } else {
        r = {&lm->enemyRand_1,      &lm->s_enemyRand, TempValue1st_E,
             TempValuse2nd_E,       &lm->enemy,       &lm->comboEnemy,
             &lm->enemySelector,    &lm->s_Enemy,     lm->playerBody(),
             lm->playerComboBody(), tempPos_E,        &self->isSecondCallForEnemy,
             &self->isEnemyEnter,   "SE_Entry",       "Enemy"};
    }
    return r;
}

Entity* ComboManager::tagWalker() const {
    if (tagSide_.empty()) return nullptr;
    const TagRoles r = rolesOf(tagSide_ == "Player");
    if (!r.active) return nullptr;
    if (*r.entering) return LevelManager::at(*r.combo, *r.partner);
    return LevelManager::at(*r.combo, *r.active);
}

bool ComboManager::tagRequestAllowed(const std::string& side) const {
    if (side != "Player" && side != "Enemy") return false;
    // A one-on-one match has nobody waiting outside: a tag would swap a wrestler with himself.
    if (state::get(engine().module<Preferences>(), state::kPlayers) != 2) return false;
    if (tagRunning() || pairedMoveBlocked() || isEntryCombo || isRoundEned) return false;
    const TagRoles r = rolesOf(side == "Player");
    if (!r.active) return false;
    int partner = *r.partner;
    choosePartner(*r.active, partner, r.first, r.second, false);
    if (partner == *r.active) return false;
    for (const auto* list : {r.free, r.combo, r.selector, r.standby})
        if (!LevelManager::at(*list, partner) || !LevelManager::at(*list, *r.active)) return false;
    return r.corner && r.otherFree && r.otherCombo;
}

void ComboManager::SecondPlayerCall() {
    tagRequest(true);
}

void ComboManager::SecondEnemyCall() {
    tagRequest(false);
}

void ComboManager::WaitForE_Call() {
    playerIsCalled = true;
}

// A tag asked for while a combo, a weapon attack, the ring entry or the round end holds the
// bodies is refused: it would take the side's fighter away under that move.
void ComboManager::tagRequest(bool playerSide) {
    const std::string side = playerSide ? "Player" : "Enemy";
    if (!tagRequestAllowed(side)) return;
    const TagRoles r = rolesOf(playerSide);
    if (!beginScriptedExchange("tag", kTagExchangeLimitSec, [this] { finishTagNow(); })) return;
    choosePartner(*r.active, *r.partner, r.first, r.second, playerSide);

    LevelManager* lm = LevelManager::level_Manager.get();
    Entity* pFree = lm->playerBody();
    Entity* eFree = lm->enemyBody();
    Entity* pCombo = lm->playerComboBody();
    Entity* eCombo = lm->enemyComboBody();
    copyPose(pFree, pCombo);
    copyPose(eFree, eCombo);
    show(pCombo, true);
    show(pFree, false);
    show(eCombo, true);
    show(eFree, false);
    // A weapon control offered a moment ago would start an attack on bodies the tag holds; the
    // weapon checks bring it back once both sides fight freely again.
    show(playerAttackButton, false);
    show(hammerAttackButton, false);
    Entity* walker = playerSide ? pCombo : eCombo;
    setController(playerSide ? eCombo : pCombo, idleState);
    setController(walker, HandTouch);
    faceLevel(walker, r.corner->transform().position());
    *r.walking = true;
    tagSide_ = side;
    tagWalkSince_ = time().time;
    tagCameraToView();
    engine().emit("tag_start", {{"side", side}, {"out", *r.active}, {"in", *r.partner}});
}

void ComboManager::tagSteps() {
    for (bool playerSide : {true, false}) {
        tagCornerStep(playerSide);
        tagEntryStep(playerSide);
    }
}

void ComboManager::tagCornerStep(bool playerSide) {
    const TagRoles r = rolesOf(playerSide);
    if (!r.walking || !*r.walking) return;
    Entity* walker = LevelManager::at(*r.combo, *r.active);
    if (!walker || !r.corner) return;
    const bool reached =
        distance(walker->transform().position(), r.corner->transform().position()) <= kTagReachM;
    // A walk that cannot arrive (something in the way, a controller that does not walk) ends
    // where he stands: the hand touch reaches the partner from there.
    const bool givenUp = time().time - tagWalkSince_ >= kTagWalkLimitSec;
    if (!reached && !givenUp) return;
    *r.walking = false;
    if (Animator* a = walker->get<Animator>()) a->SetBool("IsReachNear", true);
    Invoke(r.handOver, kHandOverDelaySec);
}

void ComboManager::SP_Entry() {
    tagHandOver(true);
}

void ComboManager::SE_Entry() {
    tagHandOver(false);
}

void ComboManager::tagHandOver(bool playerSide) {
    const TagRoles r = rolesOf(playerSide);
    // Only the hand-over of the tag under way: a late call after a finished or ended tag would
    // pull a second wrestler of the side into the ring.
    if (!r.active || tagSide_ != r.side || *r.walking || *r.entering) return;
    show(LevelManager::at(*r.combo, *r.active), false);
    show(LevelManager::at(*r.selector, *r.active), false);
    Entity* outgoing = LevelManager::at(*r.standby, *r.active);
    show(outgoing, true);
    if (outgoing && r.corner) {
        outgoing->transform().setPosition(r.corner->transform().position());
        faceLevel(outgoing, Vec3(0.0f));
    }
    Entity* partnerStandby = LevelManager::at(*r.standby, *r.partner);
    show(partnerStandby, false);
    show(LevelManager::at(*r.selector, *r.partner), true);
    show(LevelManager::at(*r.free, *r.partner), false);
    Entity* partnerCombo = LevelManager::at(*r.combo, *r.partner);
    show(partnerCombo, true);
    if (partnerCombo && partnerStandby)
        partnerCombo->transform().setPosition(partnerStandby->transform().position());
    *r.entering = true;
    tagWalkSince_ = time().time;
    setController(partnerCombo, EntryAfterHandTouch);
    if (r.otherCombo) faceLevel(partnerCombo, r.otherCombo->transform().position());
    engine().emit("tag_entry", {{"side", std::string(r.side)}, {"in", *r.partner}});
}

void ComboManager::tagEntryStep(bool playerSide) {
    const TagRoles r = rolesOf(playerSide);
    if (!r.entering || !*r.entering) return;
    Entity* partnerCombo = LevelManager::at(*r.combo, *r.partner);
    if (!partnerCombo || !r.otherCombo) return;
    const bool arrived = distance(partnerCombo->transform().position(),
                                  r.otherCombo->transform().position()) <= kTagReachM;
    // A partner who cannot get there takes over where he stands; the ropes hold his free body
    // inside the ring.
    const bool givenUp = time().time - tagWalkSince_ >= kTagWalkLimitSec;
    if (!arrived && !givenUp) return;
    tagArrival(playerSide);
}

void ComboManager::tagArrival(bool playerSide) {
    const TagRoles r = rolesOf(playerSide);
    *r.entering = false;
    Entity* partnerFree = LevelManager::at(*r.free, *r.partner);
    Entity* partnerCombo = LevelManager::at(*r.combo, *r.partner);
    copyPose(partnerCombo, partnerFree);
    copyPose(r.otherCombo, r.otherFree);
    show(partnerFree, true);
    show(partnerCombo, false);
    show(r.otherFree, true);
    show(r.otherCombo, false);
    tagCameraReturn();
    *r.active = *r.partner;
    tagSide_.clear();
    endScriptedExchange("tag");
    engine().emit("tag_end", {{"side", std::string(r.side)}, {"active", *r.active}});
}

void ComboManager::finishTagNow() {
    if (tagSide_.empty()) return;
    const bool playerSide = tagSide_ == "Player";
    const TagRoles r = rolesOf(playerSide);
    CancelInvoke(r.handOver);
    // The hand touch not yet made: the partner comes in at once, from where he waits.
    if (*r.walking) *r.walking = false;
    if (!*r.entering) tagHandOver(playerSide);
    if (*r.entering) tagArrival(playerSide);
    tagSide_.clear();
}

// The camera's tweens work in its parent's space, the rig that follows the fight: the tag view
// and the rest it returns to are poses relative to the rig, never points of the arena.
void ComboManager::tagCameraToView() {
    if (!_Camera) return;
    if (!cameraRestKnown_) {
        cameraRestPos_ = _Camera->transform().localPosition;
        cameraRestEuler_ = _Camera->transform().localEulerAngles();
        cameraRestKnown_ = true;
    }
    if (TweenPosition* tp = _Camera->get<TweenPosition>()) {
        tp->from = _Camera->transform().localPosition;
        tp->to = kTagCameraPos;
        tp->PlayFromStart();
    }
    if (TweenRotation* tr = _Camera->get<TweenRotation>()) {
        tr->from = _Camera->transform().localEulerAngles();
        tr->to = kTagCameraEuler;
        tr->PlayFromStart();
    }
    lastRot = kTagCameraEuler;
    lastPos = kTagCameraPos;
}

void ComboManager::tagCameraReturn() {
    if (!_Camera) return;
    // The view's own tweens stop: the return's must be the only ones moving the camera.
    if (TweenPosition* tp = _Camera->get<TweenPosition>()) tp->setEnabled(false);
    if (TweenRotation* tr = _Camera->get<TweenRotation>()) tr->setEnabled(false);
    const Vec3 restPos = cameraRestKnown_ ? cameraRestPos_ : Vec3(0.0f);
    const Vec3 restEuler = cameraRestKnown_ ? cameraRestEuler_ : Vec3(0.0f);
    pos = &TweenPosition::Begin(*_Camera, kTagReturnSec, lastPos, restPos);
    rot = &TweenRotation::Begin(*_Camera, kTagReturnSec, lastRot, restEuler);
}

}  // namespace tb
