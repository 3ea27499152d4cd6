/*
 * Sizes the world sphere by the longest basis column: lengths 1, 3, 2 turn radius 0.5 into 1.5.
 */
#include "platform/physics/SphereCollider.h"

#include <algorithm>

namespace tb {

WorldShape SphereCollider::worldShape() const {
    const glm::mat3 m = worldBasis();
    const float scale = std::max({glm::length(m[0]), glm::length(m[1]), glm::length(m[2])});
    return WorldShape::sphere(worldCenter(), radius * scale);
}

}  // namespace tb
