/*
 * Lays out a coin and a figure on a card, with sizes and margins taken from the height, and
 * returns the figure's label still empty.
 */
#include "content/ui/CoinCounter.h"

#include "content/ui/Icon.h"
#include "content/ui/Label.h"
#include "content/ui/Panel.h"

namespace tb::content::ui {

UiText& coinCounter(EntityBuilder parent, const Spot& at) {
    auto face = card(parent, "CoinCounter", at, Vec4(0.04f, 0.04f, 0.08f, 0.88f), kGoldDeep);
    const float h = at.size.y;
    const float coin = h * 0.78f;
    icon(face, Icon::Coin, Spot::at({0.0f, 0.5f}, {h * 0.1f + coin * 0.5f, 0.0f}, Vec2(coin)),
         kGold);
    Spot figure = Spot::fill();
    figure.pos = Vec2(coin * 0.5f + h * 0.15f, 0.0f);
    // At height 110 the coin ends at 96.8 and the figure starts at 129.8, stopping 11 short of the
    // right edge.
    figure.size = Vec2(-coin - h * 0.5f, 0.0f);
    return label(face, "Coins", figure, "",
                 {kButtonFont, kGold, UiText::Alignment::MiddleLeft, true});
}

}  // namespace tb::content::ui
