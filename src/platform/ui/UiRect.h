#pragma once
// A widget's rectangle, relative to its parent's rectangle, in the canvas's reference units:
// anchors (fractions of the parent), a pivot (fraction of itself), the pivot's offset from the
// anchors, and the size added to the anchors' span. The entity's local x/y scale scales the
// widget and its children about the pivot. An entity under a canvas without a UiRect fills its
// parent. The canvas itself fills the screen. A rectangle that keeps inside the safe area takes
// its anchors on its parent's rectangle less what lies outside the screen's safe area.
#include "platform/core/Math.h"
#include "platform/scene/Component.h"

namespace tb {

class Entity;

struct ScreenRect {
    Vec2 min{0.0f};
    Vec2 max{0.0f};
    Vec2 size() const { return max - min; }
    Vec2 center() const { return (min + max) * 0.5f; }
    // Edges included.
    bool contains(Vec2 p) const {
        return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y;
    }
};

// Maps a layout space (reference units) to screen pixels: pixel = offset + scale * unit.
struct UiFrame {
    Vec2 scale{1.0f};
    Vec2 offset{0.0f};
    Vec2 apply(Vec2 u) const { return offset + scale * u; }
};

struct UiLayout {
    ScreenRect local;  // in the layout space of `frame`
    UiFrame frame;
    ScreenRect safe;  // the canvas's safe area, in screen pixels
    ScreenRect screen() const;
};

class UiRect : public Component {
  public:
    Vec2 anchorMin{0.5f};
    Vec2 anchorMax{0.5f};
    Vec2 pivot{0.5f};
    Vec2 anchoredPosition{0.0f};
    Vec2 sizeDelta{100.0f};  // the size itself when both anchors coincide
    bool insideSafeArea = false;

    ScreenRect screenRect(Vec2 screenPx) const;
    // The pivot in screen pixels, and moving the widget so that its pivot lands on a pixel.
    Vec2 screenPosition(Vec2 screenPx) const;
    void setScreenPosition(Vec2 pixel, Vec2 screenPx);

    // Layout of any entity of a widget tree, and of a child given its parent's layout.
    static UiLayout layoutOf(const Entity& e, Vec2 screenPx);
    static UiLayout childLayout(const Entity& e, const UiLayout& parent);
    static UiLayout canvasLayout(const Entity& canvasEntity, Vec2 screenPx);
};

}  // namespace tb
