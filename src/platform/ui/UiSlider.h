#pragma once
// A value between min and max, shown as a bar; pressing or dragging along it sets the value
// while it is interactable.
#include <functional>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/ui/UiPointerHandler.h"

namespace tb {

class UiImage;

enum class UiDirection : unsigned char { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

class UiSlider : public Component, public UiPointerHandler {
  public:
    float minValue = 0.0f;
    float maxValue = 1.0f;
    bool wholeNumbers = false;
    bool interactable = true;
    UiDirection direction = UiDirection::LeftToRight;
    // The image that shows the value, cut to it by its own fill method and origin; the
    // slider's own image is the trough behind it.
    UiImage* fill = nullptr;
    std::vector<std::function<void(float)>> onValueChanged;

    float value() const { return value_; }
    // Clamped to min..max (and rounded with wholeNumbers); listeners hear real changes only.
    void setValue(float v);
    float normalizedValue() const;
    void setNormalizedValue(float t);

    void onPointerDown(const UiPointerEvent& e) override { follow(e); }
    void onDrag(const UiPointerEvent& e) override { follow(e); }

  private:
    void follow(const UiPointerEvent& e);
    float value_ = 0.0f;
};

// Fraction 0..1 of a point along a rectangle in a direction.
float uiFractionAlong(const Entity& e, UiDirection d, const UiPointerEvent& ev, float handleSize);

}  // namespace tb
