#pragma once
#include <string>

#include "platform/ui/UiGraphic.h"

namespace tb {

// A sprite by name, tinted by its colour and optionally cut down to a fill amount.
class UiImage : public UiGraphic {
  public:
    enum class FillMethod : unsigned char { None, Horizontal, Vertical, Radial360 };

    std::string sprite;
    FillMethod fillMethod = FillMethod::None;
    int fillOrigin = 0;  // Horizontal: 0 left, 1 right; Vertical: 0 bottom, 1 top

    float fillAmount() const { return fillAmount_; }
    // Clamped to 0..1, so a bar filled by adding frame time stops at full.
    void setFillAmount(float v);

  private:
    float fillAmount_ = 1.0f;
};

}  // namespace tb
