#include "platform/core/Math.h"

#include <algorithm>
#include <cmath>

namespace tb {

Quat quatFromEulerDeg(const Vec3& deg) {
    const Quat qx = glm::angleAxis(deg.x * kDegToRad, Vec3(1, 0, 0));
    const Quat qy = glm::angleAxis(deg.y * kDegToRad, Vec3(0, 1, 0));
    const Quat qz = glm::angleAxis(deg.z * kDegToRad, Vec3(0, 0, 1));
    return glm::normalize(qy * qx * qz);
}

Vec3 eulerDegFromQuat(const Quat& qIn) {
    const Quat q = glm::normalize(qIn);
    // Inverse of Y * X * Z: pitch from the rotated forward's Y, yaw and roll from the rest.
    const Mat4 m = glm::mat4_cast(q);
    const float sx = std::clamp(-m[2][1], -1.0f, 1.0f);
    float x = std::asin(sx);
    float y, z;
    if (std::abs(sx) < 0.9999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0.0f;
    }
    auto wrap = [](float d) {
        d = std::fmod(d, 360.0f);
        return d < 0 ? d + 360.0f : d;
    };
    return Vec3(wrap(x * kRadToDeg), wrap(y * kRadToDeg), wrap(z * kRadToDeg));
}

Quat lookRotation(const Vec3& dirIn, const Vec3& up) {
    const float len = glm::length(dirIn);
    if (len < 1e-6f) return identityQuat();
    const Vec3 f = dirIn / len;
    Vec3 r = glm::cross(up, f);
    if (glm::length(r) < 1e-6f) r = Vec3(1, 0, 0);
    r = glm::normalize(r);
    const Vec3 u = glm::cross(f, r);
    glm::mat3 m(r, u, f);
    return glm::normalize(glm::quat_cast(m));
}

float distance(const Vec3& a, const Vec3& b) {
    return glm::length(a - b);
}
float clamp01(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}
float lerp(float a, float b, float t) {
    return a + (b - a) * t;
}
float moveTowards(float current, float target, float maxDelta) {
    if (std::abs(target - current) <= maxDelta) return target;
    return current + (target > current ? maxDelta : -maxDelta);
}

}  // namespace tb
