#pragma once
// The rewarded advert as a local sponsor break: an overlay the player watches to the end or
// closes. No ad network is reachable, so this model is the service; the overlay UI reads
// state() and calls Close(). It runs on unscaled time, so it plays on while the game is paused.
#include <functional>

#include "platform/scene/Engine.h"

namespace tb {

inline constexpr float kSponsorBreakLengthSec = 5.0f;
// The close control appears after this long, as skippable breaks usually allow.
inline constexpr float kSponsorBreakCloseDelaySec = 1.0f;

class SponsorBreak : public EngineModule {
  public:
    using DoneFn = std::function<void(bool completed)>;
    struct State {
        bool showing = false;
        float secondsLeft = 0.0f;
        bool canClose = false;
    };

    void Initialize() { initialized_ = true; }
    bool initialized() const { return initialized_; }
    // Initialised and not already showing.
    bool IsReady() const { return initialized_ && !state_.showing; }
    // Starts a break; `onDone` is called exactly once, with true when it was watched to the
    // end. Refused (false, no call) when not initialised or while a break shows.
    bool Show(DoneFn onDone);
    // Ends the break early: `onDone(false)`. Refused before the close control appears.
    bool Close();
    const State& state() const { return state_; }

    // Advances the break by real seconds; beginFrame does it with the frame's unscaled time.
    void advance(float unscaledDtSec);
    void beginFrame(Engine& e) override { advance(e.time().unscaledDeltaTime); }

  private:
    void finish(bool completed);
    bool initialized_ = false;
    float elapsedSec_ = 0.0f;
    State state_;
    DoneFn onDone_;
};

}  // namespace tb
