#pragma once
// Plays the player's side of a fight like a person at the screen: it sees where the fighters
// stand and what the HUD shows, and acts only through touches on the on-screen controls
// (joystick, punch, kick, block, the combo control when it is usable).
#include <cstdint>
#include <string>

#include "OnScreenControls.h"
#include "platform/core/Math.h"
#include "platform/core/Random.h"

namespace tb {
class Engine;
class Entity;
class Scene;
}  // namespace tb

namespace tb::app {

class AutoPlayer {
  public:
    explicit AutoPlayer(std::uint64_t seed);

    // Looks at the current scene and queues this frame's touches; call before runFrame.
    void beforeFrame(Engine& engine);

  private:
    void releaseAll(Engine& e);

    Random rng_;
    // How this player fights, drawn once per seed: some are sharper than others.
    float aggression_;   // chance per decision to strike when in reach
    float blockChance_;  // chance to raise the guard against a strike
    float comboChance_;  // chance per second to use the combo control
    float reachSec_;     // reaction time in seconds between decisions
    float nextDecisionSec_ = 0.0f;
    Finger stick_{11};
    Finger strike_{12};
    Finger guard_{13};
    Finger comboTap_{14};
    std::uint64_t sceneSeen_ = 0;
    ControlsLookup controls_;
    float strikeCooldownSec_ = 0.0f;
};

}  // namespace tb::app
