/*
 * Runs an entry's wired calls, then its listeners, and lists the wired calls of all three entries
 * for scene checks.
 */
#include "platform/ui/UiEventTrigger.h"

#include <utility>

namespace tb {

void UiEventTrigger::Entry::run(const UiPointerEvent& e, const Component& owner,
                                const char* via) const {
    // Copies: a call may rewire the trigger.
    const auto callsNow = calls;
    const auto listenersNow = listeners;
    for (const UiBinding& b : callsNow) b.invoke(owner, via);
    for (const auto& f : listenersNow)
        if (f) f(e);
}

// Each entry is paired with the label its handler passes to run, so both reports name a call
// alike.
void UiEventTrigger::boundNames(BoundNames& out) const {
    for (auto [entry, via] : {std::pair{&pointerDown, kDownVia}, std::pair{&drag, kDragVia},
                              std::pair{&pointerUp, kUpVia}})
        for (const UiBinding& b : entry->calls) out.push_back(b.bound(*this, via));
}

}  // namespace tb
