#include "platform/ui/UiCanvas.h"

#include <algorithm>
#include <cmath>

#include "platform/input/Input.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/ui/UiSystem.h"

namespace tb {

void UiCanvas::Awake() {
    scene().system<UiSystem>();
    input_ = &engine().module<Input>();
}

ScreenRect UiCanvas::safeRect(Vec2 screen) const {
    if (!input_) return {Vec2(0.0f), screen};
    const ScreenInsets in = input_->safeArea();
    // Insets that a front-end misreports (negative, or more than the screen) leave a rectangle
    // that is still inside the screen and never turned inside out.
    const auto edge = [](float v) { return std::max(v, 0.0f); };
    Vec2 lo(edge(in.left), edge(in.bottom));
    Vec2 hi(screen.x - edge(in.right), screen.y - edge(in.top));
    lo = glm::min(lo, screen);
    hi = glm::max(hi, Vec2(0.0f));
    for (int a = 0; a < 2; ++a)
        if (lo[a] > hi[a]) lo[a] = hi[a] = 0.5f * (lo[a] + hi[a]);
    return {lo, hi};
}

float UiCanvas::scaleFactor(Vec2 screen) const {
    if (referenceResolution.x <= 0.0f || referenceResolution.y <= 0.0f || screen.x <= 0.0f ||
        screen.y <= 0.0f)
        return 1.0f;
    const Vec2 safe = glm::max(safeRect(screen).size(), Vec2(1.0f));
    // Blending the logarithms keeps a 2x wider and 2x taller screen symmetric about the match.
    const float w = std::log2(safe.x / referenceResolution.x);
    const float h = std::log2(safe.y / referenceResolution.y);
    const float m = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    float s = std::exp2(w + (h - w) * m);
    if (minLayoutSize.x > 0.0f) s = std::min(s, safe.x / minLayoutSize.x);
    if (minLayoutSize.y > 0.0f) s = std::min(s, safe.y / minLayoutSize.y);
    if (minDpPerUnit > 0.0f)
        s = std::max(s, minDpPerUnit * (input_ ? input_->pixelsPerDp() : 1.0f));
    return s;
}

}  // namespace tb
