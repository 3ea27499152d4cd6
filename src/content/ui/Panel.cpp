/*
 * Builds the containers that menu widgets are placed in. canvas() makes the root, card() an edged
 * panel, and modal() a shaded full-screen root holding either a card or a bare edge. Both kinds of
 * card return the inner face, so content is laid out alike on each. backdrop() fills its parent
 * with bands of blended colour.
 */
#include "content/ui/Panel.h"

#include "content/ui/FocusScope.h"
#include "platform/ui/UiCanvas.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiRect.h"

namespace tb::content::ui {

namespace {
constexpr float kCardEdgeRef = 6.0f;
}  // namespace

EntityBuilder canvas(SceneBuilder& b, std::string name, int sortOrder) {
    auto c = b.entity(std::move(name));
    c.with<UiCanvas>([&](UiCanvas& cv) {
        cv.referenceResolution = Vec2(kRefWidth, kRefHeight);
        cv.matchWidthOrHeight = 1.0f;
        cv.sortOrder = sortOrder;
    });
    c.with<UiRect>();
    return c;
}

EntityBuilder card(EntityBuilder parent, std::string name, const Spot& at, Vec4 colour, Vec4 edge) {
    auto frame = rectOn(parent, std::move(name), at);
    frame.with<UiImage>([&](UiImage& i) {
        i.color = edge;
        i.raycastTarget = false;
    });
    // The shrink is a total for both sides, so 12 leaves 6 units of the frame showing on each.
    auto face = rectOn(frame, "Face", Spot::fill(Vec2(2.0f * kCardEdgeRef)));
    face.with<UiImage>([&](UiImage& i) {
        i.color = colour;
        i.raycastTarget = false;
    });
    return face;
}

namespace {
// The gold edge as four strips round an empty middle; returns the inside, as a card's face.
EntityBuilder edgeOnly(EntityBuilder parent, std::string name, const Spot& at) {
    auto frame = rectOn(parent, std::move(name), at);
    const float e = kCardEdgeRef;
    // Each strip is centred half its thickness inside the frame's border, so the edge stays within
    // the given size.
    const Spot edges[] = {Spot::band(1.0f, -e * 0.5f, e),
                          Spot::band(0.0f, e * 0.5f, e),
                          {{0.0f, 0.0f}, {0.0f, 1.0f}, {e * 0.5f, 0.0f}, {e, 0.0f}},
                          {{1.0f, 0.0f}, {1.0f, 1.0f}, {-e * 0.5f, 0.0f}, {e, 0.0f}}};
    for (const Spot& s : edges)
        rectOn(frame, "Edge", s).with<UiImage>([](UiImage& i) {
            i.color = kCardEdge;
            i.raycastTarget = false;
        });
    // Shrunk just as card() does it, so a modal's body has the same size with or without a face.
    return rectOn(frame, "Face", Spot::fill(Vec2(2.0f * e)));
}
}  // namespace

Modal modal(EntityBuilder canvasRoot, std::string name, Vec2 cardSize, bool shown,
            bool seeThrough) {
    auto root = rectOn(canvasRoot, std::move(name), Spot::fill());
    root.with<UiImage>([](UiImage& i) {
        i.color = kShade;
        i.raycastTarget = true;  // nothing under the panel can be touched while it is up
    });
    // On the root, so the scope counts only while the panel is up and covers all its buttons.
    root.with<FocusScope>();
    const Spot at = Spot::centre(Vec2(0.0f), cardSize);
    auto body = seeThrough ? edgeOnly(root, "Card", at) : card(root, "Card", at);
    // Only the root is switched; the card and its contents follow it.
    root.active(shown);
    return {root, body};
}

void backdrop(EntityBuilder parent, Vec4 top, Vec4 bottom, int bands) {
    auto root = rectOn(parent, "Backdrop", Spot::fill());
    for (int i = 0; i < bands; ++i) {
        // Blends at the band's middle: with 12 bands t runs from about 0.04 to 0.96, so neither
        // end colour appears unmixed. With no bands the loop is skipped and the root stays empty.
        const float t = (static_cast<float>(i) + 0.5f) / static_cast<float>(bands);
        const Vec2 lo(0.0f, 1.0f - static_cast<float>(i + 1) / static_cast<float>(bands));
        const Vec2 hi(1.0f, 1.0f - static_cast<float>(i) / static_cast<float>(bands));
        // The extra unit of height makes neighbouring bands overlap, so rounding leaves no seam
        // between them.
        rectOn(root, "Band", {lo, hi, Vec2(0.0f), Vec2(0.0f, 1.0f)})
            .with<UiImage>([&](UiImage& im) {
                im.color = top + (bottom - top) * t;
                im.raycastTarget = false;
            });
    }
}

}  // namespace tb::content::ui
