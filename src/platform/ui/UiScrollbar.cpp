/*
 * Turns pointer positions into a clamped value and tells listeners only of changes.
 */
#include "platform/ui/UiScrollbar.h"

#include "platform/core/Math.h"

namespace tb {

void UiScrollbar::setValue(float v) {
    v = clamp01(v);
    if (v == value_) return;
    value_ = v;
    // Copied so that a listener may edit the list while it runs.
    const auto listeners = onValueChanged;
    for (const auto& f : listeners)
        if (f) f(v);
}

void UiScrollbar::follow(const UiPointerEvent& e) {
    if (!interactable) return;
    setValue(uiFractionAlong(entity(), direction, e, size));
}

}  // namespace tb
