#pragma once
// Vector and rotation types shared by every layer; GLM is header-only, so the web build has it too.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtx/quaternion.hpp>

namespace tb {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

inline constexpr float kPi = 3.14159265358979323846f;
inline constexpr float kDegToRad = kPi / 180.0f;
inline constexpr float kRadToDeg = 180.0f / kPi;

// Trigonometry that the desktop and the page compute alike. Each C library rounds sin, atan2
// and the rest its own way, and one unit in the last place, fed back through a camera-relative
// step, grows into a different match; these use only + - * / and sqrt, which IEEE fixes.
namespace dmath {
float sin(float rad);
float cos(float rad);
float tan(float rad);
float asin(float x);
float acos(float x);
float atan2(float y, float x);
float exp(float x);
float log(float x);
float pow(float base, float exponent);
}  // namespace dmath

// glm's versions call the C library's trigonometry; these call the functions above.
Quat angleAxis(float rad, const Vec3& unitAxis);
Quat slerp(const Quat& a, const Quat& b, float t);

inline Quat identityQuat() {
    return Quat(1.0f, 0.0f, 0.0f, 0.0f);
}

// Euler angles in degrees, applied Z then X then Y (yaw outermost), the usual convention for a
// Y-up world with the camera looking down +Z.
Quat quatFromEulerDeg(const Vec3& deg);
Vec3 eulerDegFromQuat(const Quat& q);
// Rotation that turns +Z onto dir with +Y kept as up as far as possible.
Quat lookRotation(const Vec3& dir, const Vec3& up = Vec3(0, 1, 0));
float distance(const Vec3& a, const Vec3& b);
float clamp01(float v);
float lerp(float a, float b, float t);
float moveTowards(float current, float target, float maxDelta);

}  // namespace tb
