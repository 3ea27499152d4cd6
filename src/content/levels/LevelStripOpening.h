#pragma once
// Opens a mode's level strip on the newest open level, the one the player most likely means to
// play next, each time the mode's panel comes up.
#include "platform/scene/Component.h"

namespace tb {
class UiScrollbar;
}

namespace tb::content {

class LevelStripOpening : public Component {
  public:
    int mode = 0;  // 1 Easy, 2 Medium, 3 Hard
    UiScrollbar* bar = nullptr;

    void OnEnable() override;
};

}  // namespace tb::content
