#pragma once
// Whether the player can see and reach the game. Front-ends report the window or page being
// hidden or losing focus; the game pauses its fight on it, and a front-end steps no frames
// while hidden, so nothing goes on without the player.
#include "platform/scene/Engine.h"

namespace tb {

class AppFocus : public EngineModule {
  public:
    void setHidden(bool hidden) {
        if (hidden && !hidden_) ++hides_;
        hidden_ = hidden;
    }
    bool hidden() const { return hidden_; }
    // How often the game has been hidden since the engine started: a reader that remembers
    // the count sees every hide, even one that began and ended between two of its frames.
    int hides() const { return hides_; }

  private:
    bool hidden_ = false;
    int hides_ = 0;
};

}  // namespace tb
