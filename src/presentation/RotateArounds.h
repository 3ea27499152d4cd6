#pragma once
// Keeps its entity circling another one about the world's vertical axis (turntable views).
// The centre is the target's position each frame; the radius is whatever distance the entity
// already has from it.
#include "platform/scene/Component.h"

namespace tb {

class Entity;

class RotateArounds : public Component {
  public:
    Entity* target = nullptr;

    void Update() override;
};

}  // namespace tb
