/*
 * Advances a progress factor by game time and passes it, eased, to the derived class's apply.
 * Progress, direction and the finished flag persist between updates, so enabling a tween halted
 * midway resumes it. A finished Once tween switches itself off, and enabling it again rewinds it.
 */
#include "platform/animation/Tween.h"

#include <cmath>

#include "platform/core/Math.h"
#include "platform/core/Time.h"

namespace tb {
namespace {

float eased(TweenEase e, float t) {
    switch (e) {
        case TweenEase::Linear:
            return t;
        case TweenEase::EaseIn:
            return t * t;
        case TweenEase::EaseOut:
            return 1.0f - (1.0f - t) * (1.0f - t);
        case TweenEase::EaseInOut:
            return t * t * (3.0f - 2.0f * t);
    }
    return t;
}

}  // namespace

float Tween::easedFactor() const {
    return eased(ease, factor_);
}

void Tween::OnEnable() {
    if (finished_) ResetToBeginning();
}

void Tween::ResetToBeginning() {
    factor_ = 0.0f;
    direction_ = 1.0f;
    finished_ = false;
    apply(eased(ease, 0.0f));
}

void Tween::PlayFromStart() {
    // Needed because OnEnable rewinds only a finished tween, not one halted midway.
    ResetToBeginning();
    setEnabled(true);
}

void Tween::Update() {
    const float dt = time().deltaTime;
    if (finished_) return;
    // A zero duration reaches the target on the first update.
    const float step = durationSec > 0.0f ? dt / durationSec : 1.0f;
    factor_ += step * direction_;
    switch (style) {
        case TweenStyle::Once:
            if (factor_ >= 1.0f) {
                factor_ = 1.0f;
                finished_ = true;
            }
            break;
        case TweenStyle::Loop:
            // Keeps the overshoot: 1.25 continues from 0.25.
            if (factor_ >= 1.0f) factor_ -= std::floor(factor_);
            break;
        case TweenStyle::PingPong:
            // Repeats when one step spans several passes: 2.3 reflects to -0.3, then to 0.3, with
            // the direction flipped twice.
            while (factor_ > 1.0f || factor_ < 0.0f) {
                factor_ = factor_ > 1.0f ? 2.0f - factor_ : -factor_;
                direction_ = -direction_;
            }
            break;
    }
    apply(easedFactor());
    // Comes after apply, so the target value is set before switching off.
    if (finished_) setEnabled(false);
}

}  // namespace tb
