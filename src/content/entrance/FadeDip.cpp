/*
 * Drives the image's opacity from the time since it was last enabled.
 */
#include "content/entrance/FadeDip.h"

#include <algorithm>

#include "platform/core/Time.h"
#include "platform/ui/UiImage.h"

namespace tb::content {

float FadeDip::alpha() const {
    if (t_ < kInSec) return t_ / kInSec;
    if (t_ < kHoldUntilSec) return 1.0f;
    // At 2.6 s this gives 0.4 / 0.8 = 0.5; the clamp keeps later frames at zero.
    return std::clamp((kOutUntilSec - t_) / (kOutUntilSec - kHoldUntilSec), 0.0f, 1.0f);
}

void FadeDip::OnEnable() {
    t_ = 0.0f;
    if (image) image->color.w = 0.0f;
}

void FadeDip::Update() {
    t_ += time().deltaTime;
    if (image) image->color.w = alpha();
}

}  // namespace tb::content
