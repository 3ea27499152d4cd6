// Whole autoplayed matches, frame by frame: while both free-fight bodies are up, they never stand
// inside each other for more than a frame or two, wherever the fight goes (the corners too), and
// the strikes still land on both sides. The figures of each run are printed so a change to the
// movement can be judged by them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>

#include "WatchedMatch.h"
#include "content/WrestlerBuilder.h"
#include "fight/core/ComboManager.h"
#include "fight/core/LevelManager.h"
#include "platform/core/Time.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Entity.h"

using namespace tb;

namespace {

// Two bodies' radii; a millimetre's slack for the floats of a push.
constexpr float kApartM = 2.0f * content::kBodyRadiusM - 1e-3f;
constexpr int kMostFramesInside = 2;

struct Figures {
    int exitCode = -1;
    int freeFrames = 0;
    int insideFrames = 0;  // free-fight frames with the bodies nearer than their radii
    int longestInside = 0;
    float closestM = 1e9f;
    int landed[2] = {0, 0};  // by the player, by the opponent
};

Figures playMatch(std::uint64_t seed) {
    const auto dir =
        std::filesystem::path(TB_TEST_BINARY_DIR) / "body-spacing" / std::to_string(seed);
    test::WatchedMatch match(seed, dir);
    Engine& engine = match.engine;
    engine.events().setRecording(true);

    Figures fig;
    int run = 0;
    while (match.running()) {
        match.step();
        for (const std::string& line : engine.events().recorded()) {
            if (line.find("\"strike_landed\"") == std::string::npos) continue;
            ++fig.landed[line.find("\"attacker\":\"Player\"") != std::string::npos ? 0 : 1];
        }
        engine.events().clearRecorded();
        const LevelManager* lm = LevelManager::level_Manager.get();
        const ComboManager* cm = ComboManager::cm_Instance.get();
        Entity* p = lm ? lm->playerBody() : nullptr;
        Entity* e = lm ? lm->enemyBody() : nullptr;
        const bool freeFighting = cm && p && e && p->activeInHierarchy() &&
                                  e->activeInHierarchy() && !cm->isRoundEned &&
                                  cm->winnerPerson.empty();
        if (!freeFighting) {
            run = 0;
            continue;
        }
        ++fig.freeFrames;
        Vec3 gap = e->transform().position() - p->transform().position();
        gap.y = 0.0f;
        const float apart = glm::length(gap);
        fig.closestM = std::min(fig.closestM, apart);
        run = apart < kApartM ? run + 1 : 0;
        if (run > 0) ++fig.insideFrames;
        fig.longestInside = std::max(fig.longestInside, run);
    }
    fig.exitCode = match.finish();
    return fig;
}

class BodySpacing : public ::testing::TestWithParam<int> {};

}  // namespace

TEST_P(BodySpacing, FreeFightBodiesStayApartAndStrikesStillLand) {
    const Figures f = playMatch(static_cast<std::uint64_t>(GetParam()));
    std::printf(
        "body spacing seed %d: free-fight frames=%d inside each other=%d (longest %d) closest=%.3f "
        "m hits=%d/%d\n",
        GetParam(), f.freeFrames, f.insideFrames, f.longestInside, f.closestM, f.landed[0],
        f.landed[1]);
    EXPECT_EQ(f.exitCode, 0) << "the match ends on its panel";
    ASSERT_GT(f.freeFrames, 60 * 10) << "the match had free fighting to look at";
    EXPECT_LE(f.longestInside, kMostFramesInside);
    EXPECT_GT(f.landed[0], 0) << "the player's strikes land";
    EXPECT_GT(f.landed[1], 0) << "the opponent's strikes land";
}

INSTANTIATE_TEST_SUITE_P(Seeds, BodySpacing, ::testing::Range(1, 11),
                         [](const auto& seed) { return "Seed" + std::to_string(seed.param); });
