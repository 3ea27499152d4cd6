/*
 * Makes a named child whose UiRect takes its anchors, pivot, offset and size from the Spot, and
 * returns it for more components.
 */
#include "content/ui/Layout.h"

#include "platform/ui/UiRect.h"

namespace tb::content::ui {

EntityBuilder rectOn(EntityBuilder parent, std::string name, const Spot& at) {
    auto e = parent.child(std::move(name));
    e.with<UiRect>([&](UiRect& r) {
        r.anchorMin = at.anchorMin;
        r.anchorMax = at.anchorMax;
        r.pivot = at.pivot;
        r.anchoredPosition = at.pos;
        r.sizeDelta = at.size;
    });
    return e;
}

}  // namespace tb::content::ui
