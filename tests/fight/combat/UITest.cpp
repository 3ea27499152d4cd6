// The fight HUD's end-of-match flow on the scene clock: panels, coins, unlocks, analytics
// and the freeze; pause and resume; the rate prompt; where Next leads.
#include <gtest/gtest.h>

#include <limits>

#include "fight/FightFixture.h"
#include "platform/services/Analytics.h"
#include "platform/services/AppFocus.h"
#include "state/SceneFlow.h"

using namespace tb;
using namespace tb::test;

namespace {

// Counts recorded lines, not occurrences: a line holding the needle twice adds one. Callers put
// quotes inside the needle when they want a whole event name instead of part of a longer one.
// Nothing is reset between calls, so a count covers the time since recording was switched on.
int countEvents(const Engine& e, const std::string& needle) {
    int n = 0;
    for (const std::string& line : const_cast<Engine&>(e).events().recorded())
        n += line.find(needle) != std::string::npos;
    return n;
}

}  // namespace

TEST(FightHud, WinFlowPaysUnlocksReportsAndFreezes) {
    FightFixture f;
    f.preset(1, 2);  // Easy level 3 (index 2); its reward is 120
    state::set(f.engine.module<Preferences>(), state::kE_UnlockLevel, 3);
    state::set(f.engine.module<Preferences>(), state::kCoin, 40);
    // Where Next leads; an empty stand-in is enough to arrive.
    f.engine.registerScene(std::string(state::kLevelSelectionScene), [](Scene&) {});
    f.build();
    f.engine.events().setRecording(true);
    // The preferences belong to the engine, not the scene, so this reference still reads current
    // values after OnNext() has replaced the fight.
    Preferences& p = f.engine.module<Preferences>();

    f.hud->onLevelComplete();
    // The checks at 6.9 s and 7.1 s bracket the moment the win panel opens.
    f.seconds(6.9f);
    EXPECT_FALSE(f.hud->winPanel->activeSelf());
    f.seconds(0.2f);
    EXPECT_TRUE(f.hud->winPanel->activeSelf());
    // 40 coins plus the reward of 120. The coins are paid by the time the panel shows, while the
    // unlock and the report come later.
    EXPECT_EQ(state::get(p, state::kCoin), 160);
    EXPECT_EQ(f.hud->totalRewardOfLevel->text, "120");
    EXPECT_EQ(f.hud->totalCoins->text, "160");
    EXPECT_EQ(state::get(p, state::kE_UnlockLevel), 3) << "unlocking waits 1.8 s more";
    f.seconds(1.8f);
    // Winning index 2, the third level, moves the unlock mark from 3 to 4.
    EXPECT_EQ(state::get(p, state::kE_UnlockLevel), 4);
    EXPECT_EQ(countEvents(f.engine, "\"E_LevelWin\""), 1);
    EXPECT_FLOAT_EQ(f.engine.timeScale(), 0.0f);
    EXPECT_FALSE(f.hud->music->get<AudioSource>()->enabled());

    f.hud->OnNext();  // Easy index 2: back to the level screen, nothing unlocked
    // The scene change is checked after one more frame, which must go through although the time
    // scale is still 0 from the freeze.
    f.engine.runFrame(kHeadlessFrameSec);
    EXPECT_EQ(f.engine.scene()->name(), state::kLevelSelectionScene);
    EXPECT_NE(state::get(p, state::kM_Unlock), 1) << "Medium opens only after Easy's fifth level";
    EXPECT_EQ(state::get(p, state::kMode), 1);
}

TEST(FightHud, WinRewardOnAFullPurseKeepsTheBalanceAtItsTop) {
    FightFixture f;
    f.preset(1, 2);  // reward 120
    constexpr int kMax = std::numeric_limits<int>::max();
    // The purse is 50 short of the largest int and the reward is 120, so a plain addition would
    // overflow by 70. The sum has to be capped before it is stored.
    state::set(f.engine.module<Preferences>(), state::kCoin, kMax - 50);
    f.build();
    f.hud->onLevelComplete();
    f.seconds(7.1f);
    ASSERT_TRUE(f.hud->winPanel->activeSelf());
    EXPECT_EQ(state::get(f.engine.module<Preferences>(), state::kCoin), kMax);
    EXPECT_EQ(f.hud->totalCoins->text, std::to_string(kMax));
}

TEST(FightHud, LoseFlowReportsWithoutCoins) {
    FightFixture f;
    // Mode 3 gives the event its H_ prefix, where mode 1 gives E_, and level index 7 comes back as
    // the GamePlay value.
    f.preset(3, 7);
    state::set(f.engine.module<Preferences>(), state::kCoin, 40);
    f.build();
    f.engine.events().setRecording(true);
    f.hud->onFail();
    // The winner is set within onFail() itself, before any frame runs.
    EXPECT_EQ(f.cm->winnerPerson, "Enemy");
    f.seconds(7.1f);
    EXPECT_TRUE(f.hud->failPanel->activeSelf());
    f.seconds(1.8f);
    EXPECT_EQ(countEvents(f.engine, "\"H_LevelFail\""), 1);
    // Looks at the last recorded line only, so the fail report must be the newest event at this
    // point.
    EXPECT_NE(f.engine.events().recorded().back().find("\"GamePlay\":7"), std::string::npos);
    EXPECT_EQ(state::get(f.engine.module<Preferences>(), state::kCoin), 40);
    EXPECT_FLOAT_EQ(f.engine.timeScale(), 0.0f);
}

// The panel's buttons work as soon as it shows, 1.8 s before its bookkeeping: leaving early
// must still unlock the next level and report the result, once.
TEST(FightHud, APanelButtonPressedBeforeTheFreezeStillRecordsTheResult) {
    struct Case {
        const char* handler;
        bool win;
    };
    const Case cases[] = {{"OnNext", true}, {"onHome", true},  {"onRestart", true},
                          {"Modes", true},  {"onHome", false}, {"onRestart", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.handler) + (c.win ? " after a win" : " after a loss"));
        FightFixture f;
        f.preset(1, 2);
        state::set(f.engine.module<Preferences>(), state::kE_UnlockLevel, 3);
        // Registers all the other screens, so each handler has a real destination. With only the
        // fight registered the buttons lead back into it, and the scene name check below would
        // fail.
        for (std::string_view screen : state::kSceneBuildOrder)
            if (screen != state::kGamePlayScene)
                f.engine.registerScene(std::string(screen), [](Scene&) {});
        f.build();
        f.engine.events().setRecording(true);
        if (c.win)
            f.hud->onLevelComplete();
        else
            f.hud->onFail();
        // At 7.1 s the panel is up but the delayed bookkeeping, 1.8 s behind it, has not run. The
        // unlock and the report seen below must therefore come from the button handler.
        f.seconds(7.1f);
        ASSERT_TRUE((c.win ? f.hud->winPanel : f.hud->failPanel)->activeSelf());
        f.hud->call(c.handler);
        f.engine.runFrame(kHeadlessFrameSec);
        EXPECT_NE(f.engine.scene()->name(), state::kGamePlayScene);
        const Preferences& p = f.engine.module<Preferences>();
        EXPECT_EQ(state::get(p, state::kE_UnlockLevel), c.win ? 4 : 3);
        EXPECT_EQ(countEvents(f.engine, c.win ? "\"E_LevelWin\"" : "\"E_LevelFail\""), 1);
        // Runs past the moment the delayed bookkeeping was due, about 8.8 s after the match ended.
        // If it still fired, there would be a second event or a frozen time scale in the new
        // scene.
        f.seconds(2.0f);
        EXPECT_EQ(countEvents(f.engine, c.win ? "\"E_LevelWin\"" : "\"E_LevelFail\""), 1)
            << "reported once";
        EXPECT_EQ(state::get(p, state::kE_UnlockLevel), c.win ? 4 : 3);
        EXPECT_FLOAT_EQ(f.engine.timeScale(), 1.0f);
    }
}

TEST(FightHud, ResumeInsideTheFreezeDelayCancelsTheFreeze) {
    FightFixture f;
    f.preset(1, 0);
    // With music set to off, resuming must not simply switch the audio source back on.
    state::set(f.engine.module<Preferences>(), state::kMusic, std::string("Off"));
    f.build();
    f.hud->onPause();
    EXPECT_TRUE(f.hud->pausePanel->activeSelf());
    f.seconds(1.0f);
    f.hud->onResume();
    // Three seconds after the pause began, any freeze left pending would have struck, since the
    // second pause below is frozen within 1.9 s.
    f.seconds(2.0f);
    EXPECT_FLOAT_EQ(f.engine.timeScale(), 1.0f) << "never frozen with no panel shown";
    EXPECT_FALSE(f.hud->music->get<AudioSource>()->enabled()) << "music stays off when set off";

    f.hud->onPause();
    f.seconds(1.9f);
    EXPECT_FLOAT_EQ(f.engine.timeScale(), 0.0f);
    f.hud->onResume();
    EXPECT_FLOAT_EQ(f.engine.timeScale(), 1.0f);
    EXPECT_FALSE(f.hud->pausePanel->activeSelf());
}

// Hiding the game (the page hidden or out of focus): the front-end runs one frame with dt 0
// and stops stepping; a hide may also begin and end between two frames. Mid-fight the pause
// panel opens and the fight freezes on that frame; when the game is back the panel waits for
// the player. With an end panel up, or a pause already frozen, nothing changes.
TEST(FightHud, HidingTheGamePausesARunningFightAndThePanelWaitsForThePlayer) {
    enum class Before { Nothing, PausePressed, PauseFrozen, FailPanelUp };
    enum class Hide { DtZeroFrame, BetweenFrames };
    struct Case {
        const char* what;
        Before before;
        Hide hide;
        // Differs from frozenAfter when the pause was already frozen: the hide then does nothing,
        // yet time still stands.
        bool acts;         // the hide itself pauses and freezes the fight
        bool frozenAfter;  // game time stands still once the game is back
    };
    const Case cases[] = {
        {"mid-fight, the dt-0 frame", Before::Nothing, Hide::DtZeroFrame, true, true},
        {"mid-fight, hidden and shown between frames", Before::Nothing, Hide::BetweenFrames, true,
         true},
        {"inside the pause's freeze delay", Before::PausePressed, Hide::DtZeroFrame, true, true},
        {"pause already frozen", Before::PauseFrozen, Hide::DtZeroFrame, false, true},
        {"the lose panel up, not yet frozen", Before::FailPanelUp, Hide::DtZeroFrame, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FightFixture f;
        f.preset(1, 0);
        f.build();
        f.engine.events().setRecording(true);
        AppFocus& focus = f.engine.module<AppFocus>();
        switch (c.before) {
            case Before::Nothing:
                f.seconds(0.5f);
                break;
            case Before::PausePressed:
                f.hud->onPause();
                // Half a second is inside the freeze delay: the panel is open but time still runs,
                // so the hide has to bring the freeze forward.
                f.seconds(0.5f);
                break;
            case Before::PauseFrozen:
                f.hud->onPause();
                f.seconds(2.0f);
                break;
            case Before::FailPanelUp:
                f.hud->onFail();
                f.seconds(7.1f);
                ASSERT_TRUE(f.hud->failPanel->activeSelf());
                break;
        }
        // Taken before the hide, because two of the cases already have the pause panel open.
        // Afterwards it must be open if it was before or if the hide acted, and closed in the lose
        // case.
        const bool pauseBefore = f.hud->pausePanel->activeSelf();
        focus.setHidden(true);
        // On the dt-0 frame no time passes, so the freeze cannot wait for a timer. In the other
        // branch the hidden flag is already cleared when the frame runs, so the hide has to be
        // remembered; reading the current flag would miss it.
        if (c.hide == Hide::DtZeroFrame) {
            f.engine.runFrame(0.0f);
            focus.setHidden(false);
        } else {
            focus.setHidden(false);
            f.engine.runFrame(kHeadlessFrameSec);
        }
        EXPECT_EQ(countEvents(f.engine, "paused_while_away"), c.acts ? 1 : 0);
        EXPECT_EQ(f.hud->pausePanel->activeSelf(), c.acts || pauseBefore);
        if (c.acts) {
            EXPECT_FLOAT_EQ(f.engine.timeScale(), 0.0f) << "frozen on the hiding frame";
        }
        const double gameTime = f.engine.time().time;
        // Three seconds also outlast the 1.8 s left in the lose flow, so that case ends with a
        // time scale of 0 as well. The closed pause panel is what tells it apart.
        f.seconds(3.0f);  // back, and the player has not touched anything yet
        if (c.frozenAfter) {
            EXPECT_TRUE(f.hud->pausePanel->activeSelf());
            EXPECT_FLOAT_EQ(f.engine.timeScale(), 0.0f);
            EXPECT_DOUBLE_EQ(f.engine.time().time, gameTime) << "the fight went on alone";
            EXPECT_FALSE(f.hud->music->get<AudioSource>()->enabled());
            f.hud->onResume();
            f.seconds(0.5f);
            EXPECT_FLOAT_EQ(f.engine.timeScale(), 1.0f);
            EXPECT_GT(f.engine.time().time, gameTime);
        } else {
            EXPECT_FALSE(f.hud->pausePanel->activeSelf());
            EXPECT_FLOAT_EQ(f.engine.timeScale(), 0.0f) << "the lose flow freezes as ever";
        }
    }
}

TEST(FightHud, RatePromptEveryThirdCallAndAnswersWhileFrozen) {
    FightFixture f;
    f.preset(1, 0);
    f.build();
    Preferences& p = f.engine.module<Preferences>();
    std::vector<bool> shown;
    for (int i = 0; i < 3; ++i) {
        f.hud->RateOnComplete();
        shown.push_back(f.hud->ratePanel->activeSelf());
    }
    EXPECT_EQ(shown, (std::vector<bool>{false, false, true}));
    // The third call shows the prompt and puts the counter back to 0, so the next round again
    // takes three calls.
    EXPECT_EQ(state::get(p, state::kGAMEOVER_COUNT), 0);
    EXPECT_FLOAT_EQ(f.engine.timeScale(), 0.0f);
    f.hud->onClickLater_2();
    // The time scale is 0 here, so a delay counted in scene time would never end. The answer has
    // to be timed on a clock that ignores the scale.
    f.seconds(1.1f);
    EXPECT_FALSE(f.hud->ratePanel->activeSelf())
        << "the delayed answer arrives although the scene is frozen";
}
