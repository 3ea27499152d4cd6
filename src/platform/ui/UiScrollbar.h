#pragma once
// A scroll position 0..1 with a handle of `size` (a fraction of the bar); dragging along the
// bar moves the handle while it is interactable.
#include <functional>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/ui/UiPointerHandler.h"
#include "platform/ui/UiSlider.h"

namespace tb {

class UiScrollbar : public Component, public UiPointerHandler {
  public:
    float size = 0.2f;
    bool interactable = true;
    UiDirection direction = UiDirection::LeftToRight;
    std::vector<std::function<void(float)>> onValueChanged;

    float value() const { return value_; }
    void setValue(float v);

    void onPointerDown(const UiPointerEvent& e) override { follow(e); }
    void onDrag(const UiPointerEvent& e) override { follow(e); }

  private:
    void follow(const UiPointerEvent& e);
    float value_ = 0.0f;
};

}  // namespace tb
