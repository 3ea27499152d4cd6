/*
 * Keeps the strip's position in one place, the scroll bar's value, and derives the cards' offset
 * and visibility from it. Arrows and drags change that value through scrollBy, and place() turns
 * it into a layout, both at once and again in each LateUpdate, which also picks up moves of the
 * bar itself. carouselStrip builds the window, cards, bar and arrows and links them to the
 * component.
 */
#include "content/ui/CarouselStrip.h"

#include <algorithm>

#include "content/ui/Button.h"
#include "content/ui/CarouselGrip.h"
#include "content/ui/Panel.h"
#include "platform/input/Input.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Entity.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiScrollbar.h"

namespace tb::content::ui {

namespace {
constexpr float kArrowRef = kCarouselArrowRef;
constexpr float kScrollbarRef = 16.0f;
}  // namespace

// Measured from the current screen size on each call, so a resized window is picked up without any
// stored width.
float CarouselStrip::windowRef() const {
    const Vec2 screen = engine().module<Input>().screenSize();
    const UiLayout l = UiRect::layoutOf(entity(), screen);
    return l.local.size().x;
}

// Ten cards of 300 with gaps of 30 are 3270 long, so a 960 window leaves 2310 to travel. With
// centreEnds the travel is nine steps of 330, 2970, whatever the window's width.
float CarouselStrip::travelRef() const {
    const float n = static_cast<float>(cards.size());
    if (centreEnds) return std::max(0.0f, n - 1.0f) * (cardWidthRef + gapRef);
    const float length = n * cardWidthRef + std::max(0.0f, n - 1.0f) * gapRef;
    return std::max(0.0f, length - windowRef());
}

void CarouselStrip::scrollBy(float refUnits) {
    const float travel = travelRef();
    // When all cards fit there is no travel, and dividing by it below would fail.
    if (!scrollbar || travel <= 0.0f) return;
    const float end = std::max(valueAtEnd, 1e-6f);
    // Converts a distance to a share of the bar's range: 330 of 2310 moves the value by 1/7 when
    // valueAtEnd is 1, and by half that when it is 0.5.
    scrollbar->setValue(std::clamp(scrollbar->value() + refUnits / travel * end, 0.0f, end));
    place();  // at once, so what looks at the cards later in this frame sees them moved
}

void CarouselStrip::ScrollLeft() {
    scrollBy(-(cardWidthRef + gapRef));
}

void CarouselStrip::ScrollRight() {
    scrollBy(cardWidthRef + gapRef);
}

void CarouselStrip::onDrag(const UiPointerEvent& e) {
    // Content follows the finger: dragging left brings later cards in.
    if (e.canvasScale > 0.0f) scrollBy(-e.delta.x / e.canvasScale);
}

void CarouselStrip::LateUpdate() {
    place();
}

void CarouselStrip::place() {
    if (!content) return;
    const float window = windowRef();
    const float end = std::max(valueAtEnd, 1e-6f);
    // Values past valueAtEnd are clamped to 1, so the strip rests at its far end.
    const float along = std::clamp((scrollbar ? scrollbar->value() : 0.0f) / end, 0.0f, 1.0f);
    // With centreEnds a 300 card in a 960 window starts at 330, which puts the first card in the
    // middle. At full travel the last card lands on the same spot.
    const float start = centreEnds ? (window - cardWidthRef) * 0.5f : 0.0f;
    const float offset = start - along * travelRef();
    if (UiRect* r = content->get<UiRect>()) r->anchoredPosition.x = offset;
    for (std::size_t i = 0; i < cards.size(); ++i) {
        const float left = offset + static_cast<float>(i) * (cardWidthRef + gapRef);
        // A card that would stick out of the window hides, so none ever lies under an arrow.
        constexpr float kSlackRef = 0.5f;
        // The half unit of slack keeps a card that rests exactly on the window's edge from being
        // hidden by rounding.
        const bool inside = left >= -kSlackRef && left + cardWidthRef <= window + kSlackRef;
        if (cards[i]->activeSelf() != inside) cards[i]->SetActive(inside);
    }
}

CarouselStrip& carouselStrip(EntityBuilder parent, const CarouselSpec& s) {
    auto root = rectOn(parent, s.name, s.at);
    // The window between the arrows takes drags on its bare parts.
    Spot windowSpot = Spot::fill(Vec2(2.0f * (kArrowRef + kGapRef), 0.0f));
    auto window = rectOn(root, "Window", windowSpot);
    window.with<UiImage>([](UiImage& i) { i.color = Vec4(0.0f, 0.0f, 0.0f, 0.25f); });
    auto content =
        rectOn(window, "Cards",
               {Vec2(0.0f, 0.0f), Vec2(0.0f, 1.0f), Vec2(0.0f), Vec2(0.0f), Vec2(0.0f, 0.5f)});
    CarouselStrip& strip = window.add<CarouselStrip>([&](CarouselStrip& c) {
        c.content = &content.entity();
        c.cardWidthRef = s.cardSize.x;
        c.gapRef = s.gapRef;
        c.centreEnds = s.centreEnds;
        c.valueAtEnd = s.valueAtEnd;
    });
    for (int i = 0; i < s.cards; ++i) {
        // Cards are placed by their centres, hence the extra half width. The step must match the
        // one in place(), which works out each card's left edge from its index.
        const float x = static_cast<float>(i) * (s.cardSize.x + s.gapRef) + s.cardSize.x * 0.5f;
        auto c = rectOn(content, s.cardName + std::to_string(i + 1),
                        Spot::at({0.0f, 0.5f}, {x, 0.0f}, s.cardSize));
        c.with<CarouselGrip>([&](CarouselGrip& g) { g.strip = strip.refAs<CarouselStrip>(); });
        if (s.fill) s.fill(c, i);
        // Cards go in from left to right, because place() takes the index as the position.
        strip.cards.push_back(&c.entity());
    }
    auto sb = rectOn(root, "Scrollbar", Spot::band(0.0f, -kScrollbarRef, kScrollbarRef));
    sb.with<UiImage>([](UiImage& i) { i.color = Vec4(1.0f, 1.0f, 1.0f, 0.15f); });
    strip.scrollbar = &sb.add<UiScrollbar>();
    // The arrows call the window's entity, where the strip component sits, though they are
    // children of the root.
    Entity& self = window.entity();
    button(root, {.name = "ArrowLeft",
                  .at = Spot::at({0.0f, 0.5f}, {kArrowRef * 0.5f, 0.0f}, Vec2(kArrowRef)),
                  .target = &self,
                  .op = "ScrollLeft",
                  .icon = Icon::ArrowLeft,
                  .iconPlace = IconPlace::Only});
    button(root, {.name = "ArrowRight",
                  .at = Spot::at({1.0f, 0.5f}, {-kArrowRef * 0.5f, 0.0f}, Vec2(kArrowRef)),
                  .target = &self,
                  .op = "ScrollRight",
                  .icon = Icon::ArrowRight,
                  .iconPlace = IconPlace::Only});
    return strip;
}

}  // namespace tb::content::ui
