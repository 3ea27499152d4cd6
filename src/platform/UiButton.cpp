#include "UiButton.h"

namespace tb {

void UiButton::click() {
    if (!interactable || !isActiveAndEnabled()) return;
    // Copies: a listener may rewire this button.
    const auto bindings = onClick;
    const auto listeners = onClickListeners;
    for (const UiBinding& b : bindings) b.invoke();
    for (const auto& f : listeners)
        if (f) f();
}

}  // namespace tb
