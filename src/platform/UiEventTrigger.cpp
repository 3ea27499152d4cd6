#include "UiEventTrigger.h"

namespace tb {

void UiEventTrigger::Entry::run(const UiPointerEvent& e) const {
    // Copies: a call may rewire the trigger.
    const auto callsNow = calls;
    const auto listenersNow = listeners;
    for (const UiBinding& b : callsNow) b.invoke();
    for (const auto& f : listenersNow)
        if (f) f(e);
}

}  // namespace tb
