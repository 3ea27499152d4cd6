/*
 * Builds the count as an empty edged word, then recolours it and keeps it in FightHud for the code
 * that writes the digits.
 */
#include "content/fight/HudPinCount.h"

#include "content/fight/FightHud.h"
#include "content/fight/HudLayout.h"
#include "platform/ui/UiRect.h"

namespace tb::content::fight {

namespace {
constexpr int kPinFontPx = 200;
constexpr Vec4 kCountGold{1.0f, 0.82f, 0.2f, 1.0f};
// Its box is the digits' own height.
constexpr Vec2 kPinSizeRef{400.0f, 200.0f};
constexpr Vec2 kPinFromMiddleRef{360.0f, 140.0f};
// On the shortest layout, 915 high, the meter's lower edge is 457.5 - 202 - 11 = 244.5 above the
// middle and the count's top is 140 + 100 = 240. Only 4.5 is spare, so check this when moving
// either.
static_assert(0.5f * kMinLayoutRef.y - kMeterBelowTopRef - 0.5f * kMeterHeightRef >=
              kPinFromMiddleRef.y + 0.5f * kPinSizeRef.y);
}  // namespace

void buildPinCount(EntityBuilder canvas, FightHud& hud) {
    hud.pinCounter = &edgedWord(canvas, "PinCounter", Spot::centre(kPinFromMiddleRef, kPinSizeRef),
                                {}, kPinFontPx);
    hud.pinCounter->entity().get<UiRect>()->insideSafeArea = true;
    hud.pinCounter->color = kCountGold;
}

}  // namespace tb::content::fight
