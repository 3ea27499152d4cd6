// The soak: many whole matches played by the autoplay inside this process, spread over every
// mode and level. No match may get stuck: each reaches its end panel within a game-time cap,
// nothing starts after the round end, the watchdog never has to step in with the game's own
// moves, and the panel pays and unlocks as the result says. Ten shards run side by side; the
// sanitizer run sets TB_SOAK_MATCHES to play fewer.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "AutoPlayerMatch.h"

namespace {

constexpr int kDefaultMatches = 200;
constexpr int kShards = 10;
constexpr double kGameTimeCapSec = 360.0;

int soakMatches() {
    const char* text = std::getenv("TB_SOAK_MATCHES");
    if (!text || !*text) return kDefaultMatches;
    return std::clamp(std::atoi(text), 1, kDefaultMatches);
}

// Match i: the three modes in turn, each walking its ten levels; seed and opponent vary with i.
tb::app::MatchChoice choiceFor(int i) {
    tb::app::MatchChoice c;
    c.mode = i % 3 + 1;
    c.level = (i / 3) % 10;
    c.seed = 7001u + static_cast<std::uint64_t>(i);
    c.enemy = "E" + std::to_string((i * 7) % 11 + 1);
    c.gameTimeCapSec = kGameTimeCapSec;
    return c;
}

struct Soak : ::testing::TestWithParam<int> {};

}  // namespace

TEST_P(Soak, EveryMatchReachesItsPanelAndTheRoundEndHolds) {
    const int shard = GetParam();
    const auto root = std::filesystem::path(TB_TEST_BINARY_DIR) / "soak";
    int played = 0, playerWins = 0;
    double longestSec = 0.0;
    const auto wallStart = std::chrono::steady_clock::now();
    for (int i = shard; i < soakMatches(); i += kShards) {
        tb::app::MatchChoice c = choiceFor(i);
        const auto dir = root / std::to_string(i);
        std::filesystem::remove_all(dir);
        c.dataDir = dir;  // the preference store on disk, as a player's
        const tb::app::MatchRecord r = tb::app::playAutoplayedMatch(c);
        SCOPED_TRACE("match " + std::to_string(i) + ": mode " + std::to_string(c.mode) + " level " +
                     std::to_string(c.level + 1) + " against " + c.enemy + " seed " +
                     std::to_string(c.seed));
        ++played;
        longestSec = std::max(longestSec, r.matchSec);
        EXPECT_TRUE(r.panel) << "no panel after " << r.matchSec << " s of game time";
        EXPECT_LE(r.matchSec, kGameTimeCapSec);
        EXPECT_GE(r.roundEnds, 1);
        EXPECT_EQ(r.combosAfterRoundEnd, 0) << "a combo started after the round end";
        EXPECT_EQ(r.exchangeTimeouts, 0) << "the game's own moves end without the watchdog";
        if (r.winner == "Player") {
            ++playerWins;
            EXPECT_EQ(r.panelName, "win");
            EXPECT_EQ(r.coinsAfter, r.coinsBefore + r.reward);
            EXPECT_EQ(r.unlockedAfter, r.unlockedBefore + 1) << "the next level opens";
        } else {
            EXPECT_EQ(r.winner, "Enemy");
            EXPECT_EQ(r.panelName, "fail");
            EXPECT_EQ(r.coinsAfter, r.coinsBefore) << "a lost match pays nothing";
            EXPECT_EQ(r.unlockedAfter, r.unlockedBefore);
        }
    }
    const double wallSec =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    std::printf(
        "soak shard %d: %d matches, %d won by the player, longest %.1f s of game time, %.1f s "
        "wall\n",
        shard, played, playerWins, longestSec, wallSec);
    EXPECT_GT(played, 0);
}

INSTANTIATE_TEST_SUITE_P(Shards, Soak, ::testing::Range(0, kShards));
