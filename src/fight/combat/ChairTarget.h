#pragma once
// On every combo body: the aim point that thrown props fly to, and the end-of-attack event of
// the chair, table and stair clips.
#include "platform/scene/Component.h"
#include "platform/scene/Entity.h"

namespace tb {

class ChairTarget : public Component {
  public:
    Entity* chairTarget = nullptr;
    // During a throw at this body the fight camera rig turns to this target's facing.
    Entity* cameraTarget = nullptr;

    void AnimationComplete();

    TB_OPS(Component, ChairTarget, t.add("AnimationComplete", &Self::AnimationComplete);)
};

}  // namespace tb
