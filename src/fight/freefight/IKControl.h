#pragma once
// Hand and head targeting of a free-fight body, blended in and out over a few frames; the
// greeting fist bump sets and clears the left-hand target.
#include "platform/animation/Animator.h"
#include "platform/scene/Component.h"
#include "platform/scene/Entity.h"

namespace tb {

class IKControl : public Component {
  public:
    float WeightValue = 0.0f;  // 0..1
    Animator* animator = nullptr;
    bool ikActive = false;
    Entity* rightHandObj = nullptr;
    Entity* leftHandObj = nullptr;
    Entity* lookObj = nullptr;

    void Start() override;
    void Update() override;
    // The animator's targeting pass.
    void OnAnimatorIK(int layer);

    TB_OPS(Component, IKControl, t.add("OnAnimatorIK", &Self::OnAnimatorIK);)
};

}  // namespace tb
