/*
 * Turns radius, height and the entity's scale into a world-space segment with a radius.
 */
#include "platform/physics/CapsuleCollider.h"

#include <algorithm>

namespace tb {

WorldShape CapsuleCollider::worldShape() const {
    const glm::mat3 m = worldBasis();
    const int along = static_cast<int>(direction);
    const float alongLen = glm::length(m[along]);
    float across = 0.0f;
    for (int i = 0; i < 3; ++i)
        if (i != along) across = std::max(across, glm::length(m[i]));
    const float r = radius * across;
    // Unscaled, height 2 and radius 0.5 give 1 - 0.5 = 0.5; a cross scale of 3 gives 1 - 1.5,
    // clamped to 0.
    const float halfCore = std::max(height * 0.5f * alongLen - r, 0.0f);
    const Vec3 axis = alongLen > 1e-9f ? m[along] / alongLen : Vec3(0, 1, 0);
    const Vec3 c = worldCenter();
    return WorldShape::capsule(c - axis * halfCore, c + axis * halfCore, r);
}

}  // namespace tb
