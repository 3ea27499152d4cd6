#pragma once
#include "platform/physics/Collider.h"

namespace tb {

// A sphere; under non-uniform scale it grows with the largest axis scale.
class SphereCollider : public Collider {
  public:
    float radius = 0.5f;

    WorldShape worldShape() const override;
};

}  // namespace tb
