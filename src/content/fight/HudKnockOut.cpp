/*
 * Builds a dark band with the gold word on it, then a KnockOutHud that holds both along with the
 * touch controls. The touch controls' pointer is copied from FightHud here, so it has to be set
 * before this runs.
 */
#include "content/fight/HudKnockOut.h"

#include "content/fight/FightHud.h"
#include "content/fight/HudLayout.h"
#include "fight/combat/KnockOutHud.h"
#include "platform/ui/UiImage.h"

namespace tb::content::fight {

namespace {
constexpr int kKnockOutFontPx = 230;
constexpr float kKnockOutBandRef = 300.0f;
constexpr float kAboveMiddleRef = 120.0f;  // above the fighters' heads in the close view
constexpr Vec4 kKnockOutGold{1.0f, 0.78f, 0.12f, 1.0f};
}  // namespace

void buildKnockOutBanner(EntityBuilder canvas, FightHud& hud) {
    // Centred 120 above the middle and 300 high, the band runs from 30 below the middle to 270
    // above it.
    auto banner =
        ui::rectOn(canvas, "KnockOutBanner", Spot::band(0.5f, kAboveMiddleRef, kKnockOutBandRef));
    UiImage& band = banner.add<UiImage>([](UiImage& i) {
        i.color = Vec4(0.0f, 0.0f, 0.0f, 0.6f);
        i.raycastTarget = false;
    });
    UiText& text = edgedWord(banner, "KnockOutText", Spot::fill(), "K.O.", kKnockOutFontPx);
    text.color = kKnockOutGold;
    hud.knockOutBanner = &banner.entity();
    // The component sits on the canvas and not on the banner, so it does not depend on the banner
    // being active.
    hud.knockOut = &canvas.add<KnockOutHud>([&](KnockOutHud& k) {
        k.banner = &text;
        k.band = &band;
        k.bannerRoot = hud.knockOutBanner;
        k.controls = hud.mobileControls;
    });
}

}  // namespace tb::content::fight
