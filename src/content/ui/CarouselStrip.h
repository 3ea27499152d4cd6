#pragma once
// A horizontal strip of cards that scrolls: by dragging the strip (or any card on it), by its
// arrow buttons ("ScrollLeft", "ScrollRight": one card a press) or through its scroll bar, whose
// value (0 at the first card, 1 at the last) is the strip's position. The selection screens put
// their wrestler and level buttons on it; only cards wholly inside the strip's window show.
#include <functional>
#include <string>
#include <vector>

#include "content/ui/Layout.h"
#include "content/ui/Theme.h"
#include "platform/scene/Component.h"
#include "platform/ui/UiPointerHandler.h"

namespace tb {
class UiScrollbar;
}

namespace tb::content::ui {

class CarouselStrip : public Component, public UiPointerHandler {
  public:
    Entity* content = nullptr;  // the cards' parent, moved along the strip
    UiScrollbar* scrollbar = nullptr;
    std::vector<Entity*> cards;
    float cardWidthRef = 300.0f;
    float gapRef = 30.0f;
    // The first and last cards can come to rest in the window's middle, not only at its edges.
    bool centreEnds = false;
    // The scroll value that shows the strip's far end; the bar's values beyond it hold there.
    float valueAtEnd = 1.0f;

    // How far the strip can move, in reference units: nothing when every card fits.
    float travelRef() const;
    void scrollBy(float refUnits);
    void ScrollLeft();
    void ScrollRight();

    void onDrag(const UiPointerEvent& e) override;
    void LateUpdate() override;

    TB_OPS(Component, CarouselStrip, t.add("ScrollLeft", &Self::ScrollLeft);
           t.add("ScrollRight", &Self::ScrollRight);)

  private:
    float windowRef() const;
    void place();
};

inline constexpr float kCarouselArrowRef = 140.0f;

// The width of a strip whose window shows exactly `shown` cards whole at either end of its
// travel, so no card there reaches under the arrows.
constexpr float carouselWidthFor(int shown, float cardWidthRef, float gapRef) {
    return static_cast<float>(shown) * (cardWidthRef + gapRef) - gapRef +
           2.0f * (kCarouselArrowRef + kGapRef);
}

struct CarouselSpec {
    std::string name;
    Spot at;  // the strip's window, arrows included
    int cards = 0;
    Vec2 cardSize{300.0f, 400.0f};
    float gapRef = 30.0f;
    std::string cardName = "Card";  // cards are named this and their number, from 1
    bool centreEnds = false;
    float valueAtEnd = 1.0f;
    // Fills card `index`: its builder is the card's face.
    std::function<void(EntityBuilder card, int index)> fill;
};

CarouselStrip& carouselStrip(EntityBuilder parent, const CarouselSpec& made);

}  // namespace tb::content::ui
