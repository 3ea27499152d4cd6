#include "FightHud.h"

#include <algorithm>
#include <optional>
#include <tuple>

#include "PanelSettledCalls.h"
#include "PortraitCard.h"
#include "WrestlerBuilder.h"
#include "fight/combat/ComboMeterBar.h"
#include "fight/combat/KnockOutHud.h"
#include "fight/combat/UI.h"
#include "fight/freefight/LeftAndroidController.h"
#include "menus/LevelSelection.h"
#include "platform/audio/AudioSource.h"
#include "platform/ui/UiBinding.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiCanvas.h"
#include "platform/ui/UiEventTrigger.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiSlider.h"
#include "platform/ui/UiText.h"

namespace tb::content {

namespace {
constexpr float kRefWidthPx = 1920.0f;
constexpr float kRefHeightPx = 1080.0f;
constexpr float kStickReachRef = 110.0f;  // knob travel from the press point
constexpr int kLabelFontPx = 36;
constexpr int kBarNameFontPx = 26;
constexpr int kButtonFontPx = 42;
constexpr int kTitleFontPx = 110;
constexpr int kPinFontPx = 200;
// Panel buttons: see-through, so the fight shows behind them, dark enough for white words.
constexpr Vec4 kButtonTint{0.08f, 0.1f, 0.16f, 0.72f};
// The fight's controls; the gap keeps a thumb on one control from brushing the next.
constexpr float kStrikeControlRef = 190.0f;
constexpr float kComboControlRef = 170.0f;
constexpr float kPauseControlRef = 170.0f;
constexpr float kControlGapRef = 30.0f;
constexpr float kSmallestControlRef =
    std::min({kStrikeControlRef, kComboControlRef, kPauseControlRef});
// The smallest thing a thumb can hit is 48 dp: the canvas never shows a reference unit smaller
// than keeps the smallest control at that size, however small or dense the screen.
constexpr float kMinTouchDp = 48.0f;
constexpr float kMinDpPerRef = kMinTouchDp / kSmallestControlRef;
// The bottom row from edge to edge: the stick's zone, a gap, then punch, block and dodge side by
// side with their gaps and the corner's margin.
constexpr Vec2 kStickZoneRef{640.0f, 600.0f};
constexpr float kControlEdgeRef = 24.0f;
constexpr float kStrikeRowRef = 3.0f * kStrikeControlRef + 2.0f * kControlGapRef + kControlEdgeRef;
// The top row, hanging from the top edge.
constexpr float kBarInsetRef = 160.0f;  // from the screen's edge and from its middle
constexpr float kBarRowBelowTopRef = 70.0f;
constexpr float kPortraitFromSideRef = 90.0f;
constexpr float kPartnerBelowTopRef = 220.0f;
constexpr float kPortraitRef = 130.0f;
// The canvas keeps room for that row on the narrowest (upright) screen, and room under the
// partner's portrait at the top corner for the stick's zone on the shortest one.
constexpr float kPartnerPortraitBottomRef = kPartnerBelowTopRef + 0.5f * kPortraitRef;
constexpr Vec2 kMinLayoutRef{kStickZoneRef.x + kControlGapRef + kStrikeRowRef,
                             kPartnerPortraitBottomRef + kControlGapRef + kStickZoneRef.y};
// Control plates are opaque: white words on them read the same over any part of the ring.
constexpr Vec4 kPauseTint{0.08f, 0.1f, 0.16f, 1.0f};
constexpr Vec4 kPunchTint{0.75f, 0.12f, 0.1f, 1.0f};
constexpr Vec4 kKickTint{0.72f, 0.32f, 0.02f, 1.0f};
constexpr Vec4 kBlockTint{0.1f, 0.3f, 0.75f, 1.0f};
constexpr Vec4 kDodgeTint{0.08f, 0.45f, 0.22f, 1.0f};
constexpr Vec4 kComboTint{0.55f, 0.1f, 0.6f, 1.0f};
constexpr Vec4 kPanelShade{0.0f, 0.0f, 0.0f, 0.6f};
constexpr Vec4 kGoTint{0.1f, 0.5f, 0.2f, 0.9f};  // the panel's main choice
// Words with no plate of their own (names, clock, banners, the count) are edged in black, so
// they read over the bright crowd and the white ropes alike.
constexpr Vec4 kWordEdge{0.0f, 0.0f, 0.0f, 0.9f};

// Where a widget sits on its parent: the anchors (fractions of the parent, 0,0 bottom left,
// 1,1 top right), its centre's offset from them and the size added to their span, all in
// reference units. Coinciding anchors make `size` the size itself.
struct Spot {
    Vec2 anchorMin{0.0f};
    Vec2 anchorMax{0.0f};
    Vec2 pos{0.0f};
    Vec2 size{0.0f};
};

EntityBuilder rectOn(EntityBuilder parent, std::string name, const Spot& at) {
    auto e = parent.child(std::move(name));
    e.with<UiRect>([&](UiRect& r) {
        r.anchorMin = at.anchorMin;
        r.anchorMax = at.anchorMax;
        r.anchoredPosition = at.pos;
        r.sizeDelta = at.size;
    });
    return e;
}

// A rectangle of `size` reference pixels whose centre sits at `pos` from the parent's point
// `anchor`.
EntityBuilder rectFrom(EntityBuilder parent, std::string name, Vec2 anchor, Vec2 pos, Vec2 size) {
    return rectOn(parent, std::move(name), {anchor, anchor, pos, size});
}

EntityBuilder rectAt(EntityBuilder parent, std::string name, Vec2 pos, Vec2 size) {
    return rectFrom(parent, std::move(name), Vec2(0.0f), pos, size);
}

// A rectangle that covers its parent: roots, panels, a bar's fill.
EntityBuilder fillParent(EntityBuilder parent, std::string name) {
    return rectOn(parent, std::move(name), {Vec2(0.0f), Vec2(1.0f), Vec2(0.0f), Vec2(0.0f)});
}

// The top row hangs from the top edge, so a wider screen (19.5:9) keeps it on the screen and a
// squarer one (4:3) keeps it whole. Each side's bars and names stretch over that side's half,
// an inset from the screen's edge and from its middle, so the clock between them keeps its room
// on every width; the portraits hold to the top corners.
Spot acrossHalf(bool right, float insetRef, float belowTopRef, float heightRef) {
    return {Vec2(right ? 0.5f : 0.0f, 1.0f), Vec2(right ? 1.0f : 0.5f, 1.0f),
            Vec2(0.0f, -belowTopRef), Vec2(-2.0f * insetRef, heightRef)};
}

Spot fromTopCorner(bool right, float fromSideRef, float belowTopRef, Vec2 size) {
    const Vec2 corner(right ? 1.0f : 0.0f, 1.0f);
    return {corner, corner, Vec2(right ? -fromSideRef : fromSideRef, -belowTopRef), size};
}

Spot fromTopMiddle(float belowTopRef, Vec2 size) {
    return {Vec2(0.5f, 1.0f), Vec2(0.5f, 1.0f), Vec2(0.0f, -belowTopRef), size};
}

UiText& label(EntityBuilder parent, std::string name, const Spot& at, std::string text = {}) {
    auto e = rectOn(parent, std::move(name), at);
    return e.add<UiText>([&](UiText& t) {
        t.text = std::move(text);
        t.fontSize = kLabelFontPx;
        t.alignment = UiText::Alignment::MiddleCenter;
        t.color = Vec4(1.0f);
        t.outline = kWordEdge;
    });
}

UiText& label(EntityBuilder parent, std::string name, Vec2 pos, Vec2 size, std::string text = {}) {
    return label(parent, std::move(name), {Vec2(0.0f), Vec2(0.0f), pos, size}, std::move(text));
}

// A bar is its trough; with a fill colour it shows its value itself, cut from the side the
// bar empties towards (the health bars leave that to the fight manager's own fill image).
UiSlider& bar(EntityBuilder parent, std::string name, const Spot& at, UiDirection dir, Vec4 trough,
              std::optional<Vec4> fillColour = std::nullopt) {
    auto e = rectOn(parent, std::move(name), at);
    e.with<UiImage>([&](UiImage& i) {
        i.sprite = "BarTrough";
        i.color = trough;
        i.raycastTarget = false;
    });
    UiImage* fill = nullptr;
    if (fillColour) {
        auto f = fillParent(e, "Fill");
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

// A word across a control; it never takes the pointer from the control beneath.
void caption(EntityBuilder parent, Vec2 size, std::string text, int fontPx) {
    auto e = rectAt(parent, "Caption", size * 0.5f, size);
    e.with<UiText>([&](UiText& t) {
        t.text = std::move(text);
        t.fontSize = fontPx;
        t.alignment = UiText::Alignment::MiddleCenter;
        t.color = Vec4(1.0f);
        t.raycastTarget = false;
    });
}

Entity& button(EntityBuilder parent, std::string name, Vec2 pos, Vec2 size, Entity& target,
               std::string op, OpArg arg = {}, std::string text = {}, Vec4 tint = kButtonTint,
               Vec2 anchor = Vec2(0.0f)) {
    auto e = rectFrom(parent, name, anchor, pos, size);
    e.with<UiImage>([&](UiImage& i) {
        i.sprite = name;
        i.color = tint;
    });
    if (!text.empty()) caption(e, size, std::move(text), kButtonFontPx);
    e.with<UiButton>([&](UiButton& bt) {
        bt.onClick.push_back(UiBinding::to(target, std::move(op), std::move(arg)));
    });
    return e.entity();
}

// Dims the fight behind a panel; pointers still reach the panel's buttons only.
void shade(EntityBuilder panel) {
    panel.with<UiImage>([](UiImage& i) {
        i.color = kPanelShade;
        i.raycastTarget = false;
    });
}

// Pressed: the action starts; released: it ends. `pos` is from the bottom-right corner, where
// the right thumb rests on any screen shape.
Entity& holdControl(EntityBuilder parent, std::string name, Vec2 pos, Entity& settings,
                    const std::string& op, std::string text, Vec4 tint) {
    const Vec2 size(kStrikeControlRef);
    auto e = rectFrom(parent, name, Vec2(1.0f, 0.0f), pos, size);
    e.with<UiImage>([&](UiImage& i) {
        i.sprite = name;
        i.color = tint;
    });
    caption(e, size, std::move(text), kButtonFontPx);
    e.with<UiEventTrigger>([&](UiEventTrigger& t) {
        t.pointerDown.calls.push_back(UiBinding::to(settings, op, OpArg::ofInt(1)));
        t.pointerUp.calls.push_back(UiBinding::to(settings, op, OpArg::ofInt(0)));
    });
    return e.entity();
}
// The combo meters hang from the top edge, under each side's health and stamina and as wide
// as the health bar less a margin: thinner than it, purple like the combo control and cut into
// segments, so they read as the combo's own gauge and not as a second health bar. The word
// sits at the meter's inner end, clear of the partner's portrait under the outer corner.
constexpr Vec4 kMeterTrough{0.12f, 0.04f, 0.16f, 0.85f};
constexpr Vec4 kMeterFill{0.72f, 0.3f, 0.95f, 1.0f};
constexpr Vec4 kMeterNotch{0.05f, 0.02f, 0.08f, 0.9f};
constexpr float kMeterInsetRef = 220.0f;     // from the screen's edge and from its middle
constexpr float kMeterBelowTopRef = 202.0f;  // to the centre, clear of the spaced name above
constexpr float kMeterHeightRef = 22.0f;
constexpr int kMeterSegments = 8;
constexpr int kMeterCaptionFontPx = 28;

ComboMeterBar& comboMeter(EntityBuilder parent, const std::string& side, bool enemy) {
    // The holder keeps listening while the opponent's meter is away.
    auto holder = rectOn(parent, side + "ComboMeter",
                         acrossHalf(enemy, kMeterInsetRef, kMeterBelowTopRef, kMeterHeightRef));
    auto bar = fillParent(holder, "Bar");
    bar.with<UiImage>([](UiImage& i) {
        i.sprite = "ComboMeterTrough";
        i.color = kMeterTrough;
        i.raycastTarget = false;
    });
    auto f = fillParent(bar, "Fill");
    UiImage& fill = f.add<UiImage>([&](UiImage& i) {
        i.sprite = "ComboMeterFill";
        i.color = kMeterFill;
        i.fillMethod = UiImage::FillMethod::Horizontal;
        i.fillOrigin = enemy ? 1 : 0;  // kept at the outer end, as the health bars
        i.raycastTarget = false;
    });
    for (int n = 1; n < kMeterSegments; ++n) {
        const Vec2 at(static_cast<float>(n) / kMeterSegments, 0.5f);
        rectOn(bar, "Notch", {at, at, Vec2(0.0f), {4.0f, kMeterHeightRef}})
            .with<UiImage>([](UiImage& i) {
                i.color = kMeterNotch;
                i.raycastTarget = false;
            });
    }
    const Vec2 innerEnd(enemy ? 0.0f : 1.0f, 0.5f);
    UiText& word =
        label(bar, "Caption", {innerEnd, innerEnd, {enemy ? -62.0f : 62.0f, 0.0f}, {116.0f, 34.0f}},
              "COMBO");
    word.fontSize = kMeterCaptionFontPx;
    word.color = kMeterFill;
    word.raycastTarget = false;
    return holder.add<ComboMeterBar>([&](ComboMeterBar& m) {
        m.fighterTag = side;
        m.fill = &fill;
        m.bar = &bar.entity();
        m.hideWhenEmptied = enemy;
    });
}

void buildComboMeters(EntityBuilder game, FightHud& hud) {
    hud.playerComboMeter = &comboMeter(game, "Player", false);
    hud.enemyComboMeter = &comboMeter(game, "Enemy", true);
    hud.enemyComboMeterBar = hud.enemyComboMeter->bar;
}

// "K.O." across the middle of the screen, centred on the canvas so it stays whole on any
// aspect; hidden until the knock-out. The controls it fades are the touch controls.
constexpr int kKnockOutFontPx = 230;
constexpr float kKnockOutBandPx = 300.0f;

void buildKnockOutBanner(EntityBuilder canvas, FightHud& hud) {
    auto banner = canvas.child("KnockOutBanner");
    banner.with<UiRect>([](UiRect& r) {
        r.anchorMin = Vec2(0.0f, 0.5f);
        r.anchorMax = Vec2(1.0f, 0.5f);
        r.anchoredPosition = Vec2(0.0f, 120.0f);  // above the fighters' heads in the close view
        r.sizeDelta = Vec2(0.0f, kKnockOutBandPx);
    });
    UiImage& band = banner.add<UiImage>([](UiImage& i) {
        i.color = Vec4(0.0f, 0.0f, 0.0f, 0.6f);
        i.raycastTarget = false;
    });
    auto word = fillParent(banner, "KnockOutText");
    UiText& text = word.add<UiText>([](UiText& t) {
        t.text = "K.O.";
        t.fontSize = kKnockOutFontPx;
        t.alignment = UiText::Alignment::MiddleCenter;
        t.color = Vec4(1.0f, 0.78f, 0.12f, 1.0f);
        t.outline = kWordEdge;
        t.raycastTarget = false;
    });
    hud.knockOutBanner = &banner.entity();
    hud.knockOut = &canvas.add<KnockOutHud>([&](KnockOutHud& k) {
        k.banner = &text;
        k.band = &band;
        k.bannerRoot = hud.knockOutBanner;
        k.controls = hud.mobileControls;
    });
}

// The stick appears under the left thumb anywhere on the screen's left part below the top row
// (the strike controls, drawn later, keep their own touches); at rest it waits bottom left.
void buildJoystick(EntityBuilder controls, FightHud& hud) {
    constexpr float kZoneWidthShare = 0.4f;
    constexpr float kTopRowRef = 300.0f;  // bars, names, meter and the partner's portrait
    const Vec2 rest(320.0f, 280.0f);
    auto stick = rectOn(controls, "Joystick",
                        {Vec2(0.0f), Vec2(kZoneWidthShare, 1.0f), Vec2(0.0f, -0.5f * kTopRowRef),
                         Vec2(0.0f, -kTopRowRef)});
    stick.with<UiImage>(
        [](UiImage& i) { i.color = Vec4(1.0f, 1.0f, 1.0f, 0.0f); });  // takes touches only
    Entity& stickBack = rectAt(stick, "JoystickBackground", rest, {260.0f, 260.0f}).entity();
    stickBack.add<UiImage>([](UiImage& i) {
        i.sprite = "JoystickBackground";
        i.color = Vec4(0.08f, 0.1f, 0.16f, 0.45f);
        i.raycastTarget = false;
    });
    Entity& knob = rectAt(stick, "JoystickKnob", rest, {120.0f, 120.0f}).entity();
    knob.add<UiImage>([](UiImage& i) {
        i.sprite = "JoystickKnob";
        i.color = Vec4(0.85f, 0.87f, 0.92f, 0.85f);
        i.raycastTarget = false;
    });
    Entity& backRest = rectAt(stick, "JoystickBackgroundRest", rest, {1.0f, 1.0f}).entity();
    Entity& knobRest = rectAt(stick, "JoystickKnobRest", rest, {1.0f, 1.0f}).entity();
    stick.with<UiEventTrigger>();
    stick.with<LeftAndroidController>([&](LeftAndroidController& j) {
        j.JoyStickBackground = &stickBack;
        j.JoyStick = &knob;
        j.JoyStickB = &backRest;
        j.joys = &knobRest;
        j.MaxStickDistance = kStickReachRef;
    });
    hud.joystick = &stick.entity();
}

// An arc round the bottom-right corner, every control a gap clear of the next: dodge in the
// corner, kick above it, punch and block along the bottom, combo over punch.
void buildStrikeControls(EntityBuilder controls, Entity& settings, Entity& comboManager,
                         FightHud& hud) {
    constexpr float kEdgeRef = kControlEdgeRef;
    constexpr float kPunchRiseRef = 40.0f;
    const float step = kStrikeControlRef + kControlGapRef;
    const Vec2 corner(-(kEdgeRef + 0.5f * kStrikeControlRef), kEdgeRef + 0.5f * kStrikeControlRef);
    const Vec2 punch = corner + Vec2(-step, kPunchRiseRef);
    const Vec2 combo =
        punch + Vec2(0.0f, 0.5f * (kStrikeControlRef + kComboControlRef) + kControlGapRef);
    hud.dodgeButton =
        &holdControl(controls, "DodgeButton", corner, settings, "DodgeFunc", "DODGE", kDodgeTint);
    hud.kickButton = &holdControl(controls, "KickButton", corner + Vec2(0.0f, step), settings,
                                  "KickFunc", "KICK", kKickTint);
    hud.punchButton =
        &holdControl(controls, "PunchButton", punch, settings, "PunchFunc", "PUNCH", kPunchTint);
    hud.blockButton = &holdControl(controls, "BlockButton", corner + Vec2(-2.0f * step, 0.0f),
                                   settings, "BlockFunc", "BLOCK", kBlockTint);
    // The glow that shows a combo is ready rings the button from behind, never over its word,
    // and stays inside half the gap.
    const float halo = kComboControlRef + kControlGapRef * 0.8f;
    auto fill = rectFrom(controls, "ComboFill", Vec2(1.0f, 0.0f), combo, Vec2(halo));
    fill.with<UiImage>([](UiImage& i) {
        i.sprite = "ComboFill";
        i.color = Vec4(0.95f, 0.8f, 0.2f, 0.8f);
        i.raycastTarget = false;
    });
    hud.comboFill = &fill.entity();
    hud.comboButton =
        &button(controls, "ComboButton", combo, Vec2(kComboControlRef), comboManager,
                "OnComboClick", OpArg::ofString("Player"), "COMBO", kComboTint, Vec2(1.0f, 0.0f));
}

// --- top row: each side's portraits, bars and names, the clock between them

void buildSideBars(EntityBuilder game, bool enemy, FightHud& hud) {
    const std::string side = enemy ? "Enemy" : "Player";
    const UiDirection drains = enemy ? UiDirection::RightToLeft : UiDirection::LeftToRight;
    // Health: a dark red trough under the bright fill, so lost health reads at once.
    const Vec4 red(0.3f, 0.04f, 0.04f, 0.9f), brown(0.25f, 0.2f, 0.05f, 0.9f),
        yellow(0.95f, 0.8f, 0.1f, 1.0f);
    const Spot health = acrossHalf(enemy, kBarInsetRef, kBarRowBelowTopRef, 40.0f);
    UiSlider& healthBar = bar(game, side + "HealthBar", health, drains, red);
    UiSlider& staminaBar = bar(game, side + "StaminaBar",
                               acrossHalf(enemy, kBarInsetRef, kBarRowBelowTopRef + 45.0f, 20.0f),
                               drains, brown, yellow);
    // Every bar keeps what is left at its outer end, by the portrait, and drains towards the
    // middle.
    UiImage& healthFill = rectOn(game, side + "HealthFill", health).add<UiImage>([&](UiImage& i) {
        i.sprite = "HealthFill";
        i.color = Vec4(0.92f, 0.12f, 0.08f, 1.0f);
        i.fillMethod = UiImage::FillMethod::Horizontal;
        i.fillOrigin = enemy ? 1 : 0;
        i.raycastTarget = false;
    });
    UiText& spaced = label(game, side + "Name",
                           acrossHalf(enemy, kBarInsetRef, kBarRowBelowTopRef + 90.0f, 50.0f));
    // The plain name rides inside the health bar, at its outer end.
    UiText& plain = label(game, side + "NamePlain",
                          acrossHalf(enemy, kBarInsetRef + 15.0f, kBarRowBelowTopRef, 40.0f));
    plain.fontSize = kBarNameFontPx;
    plain.outline = Vec4(0.0f);  // the bar is its plate
    plain.alignment = enemy ? UiText::Alignment::MiddleRight : UiText::Alignment::MiddleLeft;
    plain.raycastTarget = false;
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

void buildPortraits(EntityBuilder game, FightHud& hud) {
    for (auto [name, slot, right, belowTop] :
         {std::tuple{"PortraitP1", &hud.portraitP1, false, kBarRowBelowTopRef},
          std::tuple{"PortraitP2", &hud.portraitP2, false, kPartnerBelowTopRef},
          std::tuple{"PortraitE1", &hud.portraitE1, true, kBarRowBelowTopRef},
          std::tuple{"PortraitE2", &hud.portraitE2, true, kPartnerBelowTopRef}}) {
        auto e = rectOn(game, name,
                        fromTopCorner(right, kPortraitFromSideRef, belowTop, Vec2(kPortraitRef)));
        // Partners' cards stay blank until a tag match names them.
        const bool partner = slot == &hud.portraitP2 || slot == &hud.portraitE2;
        *slot = &e.add<UiImage>([&](UiImage& i) {
            i.sprite = partner ? "" : "Portrait01";
            i.raycastTarget = false;
        });
        UiImage* image = *slot;
        e.with<PortraitCard>([&](PortraitCard& c) { c.portrait = image; });
    }
}

void buildTopRow(EntityBuilder game, Entity& hudTarget, FightHud& hud) {
    buildSideBars(game, false, hud);
    buildSideBars(game, true, hud);
    hud.clock = &label(game, "Clock", fromTopMiddle(kBarRowBelowTopRef, {200.0f, 80.0f}), "0:00");
    buildPortraits(game, hud);
    // Top middle, clear of the clock above it, on every screen shape.
    hud.pauseButton = &button(game, "PauseButton", {0.0f, -200.0f}, Vec2(kPauseControlRef),
                              hudTarget, "onPause", {}, "II", kPauseTint, Vec2(0.5f, 1.0f));
}

// The walk-in's big names, one across each side's half, level with the screen's middle, so a
// narrow screen keeps both whole.
void buildNameBanners(EntityBuilder game, FightHud& hud) {
    constexpr float kInsetRef = 40.0f;
    for (auto [name, slot, right] : {std::tuple{"PlayerBanner", &hud.playerBanner, false},
                                     std::tuple{"EnemyBanner", &hud.enemyBanner, true}}) {
        const Spot across{Vec2(right ? 0.5f : 0.0f, 0.5f), Vec2(right ? 1.0f : 0.5f, 0.5f),
                          Vec2(0.0f), Vec2(-2.0f * kInsetRef, 90.0f)};
        *slot = &label(game, name, across);
    }
}

// Panel buttons are as tall as the smallest fight control, so they keep its 48 dp.
constexpr Vec2 kPanelButtonRef{440.0f, kSmallestControlRef};
constexpr Vec2 kPanelPairButtonRef{380.0f, kSmallestControlRef};

// --- panels: each dims the whole screen and lays its content out on a reference-sized card
// held to the middle, so its words and buttons stay whole on a wide or a squarer screen.
struct Panel {
    EntityBuilder root;
    EntityBuilder body;
};

Panel panel(EntityBuilder canvas, std::string name) {
    auto root = fillParent(canvas, std::move(name));
    shade(root);
    auto body = rectFrom(root, "Body", Vec2(0.5f), Vec2(0.0f), Vec2(kRefWidthPx, kRefHeightPx));
    body.entity().get<UiRect>()->insideSafeArea = true;
    return {root, body};
}

UiText& title(EntityBuilder body, std::string name, std::string text) {
    UiText& t = label(body, std::move(name), {960.0f, 820.0f}, {900.0f, 120.0f}, std::move(text));
    t.fontSize = kTitleFontPx;
    return t;
}

void buildPausePanel(EntityBuilder canvas, FightHud& hud) {
    Entity& ui = canvas.entity();
    auto [root, body] = panel(canvas, "PausePanel");
    title(body, "PauseTitle", "PAUSED");
    button(body, "ResumeButton", {960.0f, 630.0f}, kPanelButtonRef, ui, "onResume", {}, "RESUME",
           kGoTint);
    button(body, "RestartButton", {960.0f, 435.0f}, kPanelButtonRef, ui, "onRestart", {},
           "RESTART");
    button(body, "HomeButton", {960.0f, 240.0f}, kPanelButtonRef, ui, "onHome", {}, "HOME");
    hud.pausePanel = &root.entity();
}

void buildWinPanel(EntityBuilder canvas, FightHud& hud) {
    Entity& ui = canvas.entity();
    auto [root, body] = panel(canvas, "WinPanel");
    title(body, "WinTitle", "YOU WIN").color = Vec4(1.0f, 0.82f, 0.2f, 1.0f);
    // Each figure to the right of what it counts.
    for (auto [caption, value, slot, y] :
         {std::tuple{"RewardCaption", "RewardLabel", &hud.rewardLabel, 680.0f},
          std::tuple{"CoinsCaption", "CoinsLabel", &hud.coinsLabel, 610.0f}}) {
        UiText& c = label(body, caption, {800.0f, y}, {300.0f, 60.0f},
                          slot == &hud.rewardLabel ? "REWARD" : "COINS");
        c.alignment = UiText::Alignment::MiddleRight;
        c.color = Vec4(0.8f, 0.8f, 0.85f, 1.0f);
        UiText& v = label(body, value, {1120.0f, y}, {300.0f, 60.0f});
        v.alignment = UiText::Alignment::MiddleLeft;
        *slot = &v;
    }
    hud.scoreLabel = &label(body, "ScoreLabel", {960.0f, 540.0f}, {600.0f, 50.0f});
    button(body, "NextButton", {960.0f, 410.0f}, kPanelButtonRef, ui, "OnNext", {}, "NEXT",
           kGoTint);
    button(body, "RestartButton", {700.0f, 215.0f}, kPanelPairButtonRef, ui, "onRestart", {},
           "RESTART");
    button(body, "HomeButton", {1220.0f, 215.0f}, kPanelPairButtonRef, ui, "onHome", {}, "HOME");
    hud.winPanel = &root.entity();
}

void buildFailPanel(EntityBuilder canvas, FightHud& hud) {
    Entity& ui = canvas.entity();
    auto [root, body] = panel(canvas, "FailPanel");
    title(body, "FailTitle", "YOU LOSE").color = Vec4(0.95f, 0.25f, 0.2f, 1.0f);
    button(body, "RestartButton", {960.0f, 560.0f}, kPanelButtonRef, ui, "onRestart", {}, "RESTART",
           kGoTint);
    button(body, "HomeButton", {960.0f, 365.0f}, kPanelButtonRef, ui, "onHome", {}, "HOME");
    hud.failPanel = &root.entity();
}

void buildRatePanel(EntityBuilder canvas, FightHud& hud) {
    Entity& ui = canvas.entity();
    auto [root, body] = panel(canvas, "RatePanel");
    // A question over the end panel: until it is answered, its shade keeps the finger from the
    // panel's buttons beneath (some lie under the prompt's own).
    root.entity().get<UiImage>()->raycastTarget = true;
    // On a card of its own, so the question does not read into the panel's words beneath.
    rectAt(body, "RateCard", {960.0f, 545.0f}, {1000.0f, 500.0f}).with<UiImage>([](UiImage& i) {
        i.color = Vec4(0.06f, 0.07f, 0.11f, 0.97f);
        i.raycastTarget = false;
    });
    label(body, "RateTitle", {960.0f, 690.0f}, {1000.0f, 100.0f}, "ENJOYING THE GAME?");
    button(body, "RateButton", {760.0f, 430.0f}, kPanelPairButtonRef, ui, "onClickRate", {}, "RATE",
           kGoTint);
    button(body, "LaterButton", {1160.0f, 430.0f}, kPanelPairButtonRef, ui, "onClickLater", {},
           "LATER");
    hud.ratePanel = &root.entity();
}
}  // namespace

FightHud buildFightHud(SceneBuilder& b, const FightHudTargets& targets,
                       const std::vector<const AudioClip*>& pinCount) {
    FightHud hud;
    auto canvas = b.entity("HUD");
    canvas.with<UiCanvas>([](UiCanvas& c) {
        c.referenceResolution = Vec2(kRefWidthPx, kRefHeightPx);
        c.matchWidthOrHeight = 0.5f;
        c.minLayoutSize = kMinLayoutRef;
        c.minDpPerUnit = kMinDpPerRef;
    });
    canvas.with<UiRect>();
    hud.canvas = &canvas.entity();

    // --- match screen, clear of notches and rounded corners
    auto game = fillParent(canvas, "GameScreen");
    game.entity().get<UiRect>()->insideSafeArea = true;
    hud.gameScreen = &game.entity();
    buildTopRow(game, canvas.entity(), hud);
    buildNameBanners(game, hud);
    buildComboMeters(game, hud);

    // --- touch controls
    auto controls = fillParent(game, "MobileControls");
    hud.mobileControls = &controls.entity();
    buildJoystick(controls, hud);
    buildStrikeControls(controls, *targets.settings, *targets.comboManager, hud);
    hud.mobileDummy = &fillParent(game, "MobileControlsDummy").active(false).entity();
    const Vec2 bottomMiddle(0.5f, 0.0f);
    hud.keyboardHint = &label(canvas, "KeyboardHint",
                              {bottomMiddle, bottomMiddle, {0.0f, 60.0f}, {1200.0f, 50.0f}},
                              "ARROWS OR WASD MOVE   J PUNCH   K KICK")
                            .entity();
    hud.keyboardHint->get<UiRect>()->insideSafeArea = true;
    hud.keyboardHint->SetActive(false);
    hud.endScreen = &fillParent(canvas, "EndScreen").active(false).entity();

    // --- panels (the HUD controller hides them at start)
    buildPausePanel(canvas, hud);
    buildWinPanel(canvas, hud);
    buildFailPanel(canvas, hud);
    buildRatePanel(canvas, hud);
    // Every third end of a match asks for a rating, over the panel, once the scene has frozen.
    for (Entity* end : {hud.winPanel, hud.failPanel})
        end->add<PanelSettledCalls>([&](PanelSettledCalls& p) {
            p.calls.push_back(UiBinding::to(canvas.entity(), "RateOnComplete"));
        });

    buildKnockOutBanner(canvas, hud);
    // The count is the match's last beat: big and gold, beside the winner over the ring, and
    // low enough to stay clear of the opponent's name and meter on the shortest screen the
    // canvas lays out; its box is the digits' own height.
    const Vec2 middle(0.5f);
    constexpr Vec2 kPinSizeRef{400.0f, 200.0f};
    constexpr Vec2 kPinFromMiddleRef{360.0f, 140.0f};
    static_assert(0.5f * kMinLayoutRef.y - kMeterBelowTopRef - 0.5f * kMeterHeightRef >=
                  kPinFromMiddleRef.y + 0.5f * kPinSizeRef.y);
    hud.pinCounter = &label(canvas, "PinCounter", {middle, middle, kPinFromMiddleRef, kPinSizeRef});
    hud.pinCounter->entity().get<UiRect>()->insideSafeArea = true;
    hud.pinCounter->fontSize = kPinFontPx;
    hud.pinCounter->color = Vec4(1.0f, 0.82f, 0.2f, 1.0f);
    auto fadeE = fillParent(canvas, "Fade");
    fadeE.with<UiImage>([](UiImage& i) {
        i.color = Vec4(0.0f, 0.0f, 0.0f, 1.0f);
        i.raycastTarget = false;
    });
    hud.fade = &fadeE.entity();

    canvas.with<AudioSource>();  // the pin count knocks on the HUD's own source
    hud.ui = &canvas.add<UI>([&](UI& u) {
        u.pausePanel = hud.pausePanel;
        u.winPanel = hud.winPanel;
        u.failPanel = hud.failPanel;
        u.ratePanel = hud.ratePanel;
        u.counterSound = pinCount;
        u.music = targets.music;
        u.sound = targets.sound;
        u.totalRewardOfLevel = hud.rewardLabel;
        u.totalCoins = hud.coinsLabel;
        u.totalScore = hud.scoreLabel;
        u.Counter = hud.pinCounter;
        u.knockOut = hud.knockOut;
    });
    hud.portraits = &canvas.add<LevelSelection>([&](LevelSelection& l) {
        if (targets.arena) l.levels.push_back(targets.arena);
        l.mobileController = hud.mobileControls;
        l.mobileControllerDummy = hud.mobileDummy;
        l.fade = hud.fade;
        l.p1 = hud.portraitP1;
        l.p2 = hud.portraitP2;
        l.E1 = hud.portraitE1;
        l.E2 = hud.portraitE2;
        for (int i = 0; i < kWrestlerCount; ++i) {
            l.playerImages.push_back(wrestlerProfiles()[static_cast<std::size_t>(i)].portrait);
            l.enemyImages.push_back(selectorName(FightSide::Enemy, i));
        }
    });
    return hud;
}

}  // namespace tb::content
