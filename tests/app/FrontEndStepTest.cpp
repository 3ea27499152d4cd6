// The step the window and the page share: fixed game frames out of wall-clock time, one
// picture per step, and the same match as headless whatever the screen's rate.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "FrontEndStep.h"
#include "HeadlessRunner.h"
#include "RunSession.h"
#include "platform/core/Random.h"
#include "platform/scene/Engine.h"

namespace {

using tb::Engine;
using tb::app::FrontEndStep;
using tb::app::RunOptions;
using tb::app::RunSession;

std::filesystem::path freshDir(const std::string& name) {
    auto dir = std::filesystem::path(TB_TEST_BINARY_DIR) / "front-end-step" / name;
    std::filesystem::remove_all(dir);
    return dir;
}

struct StepCase {
    const char* what;
    std::vector<double> realSec;  // one entry per displayed frame
    long long frames;             // engine frames run
    int draws;                    // pictures drawn
};

void PrintTo(const StepCase& c, std::ostream* os) {
    *os << c.what;
}

class FrontEndStepTiming : public testing::TestWithParam<StepCase> {};

TEST_P(FrontEndStepTiming, RunsFixedFramesAndDrawsOncePerStep) {
    const StepCase& c = GetParam();
    RunOptions opts;
    opts.scene = "Demo";
    opts.frames = 1000;
    opts.framesGiven = true;
    opts.dataDir = freshDir(testing::UnitTest::GetInstance()->current_test_info()->name());
    Engine engine;
    RunSession session(opts);
    ASSERT_EQ(session.setUp(engine), 0);
    int draws = 0;
    std::vector<long long> drawnAt;
    FrontEndStep step(engine, session, {nullptr, [&](Engine& e) {
                                            ++draws;
                                            drawnAt.push_back(e.time().frameCount);
                                        }});
    for (double sec : c.realSec) step.advance(sec);
    EXPECT_EQ(step.framesRun(), c.frames) << c.what;
    EXPECT_EQ(draws, c.draws) << c.what;
    // What is drawn is the latest state: the step's last frame, never an earlier one.
    if (!drawnAt.empty()) {
        EXPECT_EQ(drawnAt.back(), engine.time().frameCount) << c.what;
    }
    session.finish(engine, step.framesRun());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FrontEndStepTiming,
    testing::Values(StepCase{"60 Hz screen", std::vector<double>(30, 1.0 / 60.0), 30, 30},
                    // A 144 Hz screen: 2.4 refreshes per game frame, most show nothing new.
                    StepCase{"144 Hz screen", std::vector<double>(144, 1.0 / 144.0), 60, 60},
                    // A slow rasterizer at 15 fps: four game frames per picture.
                    StepCase{"15 fps screen", std::vector<double>(10, 1.0 / 15.0), 40, 10},
                    // A stall of five seconds is cut to the catch-up limit.
                    StepCase{"stall", {5.0}, 15, 1},
                    StepCase{"no time at all", {0.0, 0.0, -1.0}, 0, 0}),
    [](const testing::TestParamInfo<StepCase>& param) {
        std::string name = param.param.what;
        for (char& ch : name)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return name;
    });

TEST(FrontEndStep, EndsAtItsFrameLimitAndDrawsTheLastFrame) {
    RunOptions opts;
    opts.scene = "Demo";
    opts.frames = 7;
    opts.framesGiven = true;
    opts.dataDir = freshDir("limit");
    Engine engine;
    RunSession session(opts);
    ASSERT_EQ(session.setUp(engine), 0);
    long long lastDrawn = -1;
    FrontEndStep step(engine, session,
                      {nullptr, [&](Engine& e) { lastDrawn = e.time().frameCount; }});
    // Ten frames' worth of time at once: the run stops at seven, and the seventh is on screen.
    step.advance(10.0 / 60.0);
    EXPECT_TRUE(step.finished());
    EXPECT_EQ(step.framesRun(), 7);
    EXPECT_EQ(lastDrawn, engine.time().frameCount);
    EXPECT_EQ(step.advance(1.0), 0);
    session.finish(engine, step.framesRun());
}

// The autoplayed match a window plays at an uneven refresh rate is the headless one.
TEST(FrontEndStep, AWindowAtAnyRatePlaysTheHeadlessMatch) {
    RunOptions opts;
    opts.scene = "GamePlay";
    opts.autoplay = true;
    opts.untilPanel = true;
    opts.seed = 5;

    opts.dataDir = freshDir("headless");
    testing::internal::CaptureStdout();
    ASSERT_EQ(tb::app::runHeadless(opts), 0);
    const std::string headless = testing::internal::GetCapturedStdout();

    opts.dataDir = freshDir("window");
    testing::internal::CaptureStdout();
    {
        Engine engine;
        RunSession session(opts);
        ASSERT_EQ(session.setUp(engine), 0);
        int draws = 0;
        FrontEndStep step(engine, session, {nullptr, [&](Engine&) { ++draws; }});
        tb::Random jitter(11);
        while (!step.finished()) step.advance(jitter.range(1.0f / 240.0f, 1.0f / 12.0f));
        EXPECT_GT(draws, 0);
        EXPECT_EQ(session.finish(engine, step.framesRun()), 0);
    }
    const std::string windowed = testing::internal::GetCapturedStdout();
    const auto summary = [](const std::string& out) {
        const auto at = out.find("autoplay:");
        return at == std::string::npos ? std::string() : out.substr(at, out.find('\n', at) - at);
    };
    ASSERT_FALSE(summary(headless).empty()) << headless;
    EXPECT_EQ(summary(windowed), summary(headless));
}

}  // namespace
