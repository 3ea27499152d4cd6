/*
 * Builds one gauge per side with a single helper, mirrored by the enemy flag, and leaves the
 * results in FightHud. Each gauge is a holder carrying ComboMeterBar, with a bar under it that
 * owns the trough, fill, notches and caption. The component is given pointers to the fill and the
 * bar, so the visible part can go away while the holder stays.
 */
#include "content/fight/HudComboMeters.h"

#include "content/fight/FightHud.h"
#include "content/fight/HudLayout.h"
#include "fight/combat/ComboMeterBar.h"
#include "platform/ui/UiImage.h"

namespace tb::content::fight {

namespace {
constexpr Vec4 kMeterTrough{0.12f, 0.04f, 0.16f, 0.85f};
constexpr Vec4 kMeterFill{0.72f, 0.3f, 0.95f, 1.0f};
constexpr Vec4 kMeterNotch{0.05f, 0.02f, 0.08f, 0.9f};
constexpr float kMeterInsetRef = 220.0f;  // from the screen's edge and from its middle
constexpr int kMeterSegments = 8;
constexpr int kMeterCaptionFontPx = 28;

// On a canvas 1920 units wide a half is 960, so the 220 inset on both ends leaves a meter 520
// wide.
ComboMeterBar& comboMeter(EntityBuilder parent, const std::string& side, bool enemy) {
    // The holder keeps listening while the opponent's meter is away.
    auto holder = ui::rectOn(parent, side + "ComboMeter",
                             acrossHalf(enemy, kMeterInsetRef, kMeterBelowTopRef, kMeterHeightRef));
    auto bar = ui::rectOn(holder, "Bar", Spot::fill());
    bar.with<UiImage>([](UiImage& i) {
        i.sprite = "ComboMeterTrough";
        i.color = kMeterTrough;
        i.raycastTarget = false;
    });
    UiImage& fill = ui::rectOn(bar, "Fill", Spot::fill()).add<UiImage>([&](UiImage& i) {
        i.sprite = "ComboMeterFill";
        i.color = kMeterFill;
        i.fillMethod = UiImage::FillMethod::Horizontal;
        i.fillOrigin = enemy ? 1 : 0;  // kept at the outer end, as the health bars
        i.raycastTarget = false;
    });
    // Starting at 1 leaves both ends uncut: seven notches, at 1/8 to 7/8 of the width, make eight
    // segments. They come after the fill so that they draw over it.
    for (int n = 1; n < kMeterSegments; ++n) {
        const Vec2 at(static_cast<float>(n) / kMeterSegments, 0.5f);
        ui::rectOn(bar, "Notch", Spot::at(at, Vec2(0.0f), {4.0f, kMeterHeightRef}))
            .with<UiImage>([](UiImage& i) {
                i.color = kMeterNotch;
                i.raycastTarget = false;
            });
    }
    // The word stands outside the bar: 62 is half its 116 width plus a gap of 4. It ends 120 into
    // the 220 inset, 100 short of the screen's middle.
    const Vec2 innerEnd(enemy ? 0.0f : 1.0f, 0.5f);
    UiText& word = edgedWord(bar, "Caption",
                             Spot::at(innerEnd, {enemy ? -62.0f : 62.0f, 0.0f}, {116.0f, 34.0f}),
                             "COMBO", kMeterCaptionFontPx);
    word.color = kMeterFill;
    return holder.add<ComboMeterBar>([&](ComboMeterBar& m) {
        m.fighterTag = side;
        m.fill = &fill;
        m.bar = &bar.entity();
        m.hideWhenEmptied = enemy;
    });
}
}  // namespace

void buildComboMeters(EntityBuilder game, FightHud& hud) {
    hud.playerComboMeter = &comboMeter(game, "Player", false);
    hud.enemyComboMeter = &comboMeter(game, "Enemy", true);
    // Must follow the line above, which creates the component and sets its bar.
    hud.enemyComboMeterBar = hud.enemyComboMeter->bar;
}

}  // namespace tb::content::fight
