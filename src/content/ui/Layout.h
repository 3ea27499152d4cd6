#pragma once
// Where a widget sits on its parent: anchors (fractions of the parent, 0,0 bottom left, 1,1 top
// right), its pivot's offset from them and the size added to their span, in reference units.
// The helpers name the usual placements, so screens read as "from the top-left corner" rather
// than as numbers.
#include <string>

#include "platform/core/Math.h"
#include "platform/scene/SceneBuilder.h"

namespace tb::content::ui {

struct Spot {
    Vec2 anchorMin{0.5f};
    Vec2 anchorMax{0.5f};
    Vec2 pos{0.0f};
    Vec2 size{0.0f};
    Vec2 pivot{0.5f};

    // A rectangle of `size` whose centre is `pos` from the parent's point `anchor`.
    static Spot at(Vec2 anchor, Vec2 pos, Vec2 size) { return {anchor, anchor, pos, size}; }
    static Spot centre(Vec2 pos, Vec2 size) { return at(Vec2(0.5f), pos, size); }
    // Corners and edges: `inset` from them to the rectangle's near edges, so it stays whole.
    static Spot topLeft(Vec2 inset, Vec2 size) {
        return at({0.0f, 1.0f}, {inset.x + size.x * 0.5f, -inset.y - size.y * 0.5f}, size);
    }
    static Spot topRight(Vec2 inset, Vec2 size) {
        return at({1.0f, 1.0f}, {-inset.x - size.x * 0.5f, -inset.y - size.y * 0.5f}, size);
    }
    static Spot bottomLeft(Vec2 inset, Vec2 size) {
        return at({0.0f, 0.0f}, {inset.x + size.x * 0.5f, inset.y + size.y * 0.5f}, size);
    }
    static Spot bottomRight(Vec2 inset, Vec2 size) {
        return at({1.0f, 0.0f}, {-inset.x - size.x * 0.5f, inset.y + size.y * 0.5f}, size);
    }
    static Spot fill(Vec2 shrink = Vec2(0.0f)) { return {Vec2(0.0f), Vec2(1.0f), {}, -shrink}; }
    // A band across the parent's whole width, `height` tall, centred `y` from `edgeY`.
    static Spot band(float edgeY, float y, float height) {
        return {{0.0f, edgeY}, {1.0f, edgeY}, {0.0f, y}, {0.0f, height}};
    }
};

EntityBuilder rectOn(EntityBuilder parent, std::string name, const Spot& at);

}  // namespace tb::content::ui
