// Fifty seeded tag-team matches played by the autoplay on the level table's tag-team levels: the
// player taps his portraits to tag out once his fighter has taken enough, the opponent tags once
// at 50 health, and each match opens with one side's wrestler climbing into the ring. Across the
// run both sides tag, the partner climbs in for each side, and each side's wrestler makes the
// ring entry; every match ends on its panel within the game-time cap without the watchdog, and
// after every frame each side shows exactly one wrestler in the ring. Five shards run side by
// side; the sanitizer run sets TB_TAG_MATCHES to play fewer. The opponent tags in only about
// half the matches, so a shard of a few matches may see none: each shard writes its counts to a
// file, and the totals test, which ctest runs after every shard (a fixture, see
// tests/CMakeLists.txt), asks that both sides tagged, came in and made the entry across the run.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "AutoPlayerMatch.h"
#include "content/roster/LevelTable.h"

namespace {

constexpr int kDefaultMatches = 50;
constexpr int kShards = 5;
constexpr double kGameTimeCapSec = 420.0;

int tagMatches() {
    const char* text = std::getenv("TB_TAG_MATCHES");
    if (!text || !*text) return kDefaultMatches;
    return std::clamp(std::atoi(text), kShards, kDefaultMatches);
}

struct TagLevel {
    int mode, level;
    tb::content::LevelOpponents who;
};

std::vector<TagLevel> tagLevels() {
    std::vector<TagLevel> out;
    for (int mode = 1; mode <= 3; ++mode)
        for (int n = 1; n <= tb::content::kLevelsPerMode; ++n)
            if (auto l = tb::content::levelOpponents(mode, n); l && l->tagTeam())
                out.push_back({mode, n - 1, *l});
    return out;
}

// Match i: the tag-team levels in turn, the player's partner and the seed varying with i.
tb::app::MatchChoice choiceFor(int i, const std::vector<TagLevel>& levels) {
    const TagLevel& l = levels[static_cast<std::size_t>(i) % levels.size()];
    tb::app::MatchChoice c;
    c.mode = l.mode;
    c.level = l.level;
    c.enemy = tb::content::enemy1Of(l.who);
    c.enemy2 = tb::content::enemy2Of(l.who);
    c.tagTeam = true;
    c.partner = (i * 3) % 10 + 1;  // the player's own wrestler is 0
    c.seed = 11001u + static_cast<std::uint64_t>(i);
    c.gameTimeCapSec = kGameTimeCapSec;
    return c;
}

std::filesystem::path root() {
    return std::filesystem::path(TB_TEST_BINARY_DIR) / "tag";
}

std::filesystem::path countsFile(int shard) {
    return root() / ("counts-" + std::to_string(shard) + ".txt");
}

struct TagScenario : ::testing::TestWithParam<int> {};

}  // namespace

TEST_P(TagScenario, BothSidesTagAndEnterAndEachKeepsOneFighterInTheRing) {
    const std::vector<TagLevel> levels = tagLevels();
    ASSERT_FALSE(levels.empty()) << "the level table has no tag-team level";
    const int shard = GetParam();
    int played = 0;
    int tags[2] = {0, 0}, handOvers[2] = {0, 0}, entries[2] = {0, 0};
    for (int i = shard; i < tagMatches(); i += kShards) {
        tb::app::MatchChoice c = choiceFor(i, levels);
        const auto dir = root() / std::to_string(i);
        std::filesystem::remove_all(dir);
        c.dataDir = dir;
        const tb::app::MatchRecord r = tb::app::playAutoplayedMatch(c);
        SCOPED_TRACE("match " + std::to_string(i) + ": mode " + std::to_string(c.mode) + " level " +
                     std::to_string(c.level + 1) + " against " + c.enemy + " and " + c.enemy2 +
                     ", partner " + std::to_string(c.partner) + ", seed " + std::to_string(c.seed));
        ++played;
        EXPECT_TRUE(r.panel) << "no panel after " << r.matchSec << " s of game time";
        EXPECT_LE(r.matchSec, kGameTimeCapSec);
        EXPECT_EQ(r.exchangeTimeouts, 0) << "a tag, the entry or a move needed the watchdog";
        EXPECT_EQ(r.framesWithoutOneFighter, 0)
            << "a side showed no wrestler or two in the ring, first after frame "
            << r.firstFrameWithoutOneFighter;
        EXPECT_EQ(r.ringEntries[0] + r.ringEntries[1], 1) << "the match opens with one entry";
        EXPECT_LE(r.tags[1], 1) << "the opponent tags once a match at most";
        for (int side = 0; side < 2; ++side) {
            // Every tag that starts hands over and ends, even one the round end cuts short.
            EXPECT_EQ(r.tagHandOvers[side], r.tags[side]);
            EXPECT_EQ(r.tagsDone[side], r.tags[side]);
            tags[side] += r.tags[side];
            handOvers[side] += r.tagHandOvers[side];
            entries[side] += r.ringEntries[side];
        }
    }
    std::printf(
        "tag shard %d: %d matches; tags player %d, opponent %d; partners in player %d, opponent "
        "%d; ring entries player %d, opponent %d\n",
        shard, played, tags[0], tags[1], handOvers[0], handOvers[1], entries[0], entries[1]);
    std::filesystem::create_directories(root());
    std::ofstream out(countsFile(shard));
    out << played << ' ' << tags[0] << ' ' << tags[1] << ' ' << handOvers[0] << ' '
        << handOvers[1] << ' ' << entries[0] << ' ' << entries[1] << '\n';
    ASSERT_TRUE(out.good()) << "cannot write " << countsFile(shard);
}

INSTANTIATE_TEST_SUITE_P(Shards, TagScenario, ::testing::Range(0, kShards));

// Takes the shards' files away as it reads them, so a second look without the shards playing
// again finds nothing to count.
TEST(TagScenarioTotals, BothSidesTagAndEnterSomewhereInTheRun) {
    int played = 0, tags[2] = {0, 0}, handOvers[2] = {0, 0}, entries[2] = {0, 0};
    for (int shard = 0; shard < kShards; ++shard) {
        std::ifstream in(countsFile(shard));
        int n = 0, t[2], h[2], e[2];
        in >> n >> t[0] >> t[1] >> h[0] >> h[1] >> e[0] >> e[1];
        ASSERT_TRUE(in) << "shard " << shard << " has not reported (" << countsFile(shard)
                        << "); run the shards first";
        in.close();
        std::filesystem::remove(countsFile(shard));
        played += n;
        for (int side = 0; side < 2; ++side) {
            tags[side] += t[side];
            handOvers[side] += h[side];
            entries[side] += e[side];
        }
    }
    std::printf(
        "tags over %d matches: player %d, opponent %d; partners in player %d, opponent %d; ring "
        "entries player %d, opponent %d\n",
        played, tags[0], tags[1], handOvers[0], handOvers[1], entries[0], entries[1]);
    EXPECT_EQ(played, tagMatches()) << "every match is counted once";
    for (int side = 0; side < 2; ++side) {
        const char* who = side == 0 ? "the player" : "the opponent";
        EXPECT_GT(tags[side], 0) << who << " never tagged";
        EXPECT_GT(handOvers[side], 0) << who << "'s partner never came in";
        EXPECT_GT(entries[side], 0) << who << " never made the ring entry";
    }
}
