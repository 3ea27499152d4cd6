#pragma once
// Shows a free-fight body's guard and side-step: the fight code keeps block and dodge as flags
// of the body's stats and writes the controller's "Dodge" as "in free movement", so the guard
// pose ("Block" bool) and the side-step ("Evade" trigger, on each new dodge) are fed from the
// flags here.
#include "platform/scene/Component.h"

namespace tb {
class Animator;
class User_Stats;
}  // namespace tb

namespace tb::content {

class DefenceRelay : public Component {
  public:
    void Start() override;
    void LateUpdate() override;

  private:
    Animator* anim_ = nullptr;
    User_Stats* stats_ = nullptr;
    bool wasDodging_ = false;
};

}  // namespace tb::content
