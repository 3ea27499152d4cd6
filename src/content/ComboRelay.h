#pragma once
// Rides on every combo body and passes the combo clips' cool-down event to the combo
// controller, which lives on another entity: after each combo move the combo control rests
// for the clip's number of seconds.
#include "platform/scene/Component.h"

namespace tb::content {

class ComboRelay : public Component {
  public:
    void PlayerComboButtonNonIteractive(float t);  // seconds

    TB_OPS(Component, ComboRelay,
           t.add("PlayerComboButtonNonIteractive", &Self::PlayerComboButtonNonIteractive);)
};

}  // namespace tb::content
