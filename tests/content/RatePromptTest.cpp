// The rate prompt on the real fight scene: every third end of a match, once the end panel has
// frozen the scene, the prompt opens over it; the match's own end (unlock, report) comes first,
// and answering the prompt gives the panel's buttons back.
#include <gtest/gtest.h>

#include "FightSceneFixture.h"
#include "content/PanelSettledCalls.h"
#include "fight/combat/UI.h"
#include "platform/input/Input.h"
#include "platform/ui/UiRect.h"
#include "state/SceneFlow.h"

using namespace tb;
using namespace tb::test;

namespace {

struct EndOfMatch : FightSceneFixture {
    UI& hud() { return *UI::ui_Intance.get(); }
    bool frozen() const { return engine.timeScale() == 0.0f; }
    // A finger on a control of the open panel, as a player taps it.
    void tap(Entity* control) {
        ASSERT_NE(control, nullptr);
        Input& in = engine.module<Input>();
        const Vec2 at = control->get<UiRect>()->screenRect(in.screenSize()).center();
        in.touchBegan(5, at);
        frames(2);
        in.touchEnded(5, at);
        frames(2);
    }
    // The end flow from the panel on: the win or lose panel opens, and 1.8 s later the scene
    // freezes.
    void endMatch(bool won) {
        hud().call(won ? "WaitForEndWin" : "WaitForEndLoose");
        ASSERT_TRUE(until([&] { return frozen(); }, 3.0f)) << "the end panel never froze the scene";
        frames(3);
    }
};

}  // namespace

TEST(RatePrompt, OpensOverEveryThirdEndPanelAfterTheMatchHasEnded) {
    EndOfMatch f;
    f.preset({.mode = 1, .level = 2});
    Preferences& prefs = f.engine.module<Preferences>();
    const struct {
        bool won;
        int countAfter;
        bool prompt;
    } ends[] = {{true, 1, false}, {false, 2, false}, {true, 0, true}, {true, 1, false}};
    for (std::size_t i = 0; i < std::size(ends); ++i) {
        SCOPED_TRACE("end " + std::to_string(i + 1));
        // Each match is the highest open level, a fresh load of the scene.
        const int unlocked = state::get(prefs, state::kE_UnlockLevel);
        state::set(prefs, state::kE_LevelNumber, unlocked - 1);
        const int countBefore = state::get(prefs, state::kGAMEOVER_COUNT);
        f.engine.setTimeScale(1.0f);
        f.build();
        f.frames(2);
        EXPECT_EQ(state::get(prefs, state::kGAMEOVER_COUNT), countBefore)
            << "opening the scene moves nothing";
        f.endMatch(ends[i].won);
        EXPECT_EQ(state::get(prefs, state::kGAMEOVER_COUNT), ends[i].countAfter);
        EXPECT_EQ(f.hud().ratePanel->activeSelf(), ends[i].prompt);
        EXPECT_TRUE((ends[i].won ? f.hud().winPanel : f.hud().failPanel)->activeSelf());
        if (ends[i].won) {
            // The freeze step ran before the prompt stopped time: the next level is open.
            EXPECT_EQ(state::get(prefs, state::kE_UnlockLevel), unlocked + 1);
        }
    }
}

TEST(RatePrompt, AnsweringLaterHidesItAndThePanelButtonsWorkAgain) {
    EndOfMatch f;
    f.preset({.mode = 1, .level = 0});
    state::set(f.engine.module<Preferences>(), state::kGAMEOVER_COUNT, 2);
    // Where NEXT leads from Easy's first level; an empty stand-in is enough to arrive.
    f.engine.registerScene(std::string(state::kLevelSelectionScene), [](Scene&) {});
    f.build();
    f.endMatch(true);
    ASSERT_TRUE(f.hud().ratePanel->activeSelf());
    // While it is open the prompt takes the finger: the panel's button beneath does nothing.
    f.tap(f.scene().findAny("NextButton"));
    EXPECT_EQ(f.engine.scene()->name(), content::kFightSceneName);
    EXPECT_TRUE(f.hud().ratePanel->activeSelf());
    f.tap(f.scene().findAny("LaterButton"));
    EXPECT_FALSE(f.hud().ratePanel->activeSelf());
    EXPECT_EQ(state::get(f.engine.module<Preferences>(), state::kGAMEOVER_COUNT), 0);
    f.tap(f.scene().findAny("NextButton"));
    EXPECT_EQ(f.engine.scene()->name(), state::kLevelSelectionScene)
        << "NEXT leaves for the level screen";
}

// A panel opened while the match goes on (no freeze comes) does not wait for ever and never
// stops time by itself.
TEST(RatePrompt, APanelThatNeverFreezesGivesUpWithoutAsking) {
    EndOfMatch f;
    f.preset({});
    f.build();
    Preferences& prefs = f.engine.module<Preferences>();
    f.hud().winPanel->SetActive(true);
    const auto* check = f.hud().winPanel->get<content::PanelSettledCalls>();
    ASSERT_NE(check, nullptr);
    EXPECT_EQ(check->runningCoroutines(), 1u);
    f.seconds(check->settleLimitSec + 0.5f);
    EXPECT_EQ(check->runningCoroutines(), 0u) << "the wait ended";
    EXPECT_EQ(state::get(prefs, state::kGAMEOVER_COUNT), 0);
    EXPECT_FALSE(f.frozen());
}
