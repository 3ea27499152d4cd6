#include <cstdlib>
// Fifty seeded autoplay matches with the weapons in the ring: the player walks to a prop now and
// then and presses whatever weapon control shows; the opponent takes up what it stands at.
// Across the run both sides must swing the hammer and throw a prop; every match still ends on
// its panel within the game-time cap, with the watchdog never stepping in, no thrown prop left
// in the scene and no weapon flag left set.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "AutoPlayerMatch.h"

namespace {

constexpr int kMatches = 50;
constexpr double kGameTimeCapSec = 360.0;

// The three modes in turn over the first levels, opponents varying; seeds of their own.
tb::app::MatchChoice choiceFor(int i) {
    tb::app::MatchChoice c;
    c.mode = i % 3 + 1;
    c.level = (i / 3) % 10;
    c.seed = 9101u + static_cast<std::uint64_t>(i);
    c.enemy = "E" + std::to_string((i * 5) % 11 + 1);
    c.gameTimeCapSec = kGameTimeCapSec;
    return c;
}

}  // namespace

TEST(WeaponScenario, BothSidesUseEveryKindOfWeaponAndNothingIsLeftBehind) {
    const auto root = std::filesystem::path(TB_TEST_BINARY_DIR) / "weapons";
    int playerHammer = 0, playerThrows = 0, enemyHammer = 0, enemyThrows = 0;
    for (int i = std::getenv("TB_W_FROM") ? std::atoi(std::getenv("TB_W_FROM")) : 0; i < kMatches;
         ++i) {
        tb::app::MatchChoice c = choiceFor(i);
        const auto dir = root / std::to_string(i);
        std::filesystem::remove_all(dir);
        c.dataDir = dir;
        const tb::app::MatchRecord r = tb::app::playAutoplayedMatch(c);
        SCOPED_TRACE("match " + std::to_string(i) + ": mode " + std::to_string(c.mode) + " level " +
                     std::to_string(c.level + 1) + " against " + c.enemy + " seed " +
                     std::to_string(c.seed));
        EXPECT_TRUE(r.panel) << "no panel after " << r.matchSec << " s of game time";
        EXPECT_LE(r.matchSec, kGameTimeCapSec);
        EXPECT_EQ(r.exchangeTimeouts, 0) << "a weapon attack or combo needed the watchdog";
        EXPECT_EQ(r.combosAfterRoundEnd, 0);
        EXPECT_EQ(r.propsInFlight, 0) << "a thrown prop is still in the scene";
        EXPECT_EQ(r.weaponFlagsLeft, "") << "weapon flags still set at the end";
        // The player takes the hammer up once a match at most: it leaves the ring with him.
        EXPECT_LE(r.hammerAttacks[0], 1);
        playerHammer += r.hammerAttacks[0];
        enemyHammer += r.hammerAttacks[1];
        playerThrows += r.propThrows[0];
        enemyThrows += r.propThrows[1];
    }
    std::printf(
        "weapons over %d matches: player hammer %d, player throws %d, opponent hammer %d, "
        "opponent throws %d\n",
        kMatches, playerHammer, playerThrows, enemyHammer, enemyThrows);
    EXPECT_GT(playerHammer, 0);
    EXPECT_GT(playerThrows, 0);
    EXPECT_GT(enemyHammer, 0);
    EXPECT_GT(enemyThrows, 0);
}
