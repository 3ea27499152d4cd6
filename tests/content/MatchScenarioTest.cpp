// The road of one strike to a won level, on the real fight scene: a punch pressed on the
// screen lands with the mode's addition, pauses the opponent, earns a taunt; a knock-out
// stages the round end and the pin count; the panel pays the level's coins 17 s after the
// knock-out; 1.8 s later the next level unlocks, the win is reported and the scene stops.
// A lost match ends the same way with the fail report and no coins.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "FightSceneFixture.h"
#include "fight/combat/HitReaction.h"
#include "platform/input/Input.h"
#include "platform/ui/UiRect.h"

using namespace tb;
using namespace tb::test;

namespace {

struct Road : FightSceneFixture {
    std::vector<nlohmann::json> events() {
        std::vector<nlohmann::json> out;
        for (const std::string& line : engine.events().recorded())
            out.push_back(nlohmann::json::parse(line));
        return out;
    }
    const nlohmann::json* last(const std::string& name) {
        static nlohmann::json found;
        const auto all = events();
        for (auto it = all.rbegin(); it != all.rend(); ++it)
            if ((*it)["event"] == name) {
                found = *it;
                return &found;
            }
        return nullptr;
    }
    int count(const std::string& name) {
        int n = 0;
        for (const auto& e : events()) n += e["event"] == name;
        return n;
    }
    // A finger on the punch control, as a player presses it.
    void tapPunch() {
        Entity* button = scene().findAny("PunchButton");
        ASSERT_NE(button, nullptr);
        Input& in = engine.module<Input>();
        const Vec2 at = button->get<UiRect>()->screenRect(in.screenSize()).center();
        in.touchBegan(3, at);
        frames(3);
        in.touchEnded(3, at);
        frames(1);
    }
    void faceOff(float gap) {
        pFree()->transform().setPosition({0.0f, 0.0f, 0.0f});
        eFree()->transform().setPosition({0.0f, 0.0f, gap});
        pFree()->transform().lookAt({0.0f, 0.0f, gap});
        eFree()->transform().lookAt({0.0f, 0.0f, 0.0f});
    }
};

struct WinCase {
    int mode;
    int level;       // 0-based
    float addition;  // to the receiver's damage when the opponent is hit
    int reward;
    const char* winEvent;
};

}  // namespace

class RoadToAWonLevel : public ::testing::TestWithParam<WinCase> {};

TEST_P(RoadToAWonLevel, StrikeKnockOutPanelCoinsUnlockAndFreeze) {
    const WinCase c = GetParam();
    Road r;
    r.preset({.mode = c.mode, .level = c.level});
    Preferences& prefs = r.engine.module<Preferences>();
    state::set(prefs, state::kCoin, 1000);
    r.build();
    r.engine.events().setRecording(true);
    r.bellWithAQuietOpponent();

    // One strike: the swing's damage plus the mode's addition comes off the opponent.
    r.faceOff(0.9f);
    r.tapPunch();
    ASSERT_TRUE(r.until([&] { return r.count("strike_landed") > 0; }, 3.0f))
        << "the punch never landed";
    const float damage = (*r.last("strike_landed"))["damage"].get<float>();
    EXPECT_NEAR(Road::health(r.eFree()), 100.0f - (damage + c.addition), 1e-3f);
    EXPECT_TRUE(r.cm().forEnemyReaction) << "the hit pause holds the opponent";
    EXPECT_TRUE(r.until([&] { return !r.cm().forEnemyReaction; }, 2.5f)) << "the pause ends";

    // Once they stand apart the striker taunts.
    r.faceOff(2.0f);
    EXPECT_TRUE(r.until([&] { return !r.cm().tauntOfEnemy; }, 1.0f));

    // The knock-out strike, once both are back to their footwork (the taunt played out).
    ASSERT_TRUE(r.until(
        [&] { return Road::inLocomotion(r.pFree()) && Road::inLocomotion(r.eFree()); }, 5.0f));
    r.eFree()->get<User_Stats>()->Health = 6.0f;
    r.faceOff(0.9f);
    r.tapPunch();
    ASSERT_TRUE(r.until([&] { return r.count("knock_out") > 0; }, 3.0f));
    const double ko = (*r.last("knock_out"))["t"].get<double>();
    EXPECT_LE(Road::health(r.eFree()), 5.0f);
    ASSERT_GE(r.count("round_end"), 1);
    EXPECT_EQ((*r.last("round_end"))["winner"], "Player");
    EXPECT_TRUE(r.pCombo()->activeSelf()) << "both wrestlers are staged on their combo bodies";

    // Settle, pin count, panel with the coins at 17 s, unlock, report and freeze at 18.8 s.
    ASSERT_TRUE(r.until([&] { return r.count("panel_shown") > 0; }, 20.0f));
    const nlohmann::json panel = *r.last("panel_shown");
    EXPECT_EQ(panel["panel"], "win");
    EXPECT_NEAR(panel["t"].get<double>() - ko, 17.0, 0.05);
    EXPECT_EQ(r.count("pin_count"), 6) << "1-2-3, once for each round-end call";
    EXPECT_EQ(state::get(prefs, state::kCoin), 1000 + c.reward);
    const auto unlockKey = *state::unlockLevelKey(c.mode);
    EXPECT_EQ(state::get(prefs, unlockKey), c.level + 1)
        << "not yet: the unlock follows 1.8 s later";
    ASSERT_TRUE(r.until([&] { return r.engine.timeScale() == 0.0f; }, 3.0f));
    EXPECT_EQ(state::get(prefs, unlockKey), c.level + 2);
    const nlohmann::json* report = r.last("analytics");
    ASSERT_NE(report, nullptr);
    EXPECT_EQ((*report)["name"], c.winEvent);
    EXPECT_EQ((*report)["params"]["GamePlay"], c.level);
    EXPECT_NEAR((*report)["t"].get<double>() - ko, 18.8, 0.05);
}

INSTANTIATE_TEST_SUITE_P(Levels, RoadToAWonLevel,
                         ::testing::Values(WinCase{1, 0, 2.0f, 100, "E_LevelWin"},
                                           WinCase{3, 7, 0.0f, 300, "H_LevelWin"}));

TEST(RoadToALostLevel, KnockedOutPlayerSeesTheFailPanelAndEarnsNothing) {
    Road r;
    r.preset({.mode = 1, .level = 0});
    Preferences& prefs = r.engine.module<Preferences>();
    state::set(prefs, state::kCoin, 1000);
    r.build();
    r.engine.events().setRecording(true);
    // The opponent fights from the bell on; the player stands still with little left.
    r.pFree()->get<User_Stats>()->Health = 6.0f;
    ASSERT_TRUE(r.until([&] { return r.count("knock_out") > 0; }, 60.0f))
        << "the opponent never finished it";
    EXPECT_EQ((*r.last("round_end"))["winner"], "Enemy");
    ASSERT_TRUE(
        r.until([&] { return r.engine.timeScale() == 0.0f && r.count("panel_shown") > 0; }, 25.0f));
    EXPECT_EQ((*r.last("panel_shown"))["panel"], "fail");
    EXPECT_EQ((*r.last("analytics"))["name"], "E_LevelFail");
    EXPECT_EQ(state::get(prefs, state::kCoin), 1000);
    EXPECT_EQ(state::get(prefs, state::kE_UnlockLevel), 1);
}
