#pragma once
// The tag team's and the ring entry's controllers as content, clips built here in code:
//   HandTouch            walks to the corner; "IsReachNear" → reaches out and touches hands,
//                        then waits there until the hand-over takes him out
//   EntryAfterHandTouch  the partner climbs through the ropes and walks on towards the opponent
//   idleState            the other side's wrestler waits, guard up, on the spot
//   entry                the wrestler coming (back) into the ring climbs through the ropes and
//                        steps in; "IsEnter" walks him on
//   entryRev             the wrestler inside waits; "IsEnter" walks him towards the entry point
// Each walk moves a metre a second, so every walk the fight waits for arrives.
#include "platform/animation/AnimatorController.h"
#include "platform/scene/Engine.h"

namespace tb {
class ComboManager;
}

namespace tb::content {

class TagAssets : public EngineModule {
  public:
    TagAssets();

    ControllerPtr handTouch;
    ControllerPtr entryAfterHandTouch;
    ControllerPtr idleState;
    ControllerPtr entry;
    ControllerPtr entryRev;

    static constexpr float kWalkMPerSec = 1.0f;
    // How far the climb through the ropes carries a wrestler: from the apron to inside.
    static constexpr float kClimbInM = 1.3f;
};

// Hands the controllers to the combo controller.
void wireTagAndEntry(ComboManager& cm, const TagAssets& assets);

}  // namespace tb::content
