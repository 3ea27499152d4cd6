#pragma once
// On every combo body: the prop handling of a chair, table or stair attack as the thrower's
// clips report it (picked up, lifted, thrown), and the thrown prop's flight to the receiver's
// aim point, its impact and its landing.
#include <string>

#include "platform/core/Ref.h"
#include "platform/scene/Component.h"
#include "platform/scene/Entity.h"
#include "platform/scene/Scene.h"

namespace tb {

class ChairTableAttackManager : public Component {
  public:
    Entity* brokerChair = nullptr;        // not read
    Entity* Chair1 = nullptr;             // in the hands when picked up
    Entity* Chair2 = nullptr;             // in the hands, lifted
    Prefab throwingObjChair;              // a physics body tagged "Chair"
    Entity* iRonStandBrokable = nullptr;  // not read
    Entity* Table1 = nullptr;
    Entity* Table2 = nullptr;
    Prefab throwingObjTable;  // tagged "Table"
    Entity* Stair1 = nullptr;
    Entity* Stair2 = nullptr;
    Prefab throwingObjStair;  // tagged "Stair"
    bool isChairMoving = false;
    Entity* b_Chair = nullptr;  // not read
    Ref<Entity> gm;             // the thrown prop in flight
    Ref<Entity> vfx;            // the last impact effect

    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

    void OnChairPickUp();
    void ChairPicked();
    void InitializingObject();
    void WaitForFallDown();
    void WaitForFallDown2();

    // The attack's end came while the prop still flies: the fighters go back to free fighting
    // once it has landed.
    void returnWhenLanded() { returnWhenLanded_ = true; }
    // Ends a flight without a hit: the thrown copy is removed and the ground prop shown again
    // where it lay. Nothing happens when no prop flies.
    void endFlightWithoutHit();
    // Hides the props in this body's hands.
    void hideHandProps();
    const std::string& receiverSide() const { return receiverSide_; }

    static constexpr float kPushForce = 35.0f;        // newtons along the prop's forward axis
    static constexpr float kArrivalDistanceM = 0.4f;  // strictly closer: arrived
    // A throw covers a few metres in well under a second; a prop still in the air after this
    // has missed for good.
    static constexpr float kFlightLimitSec = 4.0f;

    TB_OPS(Component, ChairTableAttackManager, t.add("OnChairPickUp", &Self::OnChairPickUp);
           t.add("ChairPicked", &Self::ChairPicked);
           t.add("InitializingObject", &Self::InitializingObject);
           t.add("WaitForFallDown", &Self::WaitForFallDown);
           t.add("WaitForFallDown2", &Self::WaitForFallDown2);)

  private:
    enum class Prop { None, Chair, Stair, Table };
    // The prop the thrower stands at, by his side's near-prop flags: chair, stair, table.
    Prop heldProp() const;
    Entity* firstHandProp(Prop p) const;
    Entity* secondHandProp(Prop p) const;
    const Prefab* thrownTemplate(Prop p) const;
    Entity* aimPoint() const;
    void flightStep();
    void arrive();
    void finishFlight();

    std::string receiverSide_;  // fixed at the throw
    Ref<Entity> aim_;           // the receiver's aim point, fixed at the throw
    double thrownAt_ = 0.0;     // game time
    bool returnWhenLanded_ = false;
};

}  // namespace tb
