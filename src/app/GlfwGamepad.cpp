/*
 * Polls GLFW's joystick slots in order and copies the first readable gamepad into a PadState. The
 * copy goes index by index, so it relies on both layouts being the same.
 */
#include "GlfwGamepad.h"

#include <GLFW/glfw3.h>

#include <algorithm>

namespace tb::app {

static_assert(GLFW_GAMEPAD_AXIS_LAST + 1 == static_cast<int>(PadAxis::Count) &&
                  GLFW_GAMEPAD_BUTTON_LAST + 1 == static_cast<int>(PadButton::Count),
              "the pad's layout is GLFW's");
// Equal sizes alone would let a reordered enum through, so a few positions are checked as well.
static_assert(GLFW_GAMEPAD_BUTTON_START == static_cast<int>(PadButton::Start) &&
              GLFW_GAMEPAD_BUTTON_RIGHT_BUMPER == static_cast<int>(PadButton::RightBumper) &&
              GLFW_GAMEPAD_BUTTON_DPAD_LEFT == static_cast<int>(PadButton::DpadLeft) &&
              GLFW_GAMEPAD_AXIS_RIGHT_TRIGGER == static_cast<int>(PadAxis::RightTrigger));

bool readGlfwGamepad(PadState& pad) {
    // Reset first, so that a failed search leaves nothing of the previous frame's buttons.
    pad = PadState{};
    for (int jid = GLFW_JOYSTICK_1; jid <= GLFW_JOYSTICK_LAST; ++jid) {
        GLFWgamepadstate state;
        if (!glfwJoystickIsGamepad(jid) || !glfwGetGamepadState(jid, &state)) continue;
        std::copy(std::begin(state.axes), std::end(state.axes), std::begin(pad.axes));
        for (int b = 0; b <= GLFW_GAMEPAD_BUTTON_LAST; ++b)
            pad.buttons[b] = state.buttons[b] == GLFW_PRESS;
        pad.connected = true;
        return true;
    }
    return false;
}

}  // namespace tb::app
