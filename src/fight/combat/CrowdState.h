#pragma once
// One crowd member: sets its animation once, when it starts (which idle or cheer, clapping,
// celebrating); it never reacts to the fight afterwards.
#include "platform/scene/Component.h"

namespace tb {

class Animator;

class CrowdState : public Component {
  public:
    Animator* Anim = nullptr;  // looked up on the entity when it starts
    int ID = 0;                // which idle or cheering animation
    bool Clap = false;
    bool Celeberate = false;

    void Start() override;
};

}  // namespace tb
