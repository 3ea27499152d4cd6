#pragma once
// The ring the keyboard focus draws round the focused button: four gold edges on a widget of
// the canvas's top level, moved and sized over the button each frame by MenuFocus.
#include "content/ui/Layout.h"

namespace tb::content::ui {

inline constexpr float kFocusRingPadRef = 12.0f;  // outside the button on every side
inline constexpr float kFocusRingEdgeRef = 8.0f;

// Build it last on its canvas, so it draws above every panel. Starts hidden.
Entity& focusRing(EntityBuilder canvasRoot);

}  // namespace tb::content::ui
