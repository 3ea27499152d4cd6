#pragma once
#include "platform/physics/Collider.h"

namespace tb {

// A capsule along one local axis: `height` is its full length including both caps, so a
// height below twice the radius leaves a sphere.
class CapsuleCollider : public Collider {
  public:
    enum class Axis : unsigned char { X = 0, Y = 1, Z = 2 };

    float radius = 0.5f;
    float height = 2.0f;
    Axis direction = Axis::Y;

    WorldShape worldShape() const override;
};

}  // namespace tb
