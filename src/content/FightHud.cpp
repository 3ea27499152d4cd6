#include "FightHud.h"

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
#include "platform/AudioSource.h"
#include "platform/UiBinding.h"
#include "platform/UiButton.h"
#include "platform/UiCanvas.h"
#include "platform/UiEventTrigger.h"
#include "platform/UiImage.h"
#include "platform/UiRect.h"
#include "platform/UiSlider.h"
#include "platform/UiText.h"

namespace tb::content {

namespace {
constexpr float kRefWidthPx = 1920.0f;
constexpr float kRefHeightPx = 1080.0f;
constexpr float kStickReachPx = 110.0f;  // knob travel from the press point
constexpr int kLabelFontPx = 36;
constexpr int kBarNameFontPx = 26;
constexpr int kButtonFontPx = 40;
constexpr int kTitleFontPx = 110;
constexpr int kPinFontPx = 200;
// Panel buttons: see-through, so the fight shows behind them, dark enough for white words.
constexpr Vec4 kButtonTint{0.08f, 0.1f, 0.16f, 0.72f};
// The smallest thing a thumb can hit: 48 dp on a phone whose shorter side is 390 dp, with the
// canvas's 1080 reference units across that side.
constexpr float kMinTouchRef = 48.0f * kRefHeightPx / 390.0f;
// The fight's controls are bigger still, so a 360 dp phone keeps them at 48 dp too; the gap
// keeps a thumb on one control from brushing the next.
constexpr float kStrikeControlRef = 190.0f;
constexpr float kComboControlRef = 170.0f;
constexpr float kPauseControlRef = 150.0f;
constexpr float kControlGapRef = 30.0f;
static_assert(kComboControlRef >= kMinTouchRef && kPauseControlRef >= kMinTouchRef);
// Control plates are opaque: white words on them read the same over any part of the ring.
constexpr Vec4 kPauseTint{0.08f, 0.1f, 0.16f, 1.0f};
constexpr Vec4 kPunchTint{0.75f, 0.12f, 0.1f, 1.0f};
constexpr Vec4 kKickTint{0.72f, 0.32f, 0.02f, 1.0f};
constexpr Vec4 kBlockTint{0.1f, 0.3f, 0.75f, 1.0f};
constexpr Vec4 kDodgeTint{0.08f, 0.45f, 0.22f, 1.0f};
constexpr Vec4 kComboTint{0.55f, 0.1f, 0.6f, 1.0f};
constexpr Vec4 kPanelShade{0.0f, 0.0f, 0.0f, 0.6f};
constexpr Vec4 kGoTint{0.1f, 0.5f, 0.2f, 0.9f};  // the panel's main choice

// A rectangle of `size` reference pixels whose centre sits at `pos` from the parent's point
// `anchor` (0,0 bottom left, 1,1 top right).
EntityBuilder rectFrom(EntityBuilder parent, std::string name, Vec2 anchor, Vec2 pos, Vec2 size) {
    auto e = parent.child(std::move(name));
    e.with<UiRect>([&](UiRect& r) {
        r.anchorMin = r.anchorMax = anchor;
        r.anchoredPosition = pos;
        r.sizeDelta = size;
    });
    return e;
}

EntityBuilder rectAt(EntityBuilder parent, std::string name, Vec2 pos, Vec2 size) {
    return rectFrom(parent, std::move(name), Vec2(0.0f), pos, size);
}

// A full-screen rectangle, for roots and panels.
EntityBuilder fullScreen(EntityBuilder parent, std::string name) {
    auto e = parent.child(std::move(name));
    e.with<UiRect>([](UiRect& r) {
        r.anchorMin = Vec2(0.0f);
        r.anchorMax = Vec2(1.0f);
        r.sizeDelta = Vec2(0.0f);
    });
    return e;
}

UiText& label(EntityBuilder parent, std::string name, Vec2 pos, Vec2 size, std::string text = {}) {
    auto e = rectAt(parent, std::move(name), pos, size);
    return e.add<UiText>([&](UiText& t) {
        t.text = std::move(text);
        t.fontSize = kLabelFontPx;
        t.alignment = UiText::Alignment::MiddleCenter;
        t.color = Vec4(1.0f);
    });
}

// A bar is its trough; with a fill colour it shows its value itself, cut from the side the
// bar empties towards (the health bars leave that to the fight manager's own fill image).
UiSlider& bar(EntityBuilder parent, std::string name, Vec2 pos, Vec2 size, UiDirection dir,
              Vec4 trough, std::optional<Vec4> fillColour = std::nullopt) {
    auto e = rectAt(parent, std::move(name), pos, size);
    e.with<UiImage>([&](UiImage& i) {
        i.sprite = "BarTrough";
        i.color = trough;
        i.raycastTarget = false;
    });
    UiImage* fill = nullptr;
    if (fillColour) {
        auto f = rectAt(e, "Fill", size * 0.5f, size);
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
// The combo meters hang from the top corners, under each side's health and stamina: thinner
// than the health bar, purple like the combo control and cut into segments, so they read as
// the combo's own gauge and not as a second health bar.
constexpr Vec4 kMeterTrough{0.12f, 0.04f, 0.16f, 0.85f};
constexpr Vec4 kMeterFill{0.72f, 0.3f, 0.95f, 1.0f};
constexpr Vec4 kMeterNotch{0.05f, 0.02f, 0.08f, 0.9f};
constexpr Vec2 kMeterSizePx{520.0f, 22.0f};
constexpr float kMeterBelowTopPx = 190.0f;   // from the top edge to the meter's centre
constexpr float kMeterFromSideFrac = 0.25f;  // centred under the health bar
constexpr int kMeterSegments = 8;
constexpr int kMeterCaptionFontPx = 22;

ComboMeterBar& comboMeter(EntityBuilder parent, const std::string& side, bool enemy) {
    auto holder = parent.child(side + "ComboMeter");
    holder.with<UiRect>([&](UiRect& r) {
        r.anchorMin = r.anchorMax =
            Vec2(enemy ? 1.0f - kMeterFromSideFrac : kMeterFromSideFrac, 1.0f);
        r.anchoredPosition = Vec2(0.0f, -kMeterBelowTopPx);
        r.sizeDelta = kMeterSizePx;
    });
    // The holder keeps listening while the opponent's meter is away.
    auto bar = rectAt(holder, "Bar", kMeterSizePx * 0.5f, kMeterSizePx);
    bar.with<UiImage>([](UiImage& i) {
        i.sprite = "ComboMeterTrough";
        i.color = kMeterTrough;
        i.raycastTarget = false;
    });
    auto f = rectAt(bar, "Fill", kMeterSizePx * 0.5f, kMeterSizePx);
    UiImage& fill = f.add<UiImage>([&](UiImage& i) {
        i.sprite = "ComboMeterFill";
        i.color = kMeterFill;
        i.fillMethod = UiImage::FillMethod::Horizontal;
        i.fillOrigin = enemy ? 1 : 0;  // kept at the outer end, as the health bars
        i.raycastTarget = false;
    });
    for (int n = 1; n < kMeterSegments; ++n) {
        const float x = kMeterSizePx.x * static_cast<float>(n) / kMeterSegments;
        rectAt(bar, "Notch", {x, kMeterSizePx.y * 0.5f}, {4.0f, kMeterSizePx.y})
            .with<UiImage>([](UiImage& i) {
                i.color = kMeterNotch;
                i.raycastTarget = false;
            });
    }
    UiText& word =
        label(bar, "Caption", {enemy ? kMeterSizePx.x + 60.0f : -60.0f, kMeterSizePx.y * 0.5f},
              {110.0f, 30.0f}, "COMBO");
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
    auto word = fullScreen(banner, "KnockOutText");
    UiText& text = word.add<UiText>([](UiText& t) {
        t.text = "K.O.";
        t.fontSize = kKnockOutFontPx;
        t.alignment = UiText::Alignment::MiddleCenter;
        t.color = Vec4(1.0f, 0.78f, 0.12f, 1.0f);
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

// The stick appears under the left thumb anywhere in the bottom-left zone.
void buildJoystick(EntityBuilder controls, FightHud& hud) {
    const Vec2 zone(640.0f, 600.0f), rest(320.0f, 280.0f);
    auto stick = rectAt(controls, "Joystick", zone * 0.5f, zone);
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
        j.MaxStickDistance = kStickReachPx;
    });
    hud.joystick = &stick.entity();
}

// An arc round the bottom-right corner, every control a gap clear of the next: dodge in the
// corner, kick above it, punch and block along the bottom, combo over punch.
void buildStrikeControls(EntityBuilder controls, Entity& settings, Entity& comboManager,
                         FightHud& hud) {
    constexpr float kEdgeRef = 24.0f;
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
}  // namespace

FightHud buildFightHud(SceneBuilder& b, const FightHudTargets& targets,
                       const std::vector<const AudioClip*>& pinCount) {
    FightHud hud;
    auto canvas = b.entity("HUD");
    canvas.with<UiCanvas>([](UiCanvas& c) {
        c.referenceResolution = Vec2(kRefWidthPx, kRefHeightPx);
        c.matchWidthOrHeight = 0.5f;
    });
    canvas.with<UiRect>();
    hud.canvas = &canvas.entity();

    // --- match screen
    auto game = fullScreen(canvas, "GameScreen");
    hud.gameScreen = &game.entity();
    const float top = kRefHeightPx - 70.0f;
    // Health: a dark red trough under the bright fill, so lost health reads at once.
    const Vec4 red(0.3f, 0.04f, 0.04f, 0.9f), brown(0.25f, 0.2f, 0.05f, 0.9f),
        yellow(0.95f, 0.8f, 0.1f, 1.0f);
    hud.playerHealthBar = &bar(game, "PlayerHealthBar", {480.0f, top}, {640.0f, 40.0f},
                               UiDirection::LeftToRight, red);
    hud.playerStaminaBar = &bar(game, "PlayerStaminaBar", {480.0f, top - 45.0f}, {640.0f, 20.0f},
                                UiDirection::LeftToRight, brown, yellow);
    hud.enemyHealthBar = &bar(game, "EnemyHealthBar", {1440.0f, top}, {640.0f, 40.0f},
                              UiDirection::RightToLeft, red);
    hud.enemyStaminaBar = &bar(game, "EnemyStaminaBar", {1440.0f, top - 45.0f}, {640.0f, 20.0f},
                               UiDirection::RightToLeft, brown, yellow);
    // Every bar keeps what is left at its outer end, by the portrait, and drains towards the
    // middle.
    for (auto [name, slot, x, origin] :
         {std::tuple{"PlayerHealthFill", &hud.playerHealthFill, 480.0f, 0},
          std::tuple{"EnemyHealthFill", &hud.enemyHealthFill, 1440.0f, 1}}) {
        auto e = rectAt(game, name, {x, top}, {640.0f, 40.0f});
        const int fromSide = origin;
        *slot = &e.add<UiImage>([fromSide](UiImage& i) {
            i.sprite = "HealthFill";
            i.color = Vec4(0.92f, 0.12f, 0.08f, 1.0f);
            i.fillMethod = UiImage::FillMethod::Horizontal;
            i.fillOrigin = fromSide;
            i.raycastTarget = false;
        });
    }
    hud.clock = &label(game, "Clock", {960.0f, top}, {200.0f, 80.0f}, "0:00");
    hud.playerName = &label(game, "PlayerName", {480.0f, top - 90.0f}, {640.0f, 50.0f});
    hud.enemyName = &label(game, "EnemyName", {1440.0f, top - 90.0f}, {640.0f, 50.0f});
    // The plain names ride inside the health bars, at their outer ends.
    for (auto [name, slot, x, align] :
         {std::tuple{"PlayerNamePlain", &hud.playerName2, 480.0f, UiText::Alignment::MiddleLeft},
          std::tuple{"EnemyNamePlain", &hud.enemyName2, 1440.0f, UiText::Alignment::MiddleRight}}) {
        UiText& t = label(game, name, {x, top}, {610.0f, 40.0f});
        t.fontSize = kBarNameFontPx;
        t.alignment = align;
        t.raycastTarget = false;
        *slot = &t;
    }
    hud.playerBanner = &label(game, "PlayerBanner", {480.0f, 540.0f}, {800.0f, 90.0f});
    hud.enemyBanner = &label(game, "EnemyBanner", {1440.0f, 540.0f}, {800.0f, 90.0f});
    for (auto [name, slot, x, y] :
         {std::tuple{"PortraitP1", &hud.portraitP1, 90.0f, top},
          std::tuple{"PortraitP2", &hud.portraitP2, 90.0f, top - 150.0f},
          std::tuple{"PortraitE1", &hud.portraitE1, 1830.0f, top},
          std::tuple{"PortraitE2", &hud.portraitE2, 1830.0f, top - 150.0f}}) {
        auto e = rectAt(game, name, {x, y}, {130.0f, 130.0f});
        // Partners' cards stay blank until a tag match names them.
        const bool partner = slot == &hud.portraitP2 || slot == &hud.portraitE2;
        *slot = &e.add<UiImage>([&](UiImage& i) {
            i.sprite = partner ? "" : "Portrait01";
            i.raycastTarget = false;
        });
        UiImage* image = *slot;
        e.with<PortraitCard>([&](PortraitCard& c) { c.portrait = image; });
    }

    buildComboMeters(game, hud);

    // --- touch controls
    auto controls = fullScreen(game, "MobileControls");
    hud.mobileControls = &controls.entity();
    buildJoystick(controls, hud);
    buildStrikeControls(controls, *targets.settings, *targets.comboManager, hud);
    hud.mobileDummy = &fullScreen(game, "MobileControlsDummy").active(false).entity();
    hud.keyboardHint = &label(canvas, "KeyboardHint", {960.0f, 60.0f}, {1200.0f, 50.0f},
                              "ARROWS OR WASD MOVE   J PUNCH   K KICK")
                            .entity();
    hud.keyboardHint->SetActive(false);
    hud.endScreen = &fullScreen(canvas, "EndScreen").active(false).entity();

    // --- panels (the HUD controller hides them at start)
    auto hudTarget = [&]() -> Entity& { return canvas.entity(); };
    auto pause = fullScreen(canvas, "PausePanel");
    shade(pause);
    label(pause, "PauseTitle", {960.0f, 820.0f}, {900.0f, 120.0f}, "PAUSED").fontSize =
        kTitleFontPx;
    // Top middle, clear of the clock above it, on every screen shape.
    hud.pauseButton = &button(game, "PauseButton", {0.0f, -200.0f}, Vec2(kPauseControlRef),
                              hudTarget(), "onPause", {}, "II", kPauseTint, Vec2(0.5f, 1.0f));
    button(pause, "ResumeButton", {960.0f, 660.0f}, {420.0f, 110.0f}, hudTarget(), "onResume", {},
           "RESUME", kGoTint);
    button(pause, "RestartButton", {960.0f, 520.0f}, {420.0f, 110.0f}, hudTarget(), "onRestart", {},
           "RESTART");
    button(pause, "HomeButton", {960.0f, 380.0f}, {420.0f, 110.0f}, hudTarget(), "onHome", {},
           "HOME");
    hud.pausePanel = &pause.entity();

    auto win = fullScreen(canvas, "WinPanel");
    shade(win);
    UiText& winTitle = label(win, "WinTitle", {960.0f, 820.0f}, {900.0f, 120.0f}, "YOU WIN");
    winTitle.fontSize = kTitleFontPx;
    winTitle.color = Vec4(1.0f, 0.82f, 0.2f, 1.0f);
    // Each figure to the right of what it counts.
    for (auto [caption, value, slot, y] :
         {std::tuple{"RewardCaption", "RewardLabel", &hud.rewardLabel, 680.0f},
          std::tuple{"CoinsCaption", "CoinsLabel", &hud.coinsLabel, 610.0f}}) {
        UiText& c = label(win, caption, {800.0f, y}, {300.0f, 60.0f},
                          slot == &hud.rewardLabel ? "REWARD" : "COINS");
        c.alignment = UiText::Alignment::MiddleRight;
        c.color = Vec4(0.8f, 0.8f, 0.85f, 1.0f);
        UiText& v = label(win, value, {1120.0f, y}, {300.0f, 60.0f});
        v.alignment = UiText::Alignment::MiddleLeft;
        *slot = &v;
    }
    hud.scoreLabel = &label(win, "ScoreLabel", {960.0f, 540.0f}, {600.0f, 60.0f});
    button(win, "NextButton", {960.0f, 400.0f}, {420.0f, 110.0f}, hudTarget(), "OnNext", {}, "NEXT",
           kGoTint);
    button(win, "RestartButton", {700.0f, 250.0f}, {360.0f, 100.0f}, hudTarget(), "onRestart", {},
           "RESTART");
    button(win, "HomeButton", {1220.0f, 250.0f}, {360.0f, 100.0f}, hudTarget(), "onHome", {},
           "HOME");
    hud.winPanel = &win.entity();

    auto fail = fullScreen(canvas, "FailPanel");
    shade(fail);
    UiText& failTitle = label(fail, "FailTitle", {960.0f, 820.0f}, {900.0f, 120.0f}, "YOU LOSE");
    failTitle.fontSize = kTitleFontPx;
    failTitle.color = Vec4(0.95f, 0.25f, 0.2f, 1.0f);
    button(fail, "RestartButton", {960.0f, 500.0f}, {420.0f, 110.0f}, hudTarget(), "onRestart", {},
           "RESTART", kGoTint);
    button(fail, "HomeButton", {960.0f, 360.0f}, {420.0f, 110.0f}, hudTarget(), "onHome", {},
           "HOME");
    hud.failPanel = &fail.entity();

    auto rate = fullScreen(canvas, "RatePanel");
    shade(rate);
    // A question over the end panel: until it is answered, its shade keeps the finger from the
    // panel's buttons beneath (some lie under the prompt's own).
    rate.entity().get<UiImage>()->raycastTarget = true;
    // On a card of its own, so the question does not read into the panel's words beneath.
    rectAt(rate, "RateCard", {960.0f, 545.0f}, {1000.0f, 450.0f}).with<UiImage>([](UiImage& i) {
        i.color = Vec4(0.06f, 0.07f, 0.11f, 0.97f);
        i.raycastTarget = false;
    });
    label(rate, "RateTitle", {960.0f, 660.0f}, {1000.0f, 100.0f}, "ENJOYING THE GAME?");
    button(rate, "RateButton", {760.0f, 450.0f}, {360.0f, 100.0f}, hudTarget(), "onClickRate", {},
           "RATE", kGoTint);
    button(rate, "LaterButton", {1160.0f, 450.0f}, {360.0f, 100.0f}, hudTarget(), "onClickLater",
           {}, "LATER");
    hud.ratePanel = &rate.entity();
    // Every third end of a match asks for a rating, over the panel, once the scene has frozen.
    for (EntityBuilder end : {win, fail})
        end.with<PanelSettledCalls>([&](PanelSettledCalls& p) {
            p.calls.push_back(UiBinding::to(hudTarget(), "RateOnComplete"));
        });

    buildKnockOutBanner(canvas, hud);
    // The count is the match's last beat: big and gold, beside the winner over the ring.
    hud.pinCounter = &label(canvas, "PinCounter", {1320.0f, 780.0f}, {400.0f, 240.0f});
    hud.pinCounter->fontSize = kPinFontPx;
    hud.pinCounter->color = Vec4(1.0f, 0.82f, 0.2f, 1.0f);
    auto fadeE = fullScreen(canvas, "Fade");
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
