#include "platform/ui/UiRect.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/Entity.h"
#include "platform/ui/UiCanvas.h"

namespace tb {
namespace {

bool isRootCanvas(const Entity& e) {
    if (!e.get<UiCanvas>()) return false;
    for (const Entity* a = e.parent(); a; a = a->parent())
        if (a->get<UiCanvas>()) return false;
    return true;
}

// The layout the parent of `e` hands down; the bare screen when `e` is not under a canvas.
UiLayout parentLayout(const Entity& e, Vec2 screen) {
    if (const Entity* p = e.parent()) return UiRect::layoutOf(*p, screen);
    return UiLayout{{Vec2(0.0f), screen}, UiFrame{}, {Vec2(0.0f), screen}};
}

// The part of `parent` inside its safe area, in the parent's layout space.
ScreenRect safePart(const UiLayout& parent) {
    const UiFrame& f = parent.frame;
    if (std::abs(f.scale.x) < 1e-9f || std::abs(f.scale.y) < 1e-9f) return parent.local;
    const Vec2 a = (parent.safe.min - f.offset) / f.scale;
    const Vec2 b = (parent.safe.max - f.offset) / f.scale;
    ScreenRect out{glm::max(parent.local.min, glm::min(a, b)),
                   glm::min(parent.local.max, glm::max(a, b))};
    // A parent wholly outside the safe area keeps a line at its nearest edge, not a negative
    // size.
    out.max = glm::max(out.max, out.min);
    return out;
}

}  // namespace

ScreenRect UiLayout::screen() const {
    const Vec2 a = frame.apply(local.min), b = frame.apply(local.max);
    return {glm::min(a, b), glm::max(a, b)};
}

UiLayout UiRect::canvasLayout(const Entity& canvasEntity, Vec2 screen) {
    const UiCanvas* c = canvasEntity.get<UiCanvas>();
    const float s = c ? c->scaleFactor(screen) : 1.0f;
    const ScreenRect safe = c ? c->safeRect(screen) : ScreenRect{Vec2(0.0f), screen};
    return UiLayout{{Vec2(0.0f), screen / s}, UiFrame{Vec2(s), Vec2(0.0f)}, safe};
}

UiLayout UiRect::layoutOf(const Entity& e, Vec2 screen) {
    if (isRootCanvas(e)) return canvasLayout(e, screen);
    return childLayout(e, parentLayout(e, screen));
}

UiLayout UiRect::childLayout(const Entity& e, const UiLayout& parent) {
    const UiRect* r = e.get<UiRect>();
    if (!r) return parent;
    const ScreenRect pr = r->insideSafeArea ? safePart(parent) : parent.local;
    const Vec2 lo = pr.min + pr.size() * r->anchorMin;
    const Vec2 hi = pr.min + pr.size() * r->anchorMax;
    const Vec2 size = (hi - lo) + r->sizeDelta;
    const Vec2 pivotPos = lo + (hi - lo) * r->pivot + r->anchoredPosition;
    UiLayout out;
    out.safe = parent.safe;
    out.local.min = pivotPos - size * r->pivot;
    out.local.max = out.local.min + size;
    // Scale about the pivot: x -> p + s (x - p), composed onto the parent's mapping.
    const Vec2 s(e.transform().localScale.x, e.transform().localScale.y);
    out.frame.scale = parent.frame.scale * s;
    out.frame.offset = parent.frame.offset + parent.frame.scale * (pivotPos - s * pivotPos);
    return out;
}

ScreenRect UiRect::screenRect(Vec2 screen) const {
    return layoutOf(entity(), screen).screen();
}

Vec2 UiRect::screenPosition(Vec2 screen) const {
    const UiLayout l = layoutOf(entity(), screen);
    return l.frame.apply(l.local.min + l.local.size() * pivot);
}

void UiRect::setScreenPosition(Vec2 pixel, Vec2 screen) {
    const UiLayout parent = parentLayout(entity(), screen);
    const Vec2 now = screenPosition(screen);
    const Vec2 s = parent.frame.scale;
    if (std::abs(s.x) < 1e-9f || std::abs(s.y) < 1e-9f) return;  // a parent scaled to nothing
    anchoredPosition += (pixel - now) / s;
}

}  // namespace tb
