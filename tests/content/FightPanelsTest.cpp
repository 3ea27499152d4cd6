// The fight's panels on the real fight scene, as a player works them: every button of the
// pause, win and lose panels, tapped once the panel has frozen the fight, leads to its scene
// running at normal speed (or, for RESUME, back into the fight); and the keyboard plays the
// same panels: the back key pauses, the arrows move a visible focus, Enter presses,
// and the back key on a stopped pause or end panel leaves for the start-up scene.
#include <gtest/gtest.h>

#include <string>

#include "FightSceneFixture.h"
#include "fight/combat/UI.h"
#include "platform/input/Input.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiRect.h"
#include "state/SceneFlow.h"

using namespace tb;
using namespace tb::test;

namespace {

struct PanelFight : FightSceneFixture {
    UI& hud() { return *UI::ui_Intance.get(); }
    bool frozen() const { return engine.timeScale() == 0.0f; }
    std::string sceneName() { return engine.scene()->name(); }
    Input& input() { return engine.module<Input>(); }

    // A finger on the button's middle, as a player taps it.
    void tap(const Entity& button) {
        const Vec2 at = button.get<UiRect>()->screenRect(input().screenSize()).center();
        input().touchBegan(5, at);
        frames(2);
        input().touchEnded(5, at);
        frames(2);
    }
    void key(Key k) {
        input().setKey(k, true);
        frames(1);
        input().setKey(k, false);
        frames(1);
    }
    // Opens `panel` as the match or the player would, and waits for its freeze.
    Entity* open(const std::string& panel) {
        if (panel == "PausePanel") hud().onPause();
        if (panel == "WinPanel") hud().WaitForEndWin();
        if (panel == "FailPanel") hud().WaitForEndLoose();
        EXPECT_TRUE(until([&] { return frozen(); }, 3.0f)) << panel << " never froze the fight";
        frames(2);
        return scene().findAny(panel);
    }
};

}  // namespace

TEST(FightPanels, EveryButtonTappedOnAFrozenPanelLeadsToItsSceneAtNormalSpeed) {
    using namespace state;
    const struct {
        const char* panel;
        const char* button;
        int level;  // Easy's level index being played
        std::string_view expect;
    } cases[] = {
        {"PausePanel", "ResumeButton", 0, kGamePlayScene},
        {"PausePanel", "RestartButton", 0, kLoadingScene},
        {"PausePanel", "HomeButton", 0, kMainMenuScene},
        {"WinPanel", "NextButton", 0, kLevelSelectionScene},
        {"WinPanel", "NextButton", 4, kModesSelectionScene},  // Medium opens
        {"WinPanel", "ModesButton", 0, kModesSelectionScene},
        {"WinPanel", "RestartButton", 0, kLoadingScene},
        {"WinPanel", "HomeButton", 0, kMainMenuScene},
        {"FailPanel", "RestartButton", 0, kLoadingScene},
        {"FailPanel", "HomeButton", 0, kMainMenuScene},
        {"FailPanel", "ModesButton", 0, kModesSelectionScene},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.panel) + " " + c.button + " on level " +
                     std::to_string(c.level));
        PanelFight f;
        f.preset({.mode = 1, .level = c.level});
        f.build();
        f.frames(2);
        Entity* panel = f.open(c.panel);
        ASSERT_NE(panel, nullptr);
        ASSERT_TRUE(panel->activeInHierarchy());
        Entity* button = panel->findDeep(c.button);
        ASSERT_NE(button, nullptr) << "the panel carries the button";
        f.tap(*button);
        EXPECT_EQ(f.sceneName(), c.expect);
        EXPECT_EQ(f.engine.timeScale(), 1.0f) << "the next scene runs at normal speed";
        Preferences& p = f.engine.module<Preferences>();
        if (std::string_view(c.button) == "RestartButton") {
            EXPECT_EQ(state::get(p, kGamePlay), kGamePlayRestart);
        }
        if (c.expect == kGamePlayScene) {
            EXPECT_FALSE(panel->activeSelf()) << "resumed: the panel is gone";
            f.seconds(0.5f);
            EXPECT_EQ(f.engine.timeScale(), 1.0f) << "and the fight goes on";
        }
        if (std::string_view(c.button) == "NextButton") {
            EXPECT_EQ(state::get(p, kM_Unlock) == 1, c.level == 4);
            EXPECT_EQ(state::get(p, kMode), c.level == 4 ? 2 : 1);
        }
    }
}

TEST(FightPanels, TheBackKeyPausesAndTheArrowsAndEnterWorkThePanel) {
    PanelFight f;
    f.preset({});
    f.build();
    f.frames(2);
    Entity* pause = f.scene().findAny("PausePanel");
    Entity* ring = f.scene().findAny("FocusRing");
    ASSERT_NE(pause, nullptr);
    ASSERT_NE(ring, nullptr);

    f.key(Key::Escape);
    EXPECT_TRUE(pause->activeSelf()) << "the back key pauses a running fight";
    ASSERT_TRUE(f.until([&] { return f.frozen(); }, 3.0f));
    pause->findDeep("ResumeButton")->get<UiButton>()->click();
    EXPECT_FALSE(pause->activeSelf());
    EXPECT_EQ(f.engine.timeScale(), 1.0f);
    f.frames(2);
    EXPECT_FALSE(ring->activeSelf()) << "no focus over the fight itself";
    f.key(Key::Down);
    EXPECT_FALSE(ring->activeSelf()) << "the fight's arrows steer; they pick no button";

    f.key(Key::Escape);
    ASSERT_TRUE(f.until([&] { return f.frozen(); }, 3.0f));
    f.key(Key::Down);  // the first arrow shows where the focus is: on RESUME
    EXPECT_TRUE(ring->activeSelf());
    const ScreenRect resume =
        pause->findDeep("ResumeButton")->get<UiRect>()->screenRect(f.input().screenSize());
    EXPECT_TRUE(ring->get<UiRect>()->screenRect(f.input().screenSize()).contains(resume.center()))
        << "the ring is round the focused button";
    f.key(Key::Down);   // RESTART, under it on the left
    f.key(Key::Right);  // HOME beside it
    f.key(Key::Enter);
    f.frames(2);
    EXPECT_EQ(f.sceneName(), state::kMainMenuScene);
    EXPECT_EQ(f.engine.timeScale(), 1.0f);
}

TEST(FightPanels, TheBackKeyOnAStoppedPanelLeavesForTheStartupScene) {
    for (const char* panel : {"WinPanel", "FailPanel", "PausePanel"}) {
        SCOPED_TRACE(panel);
        PanelFight f;
        f.preset({});
        f.build();
        f.frames(2);
        ASSERT_NE(f.open(panel), nullptr);
        f.key(Key::Escape);
        f.frames(2);
        EXPECT_EQ(f.sceneName(), state::kStartupScene);
        EXPECT_EQ(f.engine.timeScale(), 1.0f);
    }
}
