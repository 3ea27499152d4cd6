#pragma once
// The dance entrance: the player's wrestler celebrates in a spotlight before the crowd for a
// few seconds, then the entrance ends by itself. A tap anywhere skips it once the first
// second is over; skipping ends it the same way as watching it through.
#include <vector>

#include "platform/scene/Component.h"

namespace tb::content {

class CrowdMotion;

class DanceEntrance : public Component {
  public:
    static constexpr float kLengthSec = 4.5f;
    static constexpr float kSkippableAfterSec = 1.0f;

    Entity* dancer = nullptr;       // carries the celebration's animator
    std::vector<Entity*> partners;  // by wrestler index; the drawn one dances in a tag match
    Entity* skipHint = nullptr;     // "tap to skip", shown once a tap skips
    Entity* crowdSound = nullptr;   // the crowd's cheer, by the sound setting
    CrowdMotion* crowd = nullptr;   // on their feet while he dances

    void OnEnable() override;
    void Update() override;

    // Bound to the screen-wide skip control.
    void Skip();

    float elapsedSec() const { return t_; }
    bool finished() const { return finished_; }

    TB_OPS(Component, DanceEntrance, t.add("Skip", &Self::Skip);)

  private:
    void finish();
    float t_ = 0.0f;
    bool finished_ = false;
};

}  // namespace tb::content
