#pragma once
// A shadowed label draws its words twice. The shadow copies whatever the words say now, so
// code that changes a label's text (a balance, a name, a reward) never leaves the old words
// showing through underneath.
#include "platform/scene/Component.h"

namespace tb {
class UiText;
}

namespace tb::content::ui {

class LabelShadow : public Component {
  public:
    UiText* words = nullptr;

    void Start() override { LateUpdate(); }
    void LateUpdate() override;
};

}  // namespace tb::content::ui
