/*
 * Runs wired calls before listeners and lists those calls for scene checks.
 */
#include "platform/ui/UiButton.h"

namespace tb {

void UiButton::click() {
    // Tested once, so a call that disables the button does not cut this click short.
    if (!interactable || !isActiveAndEnabled()) return;
    // Copies: a listener may rewire this button.
    const auto bindings = onClick;
    const auto listeners = onClickListeners;
    for (const UiBinding& b : bindings) b.invoke(*this, "UiButton onClick");
    for (const auto& f : listeners)
        if (f) f();
}

void UiButton::boundNames(BoundNames& out) const {
    for (const UiBinding& b : onClick) out.push_back(b.bound(*this, "UiButton onClick"));
}

}  // namespace tb
