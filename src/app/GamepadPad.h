#pragma once
// A gamepad plays through the same on-screen controls as the keyboard and a finger: the left
// stick or the d-pad hold the joystick, A taps punch, B taps kick, X holds block, Y taps dodge,
// the right shoulder taps the combo control and Start taps pause.
//
// The pad's state is laid out as GLFW's gamepad mapping. The browser's "standard" Gamepad
// mapping orders its buttons differently (Start at 9, the d-pad at 12 to 15, the triggers as
// buttons): fromStandardGamepad puts a browser pad into this layout.
#include <cstdint>

#include "OnScreenControls.h"

namespace tb {
class Engine;
}

namespace tb::app {

// GLFW_GAMEPAD_AXIS_*: sticks -1..1 with y positive downwards, triggers -1 (out) to 1 (in).
enum class PadAxis : int { LeftX, LeftY, RightX, RightY, LeftTrigger, RightTrigger, Count };
// GLFW_GAMEPAD_BUTTON_*.
enum class PadButton : int {
    A,
    B,
    X,
    Y,
    LeftBumper,
    RightBumper,
    Back,
    Start,
    Guide,
    LeftThumb,
    RightThumb,
    DpadUp,
    DpadRight,
    DpadDown,
    DpadLeft,
    Count
};

struct PadState {
    float axes[6] = {0.0f, 0.0f, 0.0f, 0.0f, -1.0f, -1.0f};
    bool buttons[15] = {};
    bool connected = false;

    float axis(PadAxis a) const { return axes[static_cast<int>(a)]; }
    bool button(PadButton b) const { return buttons[static_cast<int>(b)]; }
    void set(PadAxis a, float v) { axes[static_cast<int>(a)] = v; }
    void set(PadButton b, bool down) { buttons[static_cast<int>(b)] = down; }
};
static_assert(static_cast<int>(PadAxis::Count) == 6 && static_cast<int>(PadButton::Count) == 15);

// A browser pad of "standard" mapping (Gamepad.axes, and each button's pressed flag), in the
// layout above. Entries the pad does not have read as released.
PadState fromStandardGamepad(const float* axes, int axisCount, const bool* pressed,
                             int buttonCount);

class GamepadPad {
  public:
    // Within this share of its travel the left stick reads as centred: worn sticks never
    // rest at exactly zero.
    static constexpr float kStickDeadZone = 0.2f;

    // The pad as it is this frame; queues this frame's touches, before runFrame.
    void beforeFrame(Engine& engine, const PadState& pad);

    // The joystick push the pad asks for: the d-pad at full tilt when held, otherwise the left
    // stick beyond its dead zone, rescaled to reach 1 at the rim; screen y points up.
    static Vec2 push(const PadState& pad);

  private:
    bool pressed(const PadState& pad, PadButton b) const;

    // Finger ids of their own, so the keyboard's and the pad's presses never mix.
    Finger stick_{31};
    Finger punch_{32};
    Finger kick_{33};
    Finger block_{34};
    Finger dodge_{35};
    Finger combo_{36};
    Finger pause_{37};
    ControlsLookup controls_;
    std::uint64_t sceneSeen_ = 0;
    bool was_[15] = {};
};

}  // namespace tb::app
