#pragma once
#include "platform/physics/Collider.h"

namespace tb {

// An oriented box: `size` is its full extent along the entity's local axes, before scale.
class BoxCollider : public Collider {
  public:
    Vec3 size{1.0f};

    WorldShape worldShape() const override;
};

}  // namespace tb
