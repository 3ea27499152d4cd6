#pragma once
// The root of a 2-D widget tree, laid out at a reference resolution and scaled to the screen.
// Canvases with a higher sort order draw above, and take pointers before, lower ones.
#include "platform/core/Math.h"
#include "platform/scene/Component.h"

namespace tb {

class UiCanvas : public Component {
  public:
    Vec2 referenceResolution{1920.0f, 1080.0f};
    // 0 scales with the screen's width, 1 with its height, in between a geometric blend.
    float matchWidthOrHeight = 0.0f;
    int sortOrder = 0;

    void Awake() override;
    // Screen pixels per reference unit.
    float scaleFactor(Vec2 screenPx) const;
};

}  // namespace tb
