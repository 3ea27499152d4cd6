#pragma once
// A wrestler's own copy of the free-fight controller: the same states and clips, his strikes
// carrying his power in their base damage, and every state played at his pace. Made once per
// wrestler and engine, then shared by his bodies in every fight.
#include <array>

#include "Roster.h"
#include "platform/animation/AnimatorController.h"
#include "platform/scene/Engine.h"

namespace tb::content {

// The copy of `base` for these fight values; the strike clips' "SetDamage" arguments are
// scaled by the strike power, every state's speed by the pace. Null for a null base.
ControllerPtr strikeStyle(const ControllerPtr& base, const FightValues& values);

class StrikeStyles : public EngineModule {
  public:
    // The wrestler's copy of `base` (the base itself for an index outside the roster).
    ControllerPtr of(const ControllerPtr& base, int wrestlerIndex);

  private:
    ControllerPtr base_;
    std::array<ControllerPtr, kWrestlerCount> styles_{};
};

}  // namespace tb::content
