#pragma once
// Keyboard play of a menu screen: the arrow keys move the focus to the nearest button in that
// direction, Enter (or Space) presses the focused one through its own click, as a tap would.
// It finds the screen's buttons itself — every interactable button that is up — so a screen
// needs nothing but this one component; while a panel marked FocusScope is up, only that
// panel's buttons take the focus. The ring shows once the keyboard is used and hides again at
// the next touch or click.
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/scene/Component.h"

namespace tb::content::ui {

class MenuFocus : public Component {
  public:
    Entity* ring = nullptr;  // FocusRing
    // On a screen whose keys also press its on-screen controls as fingers would (the fight's
    // keyboard pad), a touch that begins while a focus key is held is the keyboard's own, not
    // a switch to touch: the ring stays.
    bool keysPressTouches = false;

    Entity* focused() const { return focused_.get(); }
    bool ringShown() const { return shown_; }
    // The buttons that can take the focus now, in the order the screen built them.
    std::vector<Entity*> candidates() const;
    // The nearest candidate from `from` in direction `dir` (unit, screen axes), or null.
    Entity* neighbour(const Entity& from, Vec2 dir) const;

    void Update() override;
    void LateUpdate() override;

  private:
    void focus(Entity* e);
    void placeRing();
    Ref<Entity> focused_;
    bool shown_ = false;
};

}  // namespace tb::content::ui
