/*
 * Builds the world-space box from the entity's scaled axes.
 */
#include "platform/physics/BoxCollider.h"

#include "platform/scene/Entity.h"

namespace tb {

WorldShape BoxCollider::worldShape() const {
    const glm::mat3 m = worldBasis();
    WorldShape s;
    s.kind = WorldShape::Kind::Box;
    s.center = worldCenter();
    for (int i = 0; i < 3; ++i) {
        const float len = glm::length(m[i]);
        // An axis scaled to zero has no direction, so a unit axis replaces it and the box goes
        // flat.
        s.axis[i] = len > 1e-9f ? m[i] / len : Vec3(i == 0, i == 1, i == 2);
        s.half[i] = std::abs(size[i]) * 0.5f * len;
    }
    return s;
}

}  // namespace tb
