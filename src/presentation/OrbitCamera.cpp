/*
 * Each LateUpdate drags a focus point after the focus entity, turns the yaw towards the point's
 * horizontal travel, then sweeps a box from the entity to the near plane to place the camera.
 * UpdateFocusPoint must run before AutomaticRotation, which reads the step between
 * previousFocusPoint and focusPoint. ConstrainAngles follows only when a rotation took place;
 * otherwise the transform's present rotation is kept.
 */
#include "presentation/OrbitCamera.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Time.h"
#include "platform/scene/Camera.h"
#include "platform/scene/Scene.h"

namespace tb {

namespace {
constexpr float kMinFocusMoveM = 0.01f;  // below this the focus counts as standing still
constexpr float kMinMoveSq = kMinFocusMoveM * kMinFocusMoveM;

// Shortest signed difference from `current` to `target`, in (-180, 180].
float deltaAngleDeg(float current, float target) {
    // From 350 to 10 degrees fmod gives -340, which the last correction turns into +20, the short
    // way round.
    float d = std::fmod(target - current, 360.0f);
    if (d > 180.0f) d -= 360.0f;
    if (d <= -180.0f) d += 360.0f;
    return d;
}

float moveTowardsAngleDeg(float current, float target, float maxDeltaDeg) {
    const float d = deltaAngleDeg(current, target);
    // Returns current + d rather than target, so 350 towards 10 can end at 370; ConstrainAngles
    // wraps that back to 10.
    if (std::fabs(d) <= maxDeltaDeg) return current + d;
    return current + (d > 0.0f ? maxDeltaDeg : -maxDeltaDeg);
}
}  // namespace

void OrbitCamera::OnValidate() {
    // std::clamp in ConstrainAngles needs its lower bound not to exceed its upper one.
    if (maxVerticalAngle < minVerticalAngle) maxVerticalAngle = minVerticalAngle;
}

void OrbitCamera::Awake() {
    OnValidate();
    regularCamera = entity().get<Camera>();
    if (focus) focusPoint = focus->transform().position();
    previousFocusPoint = focusPoint;
    entity().transform().localRotation = quatFromEulerDeg({orbitAngles.x, orbitAngles.y, 0.0f});
}

Vec3 OrbitCamera::CameraHalfExtends() const {
    // Without a lens the camera is a point: casts a zero box.
    if (!regularCamera) return Vec3(0.0f);
    const float y =
        dmath::tan(0.5f * regularCamera->fieldOfViewDeg * kDegToRad) * regularCamera->nearClip;
    return Vec3(y * regularCamera->aspect, y, 0.0f);
}

void OrbitCamera::UpdateFocusPoint() {
    previousFocusPoint = focusPoint;
    const Vec3 target = focus->transform().position();
    if (focusRadius <= 0.0f) {
        focusPoint = target;
        return;
    }
    const float d = tb::distance(target, focusPoint);
    // f is the share of the offset that is kept. With a radius of 5 and the focus 10 m away, it is
    // capped at 0.5, leaving the point exactly 5 m behind.
    float f = 1.0f;
    if (d > kMinFocusMoveM && focusCentering > 0.0f)
        f = dmath::pow(1.0f - focusCentering, time().unscaledDeltaTime);
    if (d > focusRadius) f = std::min(f, focusRadius / d);
    focusPoint = target + (focusPoint - target) * clamp01(f);
}

float OrbitCamera::GetAngle(Vec2 direction) {
    // Rounding can leave a unit vector's y just above 1, for which acos would give NaN.
    const float angle = dmath::acos(std::clamp(direction.y, -1.0f, 1.0f)) * kRadToDeg;
    return direction.x < 0.0f ? 360.0f - angle : angle;
}

bool OrbitCamera::AutomaticRotation() {
    if (time().unscaledTime - lastManualRotationTime < alignDelay) return false;
    const Vec2 m(focusPoint.x - previousFocusPoint.x, focusPoint.z - previousFocusPoint.z);
    const float moveSq = glm::dot(m, m);
    // Also keeps the division below away from zero.
    if (moveSq < kMinMoveSq) return false;
    const float heading = GetAngle(m / std::sqrt(moveSq));
    const float a = std::fabs(deltaAngleDeg(orbitAngles.y, heading));
    // Small moves turn the camera slowly: 5 cm in a 1/60 s frame gives 90 * 0.0025, or 0.225
    // degrees, instead of 1.5.
    float step = rotationSpeed * std::min(time().unscaledDeltaTime, moveSq);
    // Eases near alignment and near a full reversal: with a range of 45, both 9 and 171 degrees
    // scale the step by 0.2.
    if (alignSmoothRange > 0.0f) {
        if (a < alignSmoothRange)
            step *= a / alignSmoothRange;
        else if (180.0f - a < alignSmoothRange)
            step *= (180.0f - a) / alignSmoothRange;
    }
    orbitAngles.y = moveTowardsAngleDeg(orbitAngles.y, heading, step);
    return true;
}

void OrbitCamera::ConstrainAngles() {
    orbitAngles.x = std::clamp(orbitAngles.x, minVerticalAngle, maxVerticalAngle);
    // One turn is enough while yaw starts in [0, 360), since a step changes it by at most 180.
    if (orbitAngles.y < 0.0f) orbitAngles.y += 360.0f;
    if (orbitAngles.y >= 360.0f) orbitAngles.y -= 360.0f;
}

void OrbitCamera::LateUpdate() {
    if (!focus) return;  // nothing to keep in view
    UpdateFocusPoint();
    Transform& tr = entity().transform();
    Quat q = tr.localRotation;
    if (AutomaticRotation()) {
        ConstrainAngles();
        q = quatFromEulerDeg({orbitAngles.x, orbitAngles.y, 0.0f});
    }
    const Vec3 v = q * Vec3(0.0f, 0.0f, 1.0f);
    Vec3 p = focusPoint - v * distance;

    const float nearClip = regularCamera ? regularCamera->nearClip : 0.0f;
    const Vec3 o = v * nearClip;
    const Vec3 r = p + o;
    // The sweep starts at the entity itself, because focusPoint may trail it by up to focusRadius.
    const Vec3 from = focus->transform().position();
    const Vec3 line = r - from;
    const float len = glm::length(line);
    if (len > 1e-6f) {
        const Vec3 dir = line / len;
        // The box stands for the near plane, so o is taken off again to get the camera's position.
        // With a near clip of 0.3 and a hit 2 m straight behind the focus, the camera sits 2.3 m
        // away.
        if (auto hit = scene().system<PhysicsWorld>().boxCast(from, CameraHalfExtends(), dir, q,
                                                              len, obstructionMask))
            p = from + dir * hit->distance - o;
    }
    tr.setPosition(p);
    tr.setRotation(q);
}

}  // namespace tb
