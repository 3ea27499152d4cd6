#pragma once
// A two-state switch drawn as two buttons in one place: the one for the stored setting's
// present state shows (its press flips the setting), the other hides.
#include <string>

#include "platform/scene/Component.h"

namespace tb::content::ui {

class SwitchLook : public Component {
  public:
    std::string key;  // a string setting; exactly "On" is on
    Entity* whenOn = nullptr;
    Entity* whenOff = nullptr;

    void Start() override { LateUpdate(); }
    void LateUpdate() override;
};

}  // namespace tb::content::ui
