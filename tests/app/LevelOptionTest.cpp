// --level: the parser's table, and the difficulty's two ends as a player meets them, through
// the executable.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>

#include "CommandLine.h"

namespace {

using tb::app::LevelChoice;
using tb::app::parseLevelChoice;

TEST(LevelOption, ParsesModeAndLevelAndRefusesTheRest) {
    const struct {
        const char* text;
        bool ok;
        int mode, level;
    } cases[] = {
        {"easy:1", true, 1, 1},   {"medium:5", true, 2, 5}, {"hard:10", true, 3, 10},
        {"HARD:3", true, 3, 3},   {"Easy:7", true, 1, 7},   {"easy:0", false, 0, 0},
        {"hard:11", false, 0, 0}, {"hard:-1", false, 0, 0}, {"hard:", false, 0, 0},
        {"hard:1x", false, 0, 0}, {"hard", false, 0, 0},    {"expert:1", false, 0, 0},
        {":1", false, 0, 0},      {"3:1", false, 0, 0},     {"", false, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const auto got = parseLevelChoice(c.text);
        ASSERT_EQ(got.has_value(), c.ok);
        if (c.ok) {
            EXPECT_EQ(*got, (LevelChoice{c.mode, c.level}));
        }
    }
}

TEST(LevelOption, CommandLineTakesItOrNamesTheFault) {
    tb::app::RunOptions opts;
    std::string error;
    const char* good[] = {"turnbuckle", "--level", "medium:4"};
    ASSERT_TRUE(tb::app::parseCommandLine(3, good, opts, error)) << error;
    EXPECT_EQ(opts.level, (LevelChoice{2, 4}));
    for (const char* bad : {"medium:40", "nightmare:1"}) {
        tb::app::RunOptions o;
        const char* argv[] = {"turnbuckle", "--level", bad};
        EXPECT_FALSE(tb::app::parseCommandLine(3, argv, o, error));
        EXPECT_NE(error.find(bad), std::string::npos) << error;
    }
    const char* missing[] = {"turnbuckle", "--level"};
    EXPECT_FALSE(tb::app::parseCommandLine(2, missing, opts, error));
    EXPECT_NE(tb::app::usageText().find("--level MODE:N"), std::string::npos);
}

// Winners of autoplayed matches at one level over the first seeds.
int playerWins(const std::string& level, int seeds, int& panels) {
    int wins = 0;
    panels = 0;
    for (int seed = 1; seed <= seeds; ++seed) {
        const auto dir = std::filesystem::path(TB_TEST_BINARY_DIR) / "level-option" /
                         (level.substr(0, level.find(':')) + "-" +
                          level.substr(level.find(':') + 1) + "-" + std::to_string(seed));
        std::filesystem::remove_all(dir);
        const std::string cmd =
            std::string(TB_RUNNER_PATH) + " --headless --autoplay --until panel --level " + level +
            " --seed " + std::to_string(seed) + " --data-dir " + dir.string() + " 2>/dev/null";
        FILE* p = popen(cmd.c_str(), "r");
        if (!p) continue;
        std::string out;
        std::array<char, 4096> buf{};
        std::size_t n;
        while ((n = fread(buf.data(), 1, buf.size(), p)) > 0) out.append(buf.data(), n);
        pclose(p);
        if (out.find("winner=Player") != std::string::npos) ++wins;
        if (out.find("panel=yes") != std::string::npos) ++panels;
    }
    return wins;
}

// The autoplayer's skill is drawn per seed; the same seeds must mostly win the first Easy
// level and mostly lose the last one-on-one Hard level, every match ending on its panel. The
// last Hard level is a tag match, where a player who saves his fresh partner for the end has a
// second life: it must still be lost at least as often as it is won, yet not be a wall that
// even the sharper players among the seeds never get past. One test per level, so the sanitizer
// build's slow matches spread over the runners.
struct CurveEnd {
    const char* level;
    int atLeast, atMost;
};
constexpr int kCurveSeeds = 6;

struct LevelCurveEnd : ::testing::TestWithParam<CurveEnd> {};

TEST_P(LevelCurveEnd, WinsStayInTheirBand) {
    const CurveEnd& e = GetParam();
    int panels = 0;
    const int wins = playerWins(e.level, kCurveSeeds, panels);
    EXPECT_EQ(panels, kCurveSeeds);
    EXPECT_GE(wins, e.atLeast);
    EXPECT_LE(wins, e.atMost);
}

INSTANTIATE_TEST_SUITE_P(Ends, LevelCurveEnd,
                         ::testing::Values(CurveEnd{"easy:1", 4, kCurveSeeds},
                                           CurveEnd{"hard:9", 0, 2},
                                           CurveEnd{"hard:10", 1, kCurveSeeds / 2}),
                         [](const ::testing::TestParamInfo<CurveEnd>& p) {
                             std::string name = p.param.level;
                             name[name.find(':')] = '_';
                             return name;
                         });

}  // namespace
