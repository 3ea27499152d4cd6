#pragma once
// Words on a screen. A label never takes the pointer from what lies beneath it.
#include <string>

#include "content/ui/Layout.h"
#include "content/ui/Theme.h"
#include "platform/ui/UiText.h"

namespace tb::content::ui {

struct LabelStyle {
    int fontPx = kBodyFont;
    Vec4 colour = kInk;
    UiText::Alignment align = UiText::Alignment::MiddleCenter;
    bool shadow = false;  // a dark copy just below, so words read over the busy arena
};

UiText& label(EntityBuilder parent, std::string name, const Spot& at, std::string text,
              const LabelStyle& style = {});

// The game's name as title art: gold letters over a deep shadow and a red ribbon with the
// strap line. Returns the title's root.
Entity& titleArt(EntityBuilder parent, const Spot& at);

}  // namespace tb::content::ui
