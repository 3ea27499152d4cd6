/*
 * Times frames drawn at medium quality and turns their median into a level. follow runs once a
 * frame and either applies the stored level or sets medium and feeds add, which reports a pick
 * after enough frames; the stored pick reaches the renderer on the next call.
 */
#include "QualityPick.h"

#include <algorithm>

namespace tb::render {

Quality QualityPick::forMedianMs(double ms) {
    if (ms > kLowAboveMs) return Quality::Low;
    if (ms < kHighBelowMs) return Quality::High;
    return Quality::Medium;
}

// Calls 1 to 30 are dropped and calls 31 to 120 are timed, so the pick comes on the 120th. Both
// counters then start over.
std::optional<Quality> QualityPick::add(double frameSec) {
    if (++seen_ <= kSkipFrames) return std::nullopt;
    timesMs_.push_back(frameSec * 1000.0);
    if (static_cast<int>(timesMs_.size()) < kTimedFrames) return std::nullopt;
    // The median: a hitch or two (a scene load, a portrait drawn) does not sway it.
    std::nth_element(timesMs_.begin(), timesMs_.begin() + kTimedFrames / 2, timesMs_.end());
    const Quality q = forMedianMs(timesMs_[kTimedFrames / 2]);
    seen_ = 0;
    timesMs_.clear();
    return q;
}

void QualityPick::follow(Preferences& prefs, std::string_view key, Renderer& renderer,
                         double frameSec) {
    const int stored = prefs.GetInt(key, 0);
    if (stored >= static_cast<int>(Quality::Low) && stored <= static_cast<int>(Quality::High)) {
        renderer.setQuality(static_cast<Quality>(stored));
        // Dropping half-finished timings means that if the stored level is removed later,
        // measuring starts afresh with the skipped frames.
        seen_ = 0;
        timesMs_.clear();
        return;
    }
    renderer.setQuality(Quality::Medium);
    if (const std::optional<Quality> q = add(frameSec)) prefs.SetInt(key, static_cast<int>(*q));
}

}  // namespace tb::render
