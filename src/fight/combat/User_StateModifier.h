#pragma once
// Bridges a free-fight body's state to its ragdoll puppet every frame: harder to topple and
// woken by static contacts while attacking, dead once the fighter is out.
#include "platform/animation/Animator.h"
#include "platform/animation/RagdollPuppet.h"
#include "platform/scene/Component.h"

namespace tb {

class User_Stats;

class User_StateModifier : public Component {
  public:
    Animator* anim = nullptr;
    User_Stats* US_Script = nullptr;
    RagdollPuppet* Puppet = nullptr;
    Component* PuppetBehaviour = nullptr;  // the puppet's balance behaviour; not read

    void Start() override;
    void Update() override;
    // Brings the puppet in line with the body's state now.
    void apply();
};

}  // namespace tb
