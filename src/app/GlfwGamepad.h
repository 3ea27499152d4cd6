#pragma once
// The desktop's gamepad: the first joystick GLFW knows a gamepad mapping for.
#include "GamepadPad.h"

namespace tb::app {

// Fills `pad` from the first connected gamepad and says whether there was one; with none,
// `pad` reads disconnected and at rest. Needs GLFW initialised, on the main thread.
bool readGlfwGamepad(PadState& pad);

}  // namespace tb::app
