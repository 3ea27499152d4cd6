/*
 * Bounds the fill amount: 1.3 is stored as 1.
 */
#include "platform/ui/UiImage.h"

#include "platform/core/Math.h"

namespace tb {

void UiImage::setFillAmount(float v) {
    fillAmount_ = clamp01(v);
}

}  // namespace tb
