/*
 * Maps a pointer to a fraction along a widget's screen rectangle, then to a value in the slider's
 * range. Every change goes through setValue, which updates the fill image before the listeners
 * run, so they see both in step.
 */
#include "platform/ui/UiSlider.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/Entity.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiRect.h"

namespace tb {

float uiFractionAlong(const Entity& e, UiDirection d, const UiPointerEvent& ev, float handleSize) {
    const ScreenRect r = UiRect::layoutOf(e, ev.screenSize).screen();
    const bool horizontal = d == UiDirection::LeftToRight || d == UiDirection::RightToLeft;
    const float lo = horizontal ? r.min.x : r.min.y;
    const float len = horizontal ? r.size().x : r.size().y;
    const float p = horizontal ? ev.position.x : ev.position.y;
    // The handle's centre travels the length less the handle itself.
    const float handle = len * std::clamp(handleSize, 0.0f, 1.0f);
    const float travel = len - handle;
    // A bar from 100 to 300 with handleSize 0.2 has a handle of 40 and a travel of 160; a pointer
    // at 200 gives (200 - 100 - 20) / 160 = 0.5. A handle as long as the bar leaves no travel and
    // gives 0.
    float t = travel > 1e-6f ? (p - lo - handle * 0.5f) / travel : 0.0f;
    t = std::clamp(t, 0.0f, 1.0f);
    return (d == UiDirection::RightToLeft || d == UiDirection::TopToBottom) ? 1.0f - t : t;
}

void UiSlider::setValue(float v) {
    // Sorted because std::clamp needs lo <= hi, while minValue may exceed maxValue.
    const float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    v = std::clamp(v, lo, hi);
    if (wholeNumbers) v = std::round(v);
    const bool changed = v != value_;
    value_ = v;
    // Kept in step even without a change: the range may have moved under the same value.
    if (fill) fill->setFillAmount(normalizedValue());
    if (!changed) return;
    const auto listeners = onValueChanged;
    for (const auto& f : listeners)
        if (f) f(v);
}

float UiSlider::normalizedValue() const {
    const float span = maxValue - minValue;
    // A reversed range works too: from 10 to 0, the value 7.5 gives -2.5 / -10 = 0.25. An empty
    // range gives 0 instead of dividing by zero.
    return std::abs(span) < 1e-9f ? 0.0f : std::clamp((value_ - minValue) / span, 0.0f, 1.0f);
}

void UiSlider::setNormalizedValue(float t) {
    setValue(minValue + (maxValue - minValue) * t);
}

void UiSlider::follow(const UiPointerEvent& e) {
    if (!interactable) return;
    setNormalizedValue(uiFractionAlong(entity(), direction, e, 0.0f));
}

}  // namespace tb
