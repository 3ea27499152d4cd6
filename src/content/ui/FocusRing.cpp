/*
 * Builds a hidden frame from four thin strips anchored to the sides of one parent, so resizing the
 * parent reshapes the whole ring.
 */
#include "content/ui/FocusRing.h"

#include "content/ui/Theme.h"
#include "platform/ui/UiImage.h"

namespace tb::content::ui {

Entity& focusRing(EntityBuilder canvasRoot) {
    auto ring = rectOn(canvasRoot, "FocusRing", Spot::at(Vec2(0.0f), Vec2(0.0f), Vec2(100.0f)));
    const float e = kFocusRingEdgeRef;
    // Each strip is moved inwards by half its thickness, so it lies wholly inside the ring's edge.
    const Spot edges[] = {
        {{0.0f, 1.0f}, {1.0f, 1.0f}, {0.0f, -e * 0.5f}, {0.0f, e}},
        {{0.0f, 0.0f}, {1.0f, 0.0f}, {0.0f, e * 0.5f}, {0.0f, e}},
        {{0.0f, 0.0f}, {0.0f, 1.0f}, {e * 0.5f, 0.0f}, {e, 0.0f}},
        {{1.0f, 0.0f}, {1.0f, 1.0f}, {-e * 0.5f, 0.0f}, {e, 0.0f}},
    };
    for (const Spot& s : edges)
        rectOn(ring, "Edge", s).with<UiImage>([](UiImage& i) {
            i.color = kFocus;
            // Lets presses through to the button underneath.
            i.raycastTarget = false;
        });
    ring.active(false);
    return ring.entity();
}

}  // namespace tb::content::ui
