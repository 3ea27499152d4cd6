#pragma once
// A wrestler's portrait drawn as a badge: his trunks colour behind, his face with its hair or
// mask, eyes and beard, and his shoulders. Reads the portrait image's sprite name, which the
// fight's set-up writes ("Portrait01".."Portrait11" on the player side, "E1".."E11" on the
// opponent side), and colours its parts after that wrestler's look whenever the name changes.
#include <string>

#include "platform/Component.h"

namespace tb {
class UiImage;
}

namespace tb::content {

class PortraitBadge : public Component {
  public:
    struct Parts {
        UiImage* shoulders = nullptr;
        UiImage* face = nullptr;
        UiImage* hair = nullptr;
        UiImage* eyeLeft = nullptr;
        UiImage* eyeRight = nullptr;
        UiImage* beard = nullptr;
    };
    UiImage* portrait = nullptr;  // the image whose sprite names the wrestler
    Parts parts;

    // The wrestler index a portrait sprite names, or -1 for a name that names none.
    static int wrestlerOf(const std::string& sprite);

    void LateUpdate() override;

    int shown() const { return shown_; }

  private:
    void paint(int index);
    std::string painted_;
    bool shownOnce_ = false;
    int shown_ = -1;
};

}  // namespace tb::content
