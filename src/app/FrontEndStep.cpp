#include "FrontEndStep.h"

#include <algorithm>

#include "RunSession.h"
#include "platform/core/Time.h"
#include "platform/scene/Engine.h"

namespace tb::app {
namespace {

constexpr double kFrameSec = static_cast<double>(kHeadlessFrameSec);
// The frame time is 1/60 rounded to a float, a hair over 1/60: a second of wall time must
// still hold sixty frames, so this much short of a frame counts as one.
constexpr double kFrameSlackSec = 1e-6;

}  // namespace

FrontEndStep::FrontEndStep(Engine& engine, RunSession& session, Hooks hooks)
    : engine_(engine), session_(session), hooks_(std::move(hooks)) {
    if (hooks_.draw)
        engine_.setRenderHook([this](Engine& e) {
            if (drawing_) hooks_.draw(e);
        });
}

FrontEndStep::~FrontEndStep() {
    if (hooks_.draw) engine_.setRenderHook(nullptr);
}

bool FrontEndStep::finished() const {
    return engine_.quitRequested() || session_.done(engine_) ||
           (session_.limited() && ran_ >= session_.frameLimit());
}

void FrontEndStep::frame(bool drawn) {
    if (hooks_.beforeFrame) hooks_.beforeFrame(engine_);
    session_.beforeFrame(engine_);
    drawing_ = drawn;
    engine_.runFrame(kHeadlessFrameSec);
    drawing_ = false;
    ++ran_;
}

int FrontEndStep::advance(double realSec) {
    pendingSec_ = std::min(pendingSec_ + std::max(realSec, 0.0), kMaxCatchUpSec);
    int ran = 0;
    while (pendingSec_ >= kFrameSec - kFrameSlackSec && !finished()) {
        pendingSec_ = std::max(pendingSec_ - kFrameSec, 0.0);
        // The last frame this step holds draws; so does one that ends the run, so the final
        // state is on screen.
        const bool last = pendingSec_ < kFrameSec - kFrameSlackSec ||
                          (session_.limited() && ran_ + 1 >= session_.frameLimit());
        frame(last);
        ++ran;
    }
    return ran;
}

void FrontEndStep::runOne() {
    frame(true);
}

}  // namespace tb::app
