#pragma once
// Keeps the character screen's words and looks in step with the store and the wrestler on
// show: his name over the stage, and the lock on each wrestler's button until he is bought.
#include <array>

#include "platform/scene/Component.h"

namespace tb {
class CharacterSelection;
class UiText;
}  // namespace tb

namespace tb::content {

namespace ui {
class ButtonLook;
}

class WrestlerCard : public Component {
  public:
    CharacterSelection* selection = nullptr;
    UiText* name = nullptr;
    std::array<ui::ButtonLook*, 11> buttons{};  // by character counter - 1

    void LateUpdate() override;
};

}  // namespace tb::content
