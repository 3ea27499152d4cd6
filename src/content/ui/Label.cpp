/*
 * Builds the text of the menus. label() puts a UiText straight on a new rectangle or, when a
 * shadow is asked for, on a child above a darker copy that a LabelShadow keeps in step. Either way
 * the returned text is the visible one, so callers change that and leave the shadow alone.
 * titleArt() stacks images and labels from back to front.
 */
#include "content/ui/Label.h"

#include "content/ui/LabelShadow.h"
#include "platform/ui/UiImage.h"

namespace tb::content::ui {

namespace {
constexpr float kShadowDropRef = 6.0f;
}

UiText& label(EntityBuilder parent, std::string name, const Spot& at, std::string text,
              const LabelStyle& style) {
    auto e = rectOn(parent, std::move(name), at);
    if (style.shadow) {
        Spot drop = Spot::fill();
        // Moves the whole copy 3.6 units right and 6 down without changing its size.
        drop.pos = Vec2(kShadowDropRef * 0.6f, -kShadowDropRef);
        auto shadow = rectOn(e, "Shadow", drop);
        shadow.with<UiText>([&](UiText& t) {
            // Copied, not moved: the visible words below still need the string.
            t.text = text;
            t.fontSize = style.fontPx;
            t.alignment = style.align;
            t.color = kShadow;
            t.raycastTarget = false;
        });
        // The words themselves on a child after the shadow, so they draw above it.
        UiText& words = rectOn(e, "Text", Spot::fill()).add<UiText>([&](UiText& t) {
            t.text = std::move(text);
            t.fontSize = style.fontPx;
            t.alignment = style.align;
            t.color = style.colour;
            t.raycastTarget = false;
        });
        // Linked last, because the words must exist before the shadow can point to them.
        shadow.with<LabelShadow>([&](LabelShadow& l) { l.words = &words; });
        return words;
    }
    return e.add<UiText>([&](UiText& t) {
        t.text = std::move(text);
        t.fontSize = style.fontPx;
        t.alignment = style.align;
        t.color = style.colour;
        t.raycastTarget = false;
    });
}

Entity& titleArt(EntityBuilder parent, const Spot& at) {
    auto root = rectOn(parent, "TitleArt", at);
    // Parts are sized from this width, so the spot needs a real size; a stretched one such as
    // Spot::fill() would give 0.
    const float w = at.size.x;
    // The ribbon under the name, with a gold thread along each edge.
    auto ribbon = rectOn(root, "Ribbon", Spot::at({0.5f, 0.0f}, {0.0f, 45.0f}, {w * 0.86f, 72.0f}));
    ribbon.with<UiImage>([](UiImage& i) {
        i.color = kWarm;
        i.raycastTarget = false;
    });
    for (float edge : {0.0f, 1.0f})
        rectOn(ribbon, "Thread", Spot::band(edge, 0.0f, 6.0f)).with<UiImage>([](UiImage& i) {
            i.color = kGold;
            i.raycastTarget = false;
        });
    label(ribbon, "StrapLine", Spot::fill(), "RING  WARS  CHAMPIONSHIP",
          {kSmallFont + 4, kInk, UiText::Alignment::MiddleCenter, false});
    // Three ropes behind the letters, as the ring's.
    for (int i = 0; i < 3; ++i)
        rectOn(root, "Rope", Spot::at({0.5f, 1.0f}, {0.0f, -50.0f - 42.0f * i}, {w, 10.0f}))
            .with<UiImage>([&](UiImage& img) {
                img.color = i == 1 ? Vec4(0.9f, 0.9f, 0.95f, 0.85f) : Vec4(0.8f, 0.1f, 0.1f, 0.85f);
                img.raycastTarget = false;
            });
    // Added last to draw over the ropes. Its box spans 10 to 180 below the top, and the ropes'
    // centres lie at 50, 92 and 134.
    label(root, "Name", Spot::at({0.5f, 1.0f}, {0.0f, -95.0f}, {w, 170.0f}), "TURNBUCKLE",
          {kTitleFont, kGold, UiText::Alignment::MiddleCenter, true});
    return root.entity();
}

}  // namespace tb::content::ui
