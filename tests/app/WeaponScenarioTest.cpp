// Fifty seeded autoplay matches with the weapons in the ring: the player walks to a prop now and
// then and presses whatever weapon control shows; the opponent takes up what it stands at.
// Every match still ends on its panel within the game-time cap, with the watchdog never
// stepping in, no thrown prop left in the scene and no weapon flag left set.
//
// The matches are dealt to shards that run side by side; the sanitizer run sets
// TB_WEAPON_MATCHES to play fewer of them, taken evenly from the whole fifty (every fifth for
// ten), since the seeds that bring the player to the hammer are few and far between. Each
// shard writes what both sides used to a file of its own; the totals test, which ctest runs
// only after every shard (a fixture, see tests/CMakeLists.txt), adds them up and asks that both
// sides swung the hammer and threw a prop somewhere in the run. It takes the files away as it
// reads them, so a second look without the shards playing again finds nothing to count.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "AutoPlayerMatch.h"

namespace {

constexpr int kDefaultMatches = 50;
constexpr int kShards = TB_WEAPON_SHARDS;
constexpr double kGameTimeCapSec = 360.0;

int weaponMatches() {
    const char* text = std::getenv("TB_WEAPON_MATCHES");
    if (!text || !*text) return kDefaultMatches;
    return std::clamp(std::atoi(text), 1, kDefaultMatches);
}

// The j-th match the run plays, of the fifty.
int matchIndex(int j) {
    return j * kDefaultMatches / weaponMatches();
}

std::filesystem::path root() {
    return std::filesystem::path(TB_TEST_BINARY_DIR) / "weapons";
}

std::filesystem::path countsFile(int shard) {
    return root() / ("counts-" + std::to_string(shard) + ".txt");
}

// What one shard saw: its matches and both sides' weapon attacks.
struct Counts {
    int matches = 0;
    int playerHammer = 0, playerThrows = 0, enemyHammer = 0, enemyThrows = 0;

    Counts& operator+=(const Counts& o) {
        matches += o.matches;
        playerHammer += o.playerHammer;
        playerThrows += o.playerThrows;
        enemyHammer += o.enemyHammer;
        enemyThrows += o.enemyThrows;
        return *this;
    }
};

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

struct WeaponScenario : ::testing::TestWithParam<int> {};

}  // namespace

TEST_P(WeaponScenario, EveryMatchEndsAndLeavesNoWeaponBehind) {
    const int shard = GetParam();
    std::filesystem::create_directories(root());
    std::filesystem::remove(countsFile(shard));
    Counts counts;
    for (int j = shard; j < weaponMatches(); j += kShards) {
        const int i = matchIndex(j);
        tb::app::MatchChoice c = choiceFor(i);
        const auto dir = root() / std::to_string(i);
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
        std::printf(
            "weapons in match %d (seed %llu): player hammer %d throws %d, opponent "
            "hammer %d throws %d\n",
            i, static_cast<unsigned long long>(c.seed), r.hammerAttacks[0], r.propThrows[0],
            r.hammerAttacks[1], r.propThrows[1]);
        ++counts.matches;
        counts.playerHammer += r.hammerAttacks[0];
        counts.enemyHammer += r.hammerAttacks[1];
        counts.playerThrows += r.propThrows[0];
        counts.enemyThrows += r.propThrows[1];
    }
    std::ofstream out(countsFile(shard));
    out << counts.matches << ' ' << counts.playerHammer << ' ' << counts.playerThrows << ' '
        << counts.enemyHammer << ' ' << counts.enemyThrows << '\n';
    ASSERT_TRUE(out.good()) << "cannot write " << countsFile(shard);
}

INSTANTIATE_TEST_SUITE_P(Shards, WeaponScenario, ::testing::Range(0, kShards));

TEST(WeaponScenarioTotals, BothSidesSwingTheHammerAndThrowAProp) {
    Counts total;
    for (int shard = 0; shard < kShards; ++shard) {
        std::ifstream in(countsFile(shard));
        Counts c;
        in >> c.matches >> c.playerHammer >> c.playerThrows >> c.enemyHammer >> c.enemyThrows;
        ASSERT_TRUE(in) << "shard " << shard << " has not reported (" << countsFile(shard)
                        << "); run the shards first";
        in.close();
        std::filesystem::remove(countsFile(shard));
        total += c;
    }
    std::printf(
        "weapons over %d matches: player hammer %d, player throws %d, opponent hammer %d, "
        "opponent throws %d\n",
        total.matches, total.playerHammer, total.playerThrows, total.enemyHammer,
        total.enemyThrows);
    EXPECT_EQ(total.matches, weaponMatches()) << "every match is counted once";
    EXPECT_GT(total.playerHammer, 0);
    EXPECT_GT(total.playerThrows, 0);
    EXPECT_GT(total.enemyHammer, 0);
    EXPECT_GT(total.enemyThrows, 0);
}
