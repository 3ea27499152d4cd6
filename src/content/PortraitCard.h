#pragma once
// Shows a HUD portrait only when its sprite names a wrestler: the rendered portrait
// ("Portrait01".."Portrait11" on the player's side, "E1".."E11" on the opponent's) in its own
// colours, nothing for an empty name (a partner in a one-on-one match), and a plain grey card
// for a name of nobody rather than someone else's face. Follows the sprite when it changes.
#include <string>

#include "platform/scene/Component.h"

namespace tb {
class UiImage;
}

namespace tb::content {

class PortraitCard : public Component {
  public:
    UiImage* portrait = nullptr;  // the image whose sprite names the wrestler

    // The wrestler index a portrait sprite names, or -1 for a name that names none.
    static int wrestlerOf(const std::string& sprite);

    void LateUpdate() override;

    int shown() const { return shown_; }

  private:
    std::string shownSprite_;
    bool shownOnce_ = false;
    int shown_ = -1;
};

}  // namespace tb::content
