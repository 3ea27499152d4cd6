#pragma once
// Names the combo the combo screen's preview pair is playing, under them: whichever way it was
// picked (a combo control, Back, the screen opening), the caption follows what is shown.
#include <string>
#include <vector>

#include "platform/scene/Component.h"

namespace tb {
class ComboSelection;
class UiText;
}  // namespace tb

namespace tb::content {

class ComboCaption : public Component {
  public:
    ComboSelection* combos = nullptr;
    UiText* text = nullptr;
    std::vector<std::string> names;  // by combo number

    void Update() override;

  private:
    int shown_ = -1;
};

}  // namespace tb::content
