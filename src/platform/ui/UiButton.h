#pragma once
// A push button: a click (press and release on it) runs its wired calls and listeners while it
// is interactable. A non-interactable button still takes the pointer, so nothing below it is hit.
// A finger that slides off lets the button go: lifting it later, even back on the button,
// clicks nothing.
#include <functional>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/ui/UiBinding.h"
#include "platform/ui/UiPointerHandler.h"

namespace tb {

class UiButton : public Component, public UiPointerHandler {
  public:
    bool interactable = true;
    std::vector<UiBinding> onClick;
    std::vector<std::function<void()>> onClickListeners;

    // Runs the click as a pointer would (refused while not interactable).
    void click();
    void onPointerClick(const UiPointerEvent&) override { click(); }
    bool releasesWhenLeft() const override { return true; }
    void boundNames(BoundNames& out) const override;
};

}  // namespace tb
