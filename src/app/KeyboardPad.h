#pragma once
// On the desktop the keyboard plays through the same on-screen controls a finger would: the
// arrows or WASD hold the joystick ("Vertical", "Horizontal"), J and K tap punch and kick
// ("Punch", "Kick"), L holds block, Space taps dodge, C taps the combo control, P pauses.
#include "OnScreenControls.h"

namespace tb {
class Engine;
}

namespace tb::app {

class KeyboardPad {
  public:
    // Reads the keys of the frame just gone and queues this frame's touches; before runFrame.
    void beforeFrame(Engine& engine);

  private:
    Finger stick_{21};
    Finger punch_{22};
    Finger kick_{23};
    Finger block_{24};
    Finger dodge_{25};
    Finger combo_{26};
    Finger pause_{27};
    const void* sceneSeen_ = nullptr;
};

}  // namespace tb::app
