// Whole matches played through the on-screen controls, one process per seed, as a player
// would run them: every match reaches a panel in time, both sides win somewhere, both sides
// land combos somewhere, and coins and unlocks move exactly as the rules say.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

namespace {

// The values of one run's summary line. While parsed is false the other fields are just their
// defaults and say nothing about the match.
struct Summary {
    std::string winner;
    double matchSec = 0.0;
    int combosPlayer = 0, combosEnemy = 0;
    int coinsBefore = 0, coinsAfter = 0;
    std::string unlocksBefore, unlocksAfter;
    int analytics = 0;
    bool panel = false;
    bool parsed = false;
};

// Searches the whole output, so other text may surround the summary. Hits and blocked counts must
// be present but are not captured, which is why group 3 is already the player's combos; a new
// group in the pattern would shift the indices below. Without a match the result keeps parsed
// false.
Summary parse(const std::string& out) {
    static const std::regex re(
        "autoplay: winner=(\\w+) match_time=([0-9.]+)s hits=\\d+/\\d+ blocked=\\d+/\\d+ combos=(\\d+)/(\\d+) "
        "coins=(\\d+)->(\\d+) unlocks=([0-9/]+)->([0-9/]+) analytics=(\\d+) panel=(\\w+)");
    Summary s;
    std::smatch m;
    if (!std::regex_search(out, m, re)) return s;
    s.winner = m[1];
    s.matchSec = std::stod(m[2]);
    s.combosPlayer = std::stoi(m[3]);
    s.combosEnemy = std::stoi(m[4]);
    s.coinsBefore = std::stoi(m[5]);
    s.coinsAfter = std::stoi(m[6]);
    s.unlocksBefore = m[7];
    s.unlocksAfter = m[8];
    s.analytics = std::stoi(m[9]);
    s.panel = m[10] == "yes";
    s.parsed = true;
    return s;
}

}  // namespace

TEST(Autoplay, FiftySeedsEachReachAPanelWithRulesKept) {
    constexpr int kSeeds = 50;
    constexpr int kBatch = 4;  // processes at once
    const auto root = std::filesystem::path(TB_TEST_BINARY_DIR) / "autoplay";
    // A store left by an earlier run would break the checks for a new player's 500 coins and 1/0/0
    // unlocks.
    std::filesystem::remove_all(root);
    std::vector<Summary> results(kSeeds);
    for (int first = 1; first <= kSeeds; first += kBatch) {
        std::vector<FILE*> pipes;
        // The second condition trims the last batch, which starts at 49 and holds only two seeds.
        for (int seed = first; seed < first + kBatch && seed <= kSeeds; ++seed) {
            // Each seed has its own data directory, so processes running together do not share a
            // store.
            const std::string cmd = std::string(TB_RUNNER_PATH) + " --headless --autoplay --until panel --scene GamePlay --seed " +
                                    std::to_string(seed) + " --data-dir " + (root / std::to_string(seed)).string() +
                                    " 2>/dev/null";
            // popen does not wait for the command, so the whole batch is running before the first
            // output is read.
            pipes.push_back(popen(cmd.c_str(), "r"));
        }
        // Each pipe is read to its end before pclose, which waits for the process to exit. A later
        // process that fills its pipe meanwhile just pauses until its turn. If popen failed, the
        // output stays empty and the seed shows up below as unparsed.
        for (std::size_t i = 0; i < pipes.size(); ++i) {
            std::string out;
            std::array<char, 4096> buf{};
            std::size_t n;
            while (pipes[i] && (n = fread(buf.data(), 1, buf.size(), pipes[i])) > 0) out.append(buf.data(), n);
            if (pipes[i]) pclose(pipes[i]);
            // Seeds start at 1 and results at 0: in the batch from 5, i = 2 is seed 7 and goes to
            // index 6.
            results[static_cast<std::size_t>(first - 1) + i] = parse(out);
        }
    }

    int playerWins = 0, enemyWins = 0, playerCombos = 0, enemyCombos = 0;
    for (int i = 0; i < kSeeds; ++i) {
        const Summary& s = results[static_cast<std::size_t>(i)];
        SCOPED_TRACE("seed " + std::to_string(i + 1));
        // This assertion ends the test at the first seed without a summary, since its other fields
        // would mean nothing. The expectations after it let the remaining seeds be checked.
        ASSERT_TRUE(s.parsed) << "no summary line";
        EXPECT_TRUE(s.panel);
        EXPECT_LE(s.matchSec, 360.0) << "a match ends within six minutes of game time";
        // A fresh store: the autoplay picks Easy level 1 as a new player would (reward 100).
        EXPECT_EQ(s.coinsBefore, 500);
        EXPECT_EQ(s.unlocksBefore, "1/0/0");
        if (s.winner == "Player") {
            ++playerWins;
            EXPECT_EQ(s.coinsAfter, 600);
            EXPECT_EQ(s.unlocksAfter, "2/0/0");
        } else {
            // Any winner other than Player lands here, so the name is checked as well.
            ++enemyWins;
            EXPECT_EQ(s.winner, "Enemy");
            EXPECT_EQ(s.coinsAfter, 500) << "a lost match pays nothing";
            EXPECT_EQ(s.unlocksAfter, "1/0/0");
        }
        EXPECT_EQ(s.analytics, 2) << "level start, then the win or the fail";
        playerCombos += s.combosPlayer;
        enemyCombos += s.combosEnemy;
    }
    // A single match may go either way or pass without a combo, so these hold only for the totals
    // over the fifty seeds.
    EXPECT_GT(playerWins, 0);
    EXPECT_GT(enemyWins, 0);
    EXPECT_GT(playerCombos, 0);
    EXPECT_GT(enemyCombos, 0);
}
