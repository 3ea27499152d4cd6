#include "content/fight/HudTopRow.h"

#include <optional>

#include "content/fight/FightHud.h"
#include "content/fight/HudLayout.h"
#include "content/fight/HudPortraits.h"
#include "content/ui/Button.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiSlider.h"

namespace tb::content::fight {

namespace {
constexpr int kBarNameFontPx = 26;
// Opaque, so the white "II" reads the same over any part of the ring.
constexpr Vec4 kPauseTint{0.08f, 0.1f, 0.16f, 1.0f};

// A bar is its trough; with a fill colour it shows its value itself, cut from the side the
// bar empties towards (the health bars leave that to the fight manager's own fill image).
UiSlider& sliderBar(EntityBuilder parent, std::string name, const Spot& at, UiDirection dir,
                    Vec4 trough, std::optional<Vec4> fillColour = std::nullopt) {
    auto e = ui::rectOn(parent, std::move(name), at);
    e.with<UiImage>([&](UiImage& i) {
        i.sprite = "BarTrough";
        i.color = trough;
        i.raycastTarget = false;
    });
    UiImage* fill = nullptr;
    if (fillColour) {
        auto f = ui::rectOn(e, "Fill", Spot::fill());
        fill = &f.add<UiImage>([&](UiImage& i) {
            i.sprite = "BarFill";
            i.color = *fillColour;
            i.fillMethod = UiImage::FillMethod::Horizontal;
            i.fillOrigin = dir == UiDirection::RightToLeft ? 1 : 0;
            i.raycastTarget = false;
        });
    }
    return e.add<UiSlider>([&](UiSlider& s) {
        s.interactable = false;
        s.direction = dir;
        s.maxValue = 100.0f;
        s.fill = fill;
        s.setValue(100.0f);
    });
}

void buildSideBars(EntityBuilder game, bool enemy, FightHud& hud) {
    const std::string side = enemy ? "Enemy" : "Player";
    const UiDirection drains = enemy ? UiDirection::RightToLeft : UiDirection::LeftToRight;
    // Health: a dark red trough under the bright fill, so lost health reads at once.
    const Vec4 red(0.3f, 0.04f, 0.04f, 0.9f), brown(0.25f, 0.2f, 0.05f, 0.9f),
        yellow(0.95f, 0.8f, 0.1f, 1.0f);
    const Spot health = acrossHalf(enemy, kBarInsetRef, kBarRowBelowTopRef, 40.0f);
    UiSlider& healthBar = sliderBar(game, side + "HealthBar", health, drains, red);
    UiSlider& staminaBar = sliderBar(
        game, side + "StaminaBar",
        acrossHalf(enemy, kBarInsetRef, kBarRowBelowTopRef + 45.0f, 20.0f), drains, brown, yellow);
    UiImage& healthFill =
        ui::rectOn(game, side + "HealthFill", health).add<UiImage>([&](UiImage& i) {
            i.sprite = "HealthFill";
            i.color = Vec4(0.92f, 0.12f, 0.08f, 1.0f);
            i.fillMethod = UiImage::FillMethod::Horizontal;
            i.fillOrigin = enemy ? 1 : 0;
            i.raycastTarget = false;
        });
    UiText& spaced = edgedWord(game, side + "Name",
                               acrossHalf(enemy, kBarInsetRef, kBarRowBelowTopRef + 90.0f, 50.0f));
    // The plain name rides inside the health bar, at its outer end; the bar is its plate.
    UiText& plain =
        ui::label(game, side + "NamePlain",
                  acrossHalf(enemy, kBarInsetRef + 15.0f, kBarRowBelowTopRef, 40.0f), {},
                  {kBarNameFontPx, ui::kInk,
                   enemy ? UiText::Alignment::MiddleRight : UiText::Alignment::MiddleLeft, false});
    if (enemy) {
        hud.enemyHealthBar = &healthBar;
        hud.enemyStaminaBar = &staminaBar;
        hud.enemyHealthFill = &healthFill;
        hud.enemyName = &spaced;
        hud.enemyName2 = &plain;
    } else {
        hud.playerHealthBar = &healthBar;
        hud.playerStaminaBar = &staminaBar;
        hud.playerHealthFill = &healthFill;
        hud.playerName = &spaced;
        hud.playerName2 = &plain;
    }
}
}  // namespace

void buildTopRow(EntityBuilder game, Entity& hudTarget, FightHud& hud) {
    buildSideBars(game, false, hud);
    buildSideBars(game, true, hud);
    hud.clock =
        &edgedWord(game, "Clock", fromTopMiddle(kBarRowBelowTopRef, {200.0f, 80.0f}), "0:00");
    buildPortraits(game, hud);
    // Top middle, clear of the clock above it, on every screen shape.
    hud.pauseButton =
        &ui::button(game,
                    {.name = "PauseButton",
                     .at = Spot::at(Vec2(0.5f, 1.0f), {0.0f, -200.0f}, Vec2(kPauseControlRef)),
                     .target = &hudTarget,
                     .op = "onPause",
                     .text = "II",
                     .tint = kPauseTint,
                     .fontPx = kControlFontPx,
                     .captionShadow = false})
             .entity();
}

}  // namespace tb::content::fight
