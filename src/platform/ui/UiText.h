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
    // An edge drawn round every glyph, its width a sixteenth of the font's size (alpha 0: none),
    // so a word with no plate under it reads over a bright or a busy background. It fades
    // with the word's own alpha.
    Vec4 outline{0.0f};

    UiText() { color = Vec4(0.196f, 0.196f, 0.196f, 1.0f); }
};

}  // namespace tb
