#pragma once
// The ring entry: a wrestler is brought (back) into the ring in a scripted exchange on the two
// combo bodies. The one who makes the entry plays `entry`; the other plays `entryRev` and walks
// ("IsEnter") towards a point inside the ring to meet him. When the two have come together the
// free-fight bodies take over, the camera returns to its normal view, and weapon attacks are
// allowed again four seconds later. A fighter who touches this entity's collider is put onto its
// exit point (its first child).
#include "platform/scene/Component.h"
#include "platform/scene/Entity.h"

namespace tb {

class Entery : public Component {
  public:
    bool enemyCenterTarget = true;
    bool playerCenterTarget = true;
    Entity* target = nullptr;

    void Start() override;
    void OnTriggerEnter(Entity& other) override;
    void OnCollisionEnter(Entity& other) override;

    void EntryForPlayer();
    void EntryForEnemy();
    void TargetFinder();
    void DelayForHammerRegain();

    TB_OPS(Component, Entery, t.add("EntryForPlayer", &Self::EntryForPlayer);
           t.add("EntryForEnemy", &Self::EntryForEnemy); t.add("TargetFinder", &Self::TargetFinder);
           t.add("DelayForHammerRegain", &Self::DelayForHammerRegain);)

    static constexpr float kMeetM = 1.2f;      // the two combo bodies this close: the entry ends
    static constexpr float kOnTargetM = 0.8f;  // a walker this close to `target` stops
    static constexpr float kCheckSec = 0.1f;
    static constexpr float kFirstCheckSec = 0.0001f;
    static constexpr float kHammerRegainSec = 4.0f;
    // An entry whose wrestlers never meet (a walk blocked, a controller that does not walk) is
    // ended by the fight's watchdog after this long, as if they had met.
    static constexpr float kEntryLimitSec = 20.0f;

  private:
    void putOnExit(Entity& fighter);
    // Shows the combo bodies in place of the free-fight bodies; false when the fight refuses a
    // scripted move now (another one runs, the round is over) or the roster is incomplete.
    bool begin();
    void endExchange();
};

}  // namespace tb
