#pragma once
// The house advert: a local sponsor break, a card of the game's own (another wrestler, a mode)
// that the player watches to the end or skips. No ad network is reachable, so this model is the
// service; the card reads state() and calls Close(). It runs on unscaled time, so it plays on
// while the game is paused. The card belongs to the screen that asked for it: when that scene
// goes, the break ends unwatched.
#include <cstdint>
#include <functional>

#include "platform/scene/Engine.h"
#include "platform/services/RewardedAdvert.h"

namespace tb {

inline constexpr float kSponsorBreakLengthSec = 5.0f;
// The close control appears after this long, as skippable breaks usually allow.
inline constexpr float kSponsorBreakCloseDelaySec = 1.0f;

class SponsorBreak : public EngineModule, public RewardedAdvert {
  public:
    struct State {
        bool showing = false;
        float secondsLeft = 0.0f;
        bool canClose = false;
    };

    void Initialize() override { initialized_ = true; }
    bool initialized() const { return initialized_; }
    // Initialised and not already showing.
    bool IsReady() const override { return initialized_ && !state_.showing; }
    // Starts a break; `onDone` is called exactly once, with true when it was watched to the
    // end. Refused (false, no call) when not initialised or while a break shows.
    bool Show(DoneFn onDone) override;
    // Ends the break early: `onDone(false)`. Refused before the close control appears.
    bool Close();
    const State& state() const { return state_; }

    // Advances the break by real seconds; beginFrame does it with the frame's unscaled time.
    void advance(float unscaledDtSec);
    void beginFrame(Engine& e) override;
    void onInstall(Engine& e) override { engine_ = &e; }

  private:
    void finish(bool completed);
    Engine* engine_ = nullptr;
    std::uint64_t shownOverScene_ = 0;  // the serial of the scene that asked; 0 for none
    bool initialized_ = false;
    float elapsedSec_ = 0.0f;
    State state_;
    DoneFn onDone_;
};

}  // namespace tb
