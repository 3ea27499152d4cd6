#pragma once
// One run of the game, whatever draws it: seeds the engine, opens the store, applies the
// presets, queues the start scene, plays the autoplay's touches and prints its summary.
#include <memory>

#include "CommandLine.h"

namespace tb {
class Engine;
}

namespace tb::app {

class RunSession {
  public:
    explicit RunSession(const RunOptions& opts);
    ~RunSession();
    // 0, or the exit code for a scene name the game does not know.
    int setUp(Engine& engine);
    void beforeFrame(Engine& engine);
    long long frameLimit() const;
    // Whether the run stops at frameLimit(): a window left to a player runs until closed.
    bool limited() const;
    // The run is over: its panel came up (--until panel), its scene loaded (--until SCENE),
    // the route played its fights or got stuck, or a fight opened without the content it
    // needs.
    bool done(const Engine& engine) const;
    // Summary, the run's last event, and the saves that must reach the disk. Returns the exit
    // code: non-zero (with a message) when the fight's content did not load, --until never saw
    // its panel or scene, or the route stopped short of its fights.
    int finish(Engine& engine, long long ran);

  private:
    struct Watch;
    bool watching() const;
    bool reachedUntilScene(const Engine& engine) const;
    const RunOptions& opts_;
    std::unique_ptr<Watch> watch_;
    // The engine whose event log calls back into this session; the engine may outlive the
    // session (its scene still sounds as it unloads), so the session takes its sink back.
    Engine* listened_ = nullptr;
    int poolListener_ = 0;  // HealthSystem listener of --pool-events, 0: none
};

}  // namespace tb::app
