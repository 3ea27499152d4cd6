/*
 * Measures and times a carousel's snap. refDistance gives the gap between an item and a marker;
 * snapSequence, a coroutine, tests for a release in the current frame and then calls glideStep
 * once a frame. pressBegan only reports a press: the glide loops do not check it, so stopping a
 * running glide is left to whoever started it.
 */
#include "DistanceFinderSnap.h"

#include <algorithm>

#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/scene/Component.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Entity.h"
#include "platform/ui/UiCanvas.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiScrollbar.h"

namespace tb::carousel {

namespace {
const UiCanvas* canvasOf(const Entity& e) {
    for (const Entity* p = &e; p; p = p->parent())
        if (const UiCanvas* c = p->get<UiCanvas>()) return c;
    return nullptr;
}

bool touchEnded(const Input& in) {
    return in.touchCount() > 0 && in.getTouch(0).phase == TouchPhase::Ended;
}

// One frame of the glide; false once a second has passed.
bool glideStep(const Component& owner, UiScrollbar* sb, float to, float& elapsed) {
    if (sb) {
        const float t = std::clamp(elapsed, 0.0f, 1.0f);
        // Closes a share of the gap that is left, not of the whole way: at elapsed 0 nothing
        // moves, and at 0.5 half of the rest goes, so a gap of 0.2 shrinks to 0.1.
        sb->setValue(sb->value() + (to - sb->value()) * t);
    }
    elapsed += owner.time().deltaTime;
    return elapsed < 1.0f;
}
}  // namespace

bool pressBegan(const Input& in) {
    return (in.touchCount() > 0 && in.getTouch(0).phase == TouchPhase::Began) ||
           in.GetMouseButtonDown(0);
}

float refDistance(const Entity& a, const Entity& b, Vec2 screenPx) {
    const Vec2 pa = UiRect::layoutOf(a, screenPx).screen().center();
    const Vec2 pb = UiRect::layoutOf(b, screenPx).screen().center();
    const UiCanvas* c = canvasOf(a);
    const float pxPerRef = c ? c->scaleFactor(screenPx) : 1.0f;
    // The floor keeps a zero scale from dividing by zero.
    return glm::length(pa - pb) / std::max(pxPerRef, 1e-6f);
}

Co snapSequence(const Component& owner, UiScrollbar* sb, std::optional<float> to) {
    const Input& in = owner.engine().module<Input>();
    if (touchEnded(in) && to) {
        float elapsed = 0.0f;
        co_await NextFrame{};
        while (glideStep(owner, sb, *to, elapsed)) co_await NextFrame{};
    }
    // In the frame the finger's glide ended, or at once.
    if (in.GetMouseButtonUp(0) && to) {
        float elapsed = 0.0f;
        co_await NextFrame{};
        while (glideStep(owner, sb, *to, elapsed)) co_await NextFrame{};
    }
}

}  // namespace tb::carousel
