#pragma once
// Turns a showcase model slowly to and fro about the vertical, so the player sees him from the
// sides as well as the front; game time, so a stopped game stops him too.
#include "platform/scene/Component.h"

namespace tb::content {

class Turntable : public Component {
  public:
    float facingDeg = 180.0f;  // the yaw he faces the view at
    float swingDeg = 50.0f;    // how far he turns each way
    float periodSec = 9.0f;    // one swing there and back

    void Update() override;

  private:
    float t_ = 0.0f;
};

}  // namespace tb::content
