#pragma once
#include <string>

#include "platform/ui/UiGraphic.h"

namespace tb {

class UiText : public UiGraphic {
  public:
    enum class Alignment : unsigned char {
        UpperLeft,
        UpperCenter,
        UpperRight,
        MiddleLeft,
        MiddleCenter,
        MiddleRight,
        LowerLeft,
        LowerCenter,
        LowerRight,
    };

    std::string text;
    int fontSize = 14;  // reference units
    Alignment alignment = Alignment::UpperLeft;

    UiText() { color = Vec4(0.196f, 0.196f, 0.196f, 1.0f); }
};

}  // namespace tb
