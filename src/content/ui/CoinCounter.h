#pragma once
// The coin balance as the menus show it: a coin on a dark pill with the figure beside it.
#include <string>

#include "content/ui/Layout.h"

namespace tb {
class UiText;
}

namespace tb::content::ui {

inline constexpr float kCoinCounterWidthRef = 360.0f;
inline constexpr float kCoinCounterHeightRef = 110.0f;

// Returns the figure's label, for the screen's controller to fill.
UiText& coinCounter(EntityBuilder parent, const Spot& at);

}  // namespace tb::content::ui
