/*
 * Runs one sponsor break at a time as a countdown held in state_. Show arms it and beginFrame
 * feeds it unscaled time through advance. Full length, Close or a changed scene each lead to
 * finish, which reports the result once.
 */
#include "platform/services/SponsorBreak.h"

#include <algorithm>

#include "platform/core/Log.h"

namespace tb {

bool SponsorBreak::Show(DoneFn onDone) {
    if (!initialized_) {
        logInfo("sponsor break: not initialised; nothing is shown");
        return false;
    }
    if (state_.showing) {
        logInfo("sponsor break: one is already showing; request refused");
        return false;
    }
    onDone_ = std::move(onDone);
    shownOverScene_ = engine_ && engine_->scene() ? engine_->scene()->serial() : 0;
    elapsedSec_ = 0.0f;
    state_ = {true, kSponsorBreakLengthSec, false};
    return true;
}

bool SponsorBreak::Close() {
    if (!state_.showing || !state_.canClose) return false;
    finish(false);
    return true;
}

void SponsorBreak::advance(float unscaledDtSec) {
    if (!state_.showing || unscaledDtSec <= 0.0f) return;
    elapsedSec_ += unscaledDtSec;
    state_.secondsLeft = std::max(0.0f, kSponsorBreakLengthSec - elapsedSec_);
    // After 1.5 seconds secondsLeft is 3.5 and canClose is true; a single 6-second step clamps
    // secondsLeft to 0, then completes the break.
    state_.canClose = elapsedSec_ >= kSponsorBreakCloseDelaySec;
    if (elapsedSec_ >= kSponsorBreakLengthSec) finish(true);
}

void SponsorBreak::beginFrame(Engine& e) {
    if (state_.showing && shownOverScene_ != 0 &&
        (!e.scene() || e.scene()->serial() != shownOverScene_)) {
        // The card went with its screen: nobody watched the rest.
        logInfo("sponsor break: its screen was left; it ends unwatched");
        finish(false);
        return;
    }
    advance(e.time().unscaledDeltaTime);
}

void SponsorBreak::finish(bool completed) {
    // Clearing showing before the callback lets a Show made inside it be accepted.
    state_ = {};
    // Moved out first: the callback may start the next break.
    DoneFn done = std::move(onDone_);
    onDone_ = nullptr;
    if (done) done(completed);
}

}  // namespace tb
