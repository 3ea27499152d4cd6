#pragma once
// The physics puppet of a free-fight body as the game steers it: its normal mode, how far it
// may be pushed off its animated pose before it loses balance, whether contacts with static
// colliders wake it, and whether the fighter inside is alive. The renderer and the animation
// content read these settings; falls and get-ups themselves are authored animation.
#include "platform/scene/Component.h"

namespace tb {

class RagdollPuppet : public Component {
  public:
    enum class Mode : unsigned char { Active, Kinematic, Disabled };
    enum class State : unsigned char { Alive, Dead };

    Mode mode = Mode::Active;
    // Units the puppet may stray from its animated pose before it is knocked off balance; a
    // larger value makes the body harder to topple.
    float knockOutDistance = 5.0f;
    bool activateOnStaticCollisions = false;
    State state = State::Alive;

    bool isAlive() const { return state == State::Alive; }
};

}  // namespace tb
