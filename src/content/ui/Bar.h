#pragma once
// A filling progress bar: a dark trough in a gold frame and a bright fill that grows from the
// left with its image's fill amount (0 to 1), with an optional word over it.
#include <string>

#include "content/ui/Layout.h"
#include "content/ui/Theme.h"

namespace tb {
class UiImage;
}

namespace tb::content::ui {

// Returns the fill image; it starts empty.
UiImage& bar(EntityBuilder parent, std::string name, const Spot& at, Vec4 fillColour = kGold,
             std::string caption = {});

}  // namespace tb::content::ui
