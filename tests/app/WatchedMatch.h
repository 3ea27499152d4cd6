#pragma once
// A whole autoplayed match played in this process one frame at a time, from a fresh store, so a
// test can look at the scene between frames.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>

#include "RunSession.h"
#include "platform/core/Time.h"
#include "platform/scene/Engine.h"

namespace tb::test {

class WatchedMatch {
  public:
    WatchedMatch(std::uint64_t seed, const std::filesystem::path& dataDir)
        : opts_(optionsFor(seed, dataDir)) {
        std::filesystem::remove_all(dataDir);
        EXPECT_EQ(session_.setUp(engine), 0);
    }
    // Until the panel is up or the frame limit is reached.
    bool running() const { return ran_ < session_.frameLimit() && !session_.done(engine); }
    void step() {
        session_.beforeFrame(engine);
        engine.runFrame(kHeadlessFrameSec);
        ++ran_;
    }
    long long frames() const { return ran_; }
    // The run's exit code: 0 when the match ended on its panel.
    int finish() { return session_.finish(engine, ran_); }

  private:
    // Whole before the session is made: it takes the autoplayer's seed when constructed.
    static app::RunOptions optionsFor(std::uint64_t seed, const std::filesystem::path& dataDir) {
        app::RunOptions o;
        o.headless = true;
        o.autoplay = true;
        o.untilPanel = true;
        o.scene = "GamePlay";
        o.seed = seed;
        o.dataDir = dataDir;
        return o;
    }
    app::RunOptions opts_;  // the session reads it for its whole life

  public:
    Engine engine;  // outlives the session, which hands its event sink back when it goes

  private:
    app::RunSession session_{opts_};
    long long ran_ = 0;
};

}  // namespace tb::test
