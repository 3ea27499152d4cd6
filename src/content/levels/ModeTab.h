#pragma once
// The look of one of the level screen's mode tabs: the tab of the mode on show is filled gold
// with dark type, the other open modes' tabs are plain, and a shut mode's tab is greyed with
// its lock (its button takes no press).
#include "platform/core/Math.h"
#include "platform/scene/Component.h"

namespace tb {
class UiText;
}

namespace tb::content {

namespace ui {
class ButtonLook;
}

class ModeTab : public Component {
  public:
    int mode = 0;  // 1 Easy, 2 Medium, 3 Hard
    ui::ButtonLook* look = nullptr;
    UiText* caption = nullptr;
    Entity* captionShadow = nullptr;  // off on gold, where dark type needs none

    // The tab's mode is the one the screen shows.
    bool chosen() const;

    void Start() override { Update(); }
    void Update() override;
};

}  // namespace tb::content
