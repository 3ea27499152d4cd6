#include "platform/ui/UiCanvas.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/Scene.h"
#include "platform/ui/UiSystem.h"

namespace tb {

void UiCanvas::Awake() {
    scene().system<UiSystem>();
}

float UiCanvas::scaleFactor(Vec2 screen) const {
    if (referenceResolution.x <= 0.0f || referenceResolution.y <= 0.0f || screen.x <= 0.0f ||
        screen.y <= 0.0f)
        return 1.0f;
    // Blending the logarithms keeps a 2x wider and 2x taller screen symmetric about the match.
    const float w = std::log2(screen.x / referenceResolution.x);
    const float h = std::log2(screen.y / referenceResolution.y);
    const float m = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    return std::exp2(w + (h - w) * m);
}

}  // namespace tb
