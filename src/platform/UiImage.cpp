/*
 * Stores the fill amount, limited to 0 to 1.
 */
#include "UiImage.h"

#include "Math.h"

namespace tb {

void UiImage::setFillAmount(float v) {
    fillAmount_ = clamp01(v);
}

}  // namespace tb
