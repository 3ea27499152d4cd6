#pragma once
// Dims a card button while its lock icon is up, and shows what opens it: the card looks as
// locked as its controller treats it.
#include "platform/scene/Component.h"

namespace tb::content::ui {

class ButtonLook;

class LockedCardLook : public Component {
  public:
    Entity* lockIcon = nullptr;
    ButtonLook* look = nullptr;
    Entity* whileLocked = nullptr;  // shown only while the lock is up: a hint, a veil

    void Start() override { LateUpdate(); }
    void LateUpdate() override;
};

}  // namespace tb::content::ui
