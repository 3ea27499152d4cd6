/*
 * Assembles the fight's whole HUD on one canvas: the match screen with its touch controls, the
 * panels, the banners, the fade and the components that drive them. The builders share one
 * FightHud, each taking the canvas or a rect on it and recording what it made, and later steps
 * copy those pointers out. Order therefore matters twice: a field has to be filled before the
 * component that reads it is set up, and what is built later on the canvas draws over what came
 * before.
 */
#include "content/fight/FightHud.h"

#include "content/PanelSettledCalls.h"
#include "content/WrestlerBuilder.h"
#include "content/fight/FailPanel.h"
#include "content/fight/FightKeys.h"
#include "content/fight/HudComboControl.h"
#include "content/fight/HudComboMeters.h"
#include "content/fight/HudJoystick.h"
#include "content/fight/HudKnockOut.h"
#include "content/fight/HudLayout.h"
#include "content/fight/HudNameBanners.h"
#include "content/fight/HudPinCount.h"
#include "content/fight/HudSideFighters.h"
#include "content/fight/HudStrikeControls.h"
#include "content/fight/HudTagControl.h"
#include "content/fight/HudTopRow.h"
#include "content/fight/HudWeaponControls.h"
#include "content/fight/PausePanel.h"
#include "content/fight/RatePrompt.h"
#include "content/fight/WinPanel.h"
#include "content/ui/FocusRing.h"
#include "content/ui/MenuFocus.h"
#include "fight/combat/UI.h"
#include "menus/LevelSelection.h"
#include "platform/audio/AudioSource.h"
#include "platform/ui/UiBinding.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiCanvas.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiRect.h"

namespace tb::content {

namespace {
using fight::Spot;

EntityBuilder hudCanvas(SceneBuilder& b) {
    auto canvas = b.entity("HUD");
    canvas.with<UiCanvas>([](UiCanvas& c) {
        // Layout is written in reference units, and 0.5 weighs the screen's width and height
        // equally when they are scaled to it.
        c.referenceResolution = Vec2(fight::kRefWidthPx, fight::kRefHeightPx);
        c.matchWidthOrHeight = 0.5f;
        c.minLayoutSize = fight::kMinLayoutRef;
        c.minDpPerUnit = fight::kMinDpPerRef;
    });
    canvas.with<UiRect>();
    return canvas;
}

// The match screen, clear of notches and rounded corners, with its touch controls.
void buildMatchScreen(EntityBuilder canvas, const FightHudTargets& targets, FightHud& hud) {
    auto game = ui::rectOn(canvas, "GameScreen", Spot::fill());
    // Set on the parent, so the rows, banners, meters and controls under it are laid out inside
    // the safe area together.
    game.entity().get<UiRect>()->insideSafeArea = true;
    hud.gameScreen = &game.entity();
    fight::buildTopRow(game, canvas.entity(), hud);
    fight::buildNameBanners(game, hud);
    fight::buildComboMeters(game, hud);

    // One parent for the touch controls, so they can be shown or hidden as a group without
    // touching the rest of the match screen. The settings and the combo manager are dereferenced
    // here and must not be null.
    auto controls = ui::rectOn(game, "MobileControls", Spot::fill());
    hud.mobileControls = &controls.entity();
    fight::buildJoystick(controls, hud);
    fight::buildStrikeControls(controls, *targets.settings, hud);
    fight::buildComboControl(controls, *targets.comboManager, hud);
    fight::buildWeaponControls(controls, *targets.comboManager, hud);
    fight::buildTagControl(controls, *targets.comboManager, hud);
    // An inactive, empty sibling of the controls rather than a child, so hiding the controls does
    // not decide its state; the portraits' component is given both.
    hud.mobileDummy = &ui::rectOn(game, "MobileControlsDummy", Spot::fill()).active(false).entity();

    hud.keyboardHint =
        &fight::edgedWord(canvas, "KeyboardHint",
                          Spot::at(Vec2(0.5f, 0.0f), {0.0f, 60.0f}, {1200.0f, 50.0f}),
                          "ARROWS OR WASD MOVE   J PUNCH   K KICK")
             .entity();
    // The hint hangs on the canvas, not on the game screen, so it needs its own safe-area setting.
    hud.keyboardHint->get<UiRect>()->insideSafeArea = true;
    hud.keyboardHint->SetActive(false);
    hud.endScreen = &ui::rectOn(canvas, "EndScreen", Spot::fill()).active(false).entity();
}

// The HUD controller hides the panels at start.
void buildPanels(EntityBuilder canvas, FightHud& hud) {
    fight::buildPausePanel(canvas, hud);
    fight::buildWinPanel(canvas, hud);
    fight::buildFailPanel(canvas, hud);
    fight::buildRatePrompt(canvas, hud);
    // Every third end of a match asks for a rating, over the panel, once the scene has frozen.
    for (Entity* end : {hud.winPanel, hud.failPanel})
        end->add<PanelSettledCalls>([&](PanelSettledCalls& p) {
            // Bound to the canvas entity by the operation's name, because the UI component is
            // added to the canvas only after the panels are built.
            p.calls.push_back(UiBinding::to(canvas.entity(), "RateOnComplete"));
        });
}

// Starts fully black, so the HUD opens covered until something clears it. It lies directly on the
// canvas without the safe-area setting, so it reaches under notches too, and it takes no touches,
// so controls beneath it still get theirs.
void buildFade(EntityBuilder canvas, FightHud& hud) {
    auto fade = ui::rectOn(canvas, "Fade", Spot::fill());
    fade.with<UiImage>([](UiImage& i) {
        i.color = Vec4(0.0f, 0.0f, 0.0f, 1.0f);
        i.raycastTarget = false;
    });
    hud.fade = &fade.entity();
}

// Over everything else, so the ring draws above every panel; it waits in the middle, where
// its hidden edges stay on any screen.
void buildPanelFocus(EntityBuilder canvas, FightHud& hud) {
    Entity& ring = ui::focusRing(canvas);
    UiRect* r = ring.get<UiRect>();
    r->anchorMin = r->anchorMax = Vec2(0.5f);
    hud.focusRing = &ring;
    // Added disabled; the key handler below gets a pointer to it. Both live on the canvas.
    ui::MenuFocus& focus = canvas.add<ui::MenuFocus>([&](ui::MenuFocus& f) {
        f.ring = &ring;
        f.keysPressTouches = true;
        f.setEnabled(false);
    });
    // Needs the UI component and the pause button to be in place already: the button's entity is
    // dereferenced here, so building this earlier would fail.
    canvas.with<fight::FightKeys>([&](fight::FightKeys& k) {
        k.hud = hud.ui;
        k.pause = hud.pauseButton->get<UiButton>();
        k.later = hud.laterButton;
        k.focus = &focus;
    });
}

// Copies the pointers as they stand now, so the controls, the fade and the four portraits must be
// recorded first; one filled in later would not reach this component.
LevelSelection& portraitsOf(EntityBuilder canvas, const FightHudTargets& targets,
                            const FightHud& hud) {
    return canvas.add<LevelSelection>([&](LevelSelection& l) {
        // Without an arena the list stays empty instead of holding a null entry.
        if (targets.arena) l.levels.push_back(targets.arena);
        l.mobileController = hud.mobileControls;
        l.mobileControllerDummy = hud.mobileDummy;
        l.fade = hud.fade;
        l.p1 = hud.portraitP1;
        l.p2 = hud.portraitP2;
        l.E1 = hud.portraitE1;
        l.E2 = hud.portraitE2;
        for (int i = 0; i < kWrestlerCount; ++i) {
            // Both lists are filled in wrestler order, so index 2 means the same wrestler in each,
            // though the player's side takes the profile's portrait and the enemy's side the
            // selector name.
            l.playerImages.push_back(wrestlerProfiles()[static_cast<std::size_t>(i)].portrait);
            l.enemyImages.push_back(selectorName(FightSide::Enemy, i));
        }
    });
}
}  // namespace

FightHud buildFightHud(SceneBuilder& b, const FightHudTargets& targets,
                       const std::vector<const AudioClip*>& pinCount) {
    FightHud hud;
    auto canvas = hudCanvas(b);
    hud.canvas = &canvas.entity();
    buildMatchScreen(canvas, targets, hud);
    buildPanels(canvas, hud);
    fight::buildKnockOutBanner(canvas, hud);
    fight::buildPinCount(canvas, hud);
    buildFade(canvas, hud);

    canvas.with<AudioSource>();  // the pin count knocks on the HUD's own source
    // Comes after the panels, the knock-out banner and the pin count because it copies their
    // pointers, and before the panel focus, which hands this component to the key handler.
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
    hud.portraits = &portraitsOf(canvas, targets, hud);
    fight::buildSideFighterCards(canvas, hud);
    buildPanelFocus(canvas, hud);
    return hud;
}

}  // namespace tb::content
