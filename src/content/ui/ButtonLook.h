#pragma once
// How a menu button shows its state: pressed (darker and a little smaller while a finger, the
// mouse or the Enter key holds it), focused (brighter, for the keyboard), locked (a lock badge,
// dimmed, still pressable so its handler can refuse) and disabled (greyed, not pressable).
#include "platform/core/Math.h"
#include "platform/scene/Component.h"

namespace tb {
class UiImage;
}

namespace tb::content::ui {

class ButtonLook : public Component {
  public:
    UiImage* face = nullptr;
    Vec4 tint{1.0f};
    Entity* lockBadge = nullptr;  // shown while locked
    bool focused = false;         // set by the screen's MenuFocus
    bool locked = false;

    // A press that came from the keyboard: the pressed look for a moment.
    void flash();
    bool pressed() const;

    void Start() override;
    void LateUpdate() override;

    // The face colour for a state, for tests and for the first frame.
    static Vec4 lookOf(Vec4 tint, bool interactable, bool locked, bool pressed, bool focused);

  private:
    double flashUntil_ = -1.0;  // unscaled time
};

}  // namespace tb::content::ui
