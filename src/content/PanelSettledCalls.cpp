#include "PanelSettledCalls.h"

#include "platform/core/Time.h"
#include "platform/scene/Engine.h"

namespace tb::content {

namespace {
constexpr const char* kVia = "PanelSettledCalls calls";
}

void PanelSettledCalls::OnEnable() {
    StartCoroutine(settle());
}

void PanelSettledCalls::OnDisable() {
    StopAllCoroutines();
}

Co PanelSettledCalls::settle() {
    // Not in the frame it opens: at a scene's start time may still stand from the scene
    // before, and the HUD hides its panels when it starts.
    co_await NextFrame{};
    const double until = time().unscaledTime + settleLimitSec;
    // Frames go on while time stands still, so this sees the freeze when it comes.
    while (engine().timeScale() > 0.0f) {
        if (time().unscaledTime >= until) co_return;
        co_await NextFrame{};
    }
    const auto now = calls;  // a call may rewire the panel
    for (const UiBinding& b : now) b.invoke(*this, kVia);
}

void PanelSettledCalls::boundNames(BoundNames& out) const {
    for (const UiBinding& b : calls) out.push_back(b.bound(*this, kVia));
}

}  // namespace tb::content
