#include "ChairTableAttackManager.h"

#include <cstdio>
#include <nlohmann/json.hpp>

#include "ChairTarget.h"
#include "HealthManagerAccordingLevel.h"
#include "HealthSystem.h"
#include "VFXManager.h"
#include "fight/core/ComboManager.h"
#include "fight/core/LevelManager.h"
#include "platform/animation/Animator.h"
#include "platform/core/Log.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/Engine.h"

namespace tb {

namespace {
void show(Entity* e, bool on) {
    if (e) e->SetActive(on);
}

void levelLookAt(Entity& who, const Vec3& target) {
    const Vec3 p = who.transform().position();
    who.transform().lookAt(Vec3(target.x, p.y, target.z));
}

Entity* comboBodyOf(const std::string& side) {
    LevelManager* lm = LevelManager::level_Manager.get();
    if (!lm) return nullptr;
    if (side == "Player") return lm->playerComboBody();
    if (side == "Enemy") return lm->enemyComboBody();
    return nullptr;
}

Entity* freeBodyOf(const std::string& side) {
    LevelManager* lm = LevelManager::level_Manager.get();
    if (!lm) return nullptr;
    if (side == "Player") return lm->playerBody();
    if (side == "Enemy") return lm->enemyBody();
    return nullptr;
}

Entity* groundPropFor(const Entity& thrown) {
    ComboManager* cm = ComboManager::cm_Instance.get();
    if (!cm) return nullptr;
    if (thrown.compareTag("Chair")) return cm->chairOnGround;
    if (thrown.compareTag("Table")) return cm->tableOnGround;
    if (thrown.compareTag("Stair")) return cm->stairOnGround;
    return nullptr;
}
}  // namespace

ChairTableAttackManager::Prop ChairTableAttackManager::heldProp() const {
    ComboManager* cm = ComboManager::cm_Instance.get();
    if (!cm) return Prop::None;
    // The clips play on the thrower's own body, so its tag names the side whose flags count.
    const bool enemy = entity().compareTag("Enemy");
    if (enemy ? cm->isChairNear_Enemy : cm->isChairNear) return Prop::Chair;
    if (enemy ? cm->isStairNear_Enemy : cm->isStairNear) return Prop::Stair;
    if (enemy ? cm->isTableNear_Enemy : cm->isTableNear) return Prop::Table;
    return Prop::None;
}

Entity* ChairTableAttackManager::firstHandProp(Prop p) const {
    return p == Prop::Chair   ? Chair1
           : p == Prop::Stair ? Stair1
           : p == Prop::Table ? Table1
                              : nullptr;
}

Entity* ChairTableAttackManager::secondHandProp(Prop p) const {
    return p == Prop::Chair   ? Chair2
           : p == Prop::Stair ? Stair2
           : p == Prop::Table ? Table2
                              : nullptr;
}

const Prefab* ChairTableAttackManager::thrownTemplate(Prop p) const {
    const Prefab* t = p == Prop::Chair   ? &throwingObjChair
                      : p == Prop::Stair ? &throwingObjStair
                      : p == Prop::Table ? &throwingObjTable
                                         : nullptr;
    return t && *t ? t : nullptr;
}

void ChairTableAttackManager::OnChairPickUp() {
    const Prop p = heldProp();
    if (p == Prop::None) return;
    show(firstHandProp(p), true);
    ComboManager* cm = ComboManager::cm_Instance.get();
    if (!cm) return;
    show(p == Prop::Chair   ? cm->chairOnGround
         : p == Prop::Stair ? cm->stairOnGround
                            : cm->tableOnGround,
         false);
}

void ChairTableAttackManager::ChairPicked() {
    const Prop p = heldProp();
    if (p == Prop::None) return;
    show(firstHandProp(p), false);
    show(secondHandProp(p), true);
    const std::string other = entity().compareTag("Enemy") ? "Player" : "Enemy";
    if (Entity* receiver = comboBodyOf(other))
        levelLookAt(entity(), receiver->transform().position());
}

void ChairTableAttackManager::InitializingObject() {
    const Prop p = heldProp();
    if (p == Prop::None) return;
    Entity* hand = secondHandProp(p);
    show(hand, false);
    // One prop in the air per thrower.
    endFlightWithoutHit();
    // The receiver is fixed now: the attack's end may clear the thrower's side while the prop
    // is still in the air, and the prop must not turn round to the thrower.
    receiverSide_ = entity().compareTag("Enemy") ? "Player" : "Enemy";
    Entity* receiver = comboBodyOf(receiverSide_);
    Entity* aim = receiver ? receiver : nullptr;
    if (receiver)
        if (ChairTarget* t = receiver->get<ChairTarget>(); t && t->chairTarget)
            aim = t->chairTarget;
    if (!aim) return;
    aim_ = aim->ref();
    levelLookAt(entity(), receiver->transform().position());
    const Prefab* tpl = thrownTemplate(p);
    if (!tpl) return;
    const Entity& from = hand ? *hand : entity();
    Entity& thrown =
        scene().instantiate(*tpl, from.transform().position(), from.transform().rotation());
    gm = thrown.ref();
    isChairMoving = true;
    thrownAt_ = time().time;
}

Entity* ChairTableAttackManager::aimPoint() const {
    return aim_.get();
}

void ChairTableAttackManager::Update() {
    if (isChairMoving) flightStep();
}

void ChairTableAttackManager::flightStep() {
    Entity* thrown = gm.get();
    Entity* aim = aimPoint();
    ComboManager* cm = ComboManager::cm_Instance.get();
    // Gone from under us, the match is over, or the receiver is no longer there to be hit.
    if (!thrown || !aim || (cm && cm->roundOver())) {
        endFlightWithoutHit();
        return;
    }
    const double flownSec = time().time - thrownAt_;
    if (flownSec >= kFlightLimitSec) {
        char text[128];
        std::snprintf(text, sizeof text,
                      "fight: a thrown %s missed its aim point for %.1f s; it lands where it is",
                      thrown->tag().c_str(), flownSec);
        logInfo(text);
        endFlightWithoutHit();
        return;
    }
    const Vec3 target = aim->transform().position();
    thrown->transform().lookAt(target);
    if (Rigidbody* rb = thrown->get<Rigidbody>()) {
        rb->AddRelativeForce(Vec3(0.0f, 0.0f, kPushForce));
        // The push only adds speed along the prop's new heading; what it carried sideways from
        // earlier headings would make it circle a moving aim point instead of reaching it.
        if (!rb->isKinematic)
            rb->velocity = thrown->transform().forward() * glm::length(rb->velocity);
    }
    if (distance(thrown->transform().position(), target) < kArrivalDistanceM) arrive();
}

void ChairTableAttackManager::arrive() {
    isChairMoving = false;
    Entity* thrown = gm.get();
    Entity* aim = aimPoint();
    if (Entity* receiver = comboBodyOf(receiverSide_))
        if (Animator* a = receiver->get<Animator>()) a->SetBool("IsChairHit", true);
    if (VFXManager* fx = VFXManager::vfx_Instance.get(); fx && fx->c_Attack.prefab && aim)
        vfx = scene()
                  .instantiate(fx->c_Attack.prefab, aim->transform().position(),
                               aim->transform().rotation())
                  .ref();
    if (thrown) {
        show(groundPropFor(*thrown), true);
        engine().emit("prop_hit", {{"receiver", receiverSide_}, {"prop", thrown->tag()}});
    }
    WaitForFallDown();
    // Thrown props cost combo hit points only; a pool they empty ends the match through its
    // "Death" notice.
    if (Entity* hurt = freeBodyOf(receiverSide_))
        if (HealthSystem* hs = hurt->get<HealthSystem>())
            if (HealthManagerAccordingLevel* table = HealthManagerAccordingLevel::h_Instance.get())
                hs->SubstractHealth(table->chairPowerLess);
    finishFlight();
}

void ChairTableAttackManager::WaitForFallDown() {
    engine().setTimeScale(1.0f);
    Entity* thrown = gm.get();
    if (!thrown) return;
    if (Entity* ground = groundPropFor(*thrown)) {
        // It comes down on the mat where it hit, turned as it flew: left at the height of the
        // aim point it would hang in the air, out of every wrestler's reach.
        Vec3 p = thrown->transform().position();
        p.y = ground->transform().position().y;
        ground->transform().setPosition(p);
        const Vec3 heading = thrown->transform().eulerAngles();
        ground->transform().setEulerAngles(Vec3(0.0f, heading.y, 0.0f));
    }
    scene().destroy(*thrown);
    gm.reset();
}

void ChairTableAttackManager::WaitForFallDown2() {
    engine().setTimeScale(1.0f);
}

void ChairTableAttackManager::endFlightWithoutHit() {
    if (!isChairMoving && !gm) return;
    isChairMoving = false;
    if (Entity* thrown = gm.get()) {
        show(groundPropFor(*thrown), true);
        scene().destroy(*thrown);
    }
    gm.reset();
    finishFlight();
}

void ChairTableAttackManager::finishFlight() {
    aim_.reset();
    if (!returnWhenLanded_) return;
    returnWhenLanded_ = false;
    if (ComboManager* cm = ComboManager::cm_Instance.get()) cm->OnAttackComplete();
}

void ChairTableAttackManager::hideHandProps() {
    for (Entity* e : {Chair1, Chair2, Table1, Table2, Stair1, Stair2}) show(e, false);
}

void ChairTableAttackManager::OnDisable() {
    // The flight is watched from this body's frame; once it is gone nobody would land the prop.
    endFlightWithoutHit();
}

void ChairTableAttackManager::OnDestroy() {
    returnWhenLanded_ = false;
    if (Entity* thrown = gm.get()) scene().destroy(*thrown);
    gm.reset();
    isChairMoving = false;
}

}  // namespace tb
