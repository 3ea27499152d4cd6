#pragma once
// The step every front-end shares. Each displayed frame hands it the wall-clock time that
// passed; it runs as many engine frames of the fixed headless frame time as that time holds,
// and only the last of them draws. So a seed plays the same match in a window, in a page and
// headless, however fast the screen refreshes, and a slow screen shows the latest state.
#include <functional>

namespace tb {
class Engine;
}

namespace tb::app {

class RunSession;

class FrontEndStep {
  public:
    struct Hooks {
        std::function<void(Engine&)> beforeFrame;  // before each engine frame (input devices)
        std::function<void(Engine&)> draw;         // inside the last engine frame of a step
    };
    // More real time than this in one step is dropped: after a stall the game slows down for
    // a moment instead of running a burst of frames the screen never shows.
    static constexpr double kMaxCatchUpSec = 0.25;

    FrontEndStep(Engine& engine, RunSession& session, Hooks hooks = {});
    ~FrontEndStep();
    FrontEndStep(const FrontEndStep&) = delete;
    FrontEndStep& operator=(const FrontEndStep&) = delete;

    // Runs the frames `realSec` of wall-clock time holds (with what earlier steps left over);
    // returns how many ran. None may run when the screen refreshes faster than the game.
    int advance(double realSec);
    // Exactly one engine frame, drawn: headless runs, and frames that must show at once.
    void runOne();
    // Quit was asked, the session is done or its frame limit was reached.
    bool finished() const;
    long long framesRun() const { return ran_; }

  private:
    void frame(bool drawn);

    Engine& engine_;
    RunSession& session_;
    Hooks hooks_;
    double pendingSec_ = 0.0;
    long long ran_ = 0;
    bool drawing_ = false;
};

}  // namespace tb::app
