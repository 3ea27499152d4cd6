#pragma once
// Shows, on the weapon control, the icon and word of the prop the player stands at: the combo
// controller's prop flags say which one offered the attack.
#include "platform/scene/Component.h"

namespace tb {
class UiText;
}

namespace tb::content::fight {

class PropIconSwitch : public Component {
  public:
    Entity* chairIcon = nullptr;
    Entity* tableIcon = nullptr;
    Entity* stairIcon = nullptr;
    UiText* word = nullptr;

    void Update() override;
};

}  // namespace tb::content::fight
