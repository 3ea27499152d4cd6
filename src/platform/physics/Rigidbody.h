#pragma once
// A body that physics moves. Non-kinematic bodies integrate gravity, forces and drag every fixed
// step; kinematic bodies are moved by game code or animation and ignore forces. Every body with
// detectCollisions is pushed out of static solid colliders along the shortest separation (the
// character push-out), and reports OnCollisionEnter on new contacts.
//
// Bodies do not rotate under physics: no torques, no angular velocity. Bodies do not push each
// other; contacts between two bodies are reported only.
#include "platform/core/Math.h"
#include "platform/scene/Component.h"

namespace tb {

enum class ForceMode : unsigned char {
    Force,           // newtons, spread over the next fixed step
    Acceleration,    // m/s², ignores mass
    Impulse,         // N·s, at once
    VelocityChange,  // m/s, at once, ignores mass
};

class Rigidbody : public Component {
  public:
    // Position constraints, as a bit mask.
    enum Constraint : unsigned {
        kFreezeNone = 0,
        kFreezePositionX = 1u << 0,
        kFreezePositionY = 1u << 1,
        kFreezePositionZ = 1u << 2,
    };

    float mass = 1.0f;  // kg, > 0
    float drag = 0.0f;  // 1/s: the share of velocity lost per second
    bool useGravity = true;
    bool isKinematic = false;
    bool detectCollisions = true;
    unsigned constraints = kFreezeNone;
    Vec3 velocity{0.0f};  // m/s

    void Awake() override;
    void OnDestroy() override;

    // Forces added between fixed steps add up and act in the next step, then clear.
    void AddForce(const Vec3& force, ForceMode mode = ForceMode::Force);
    // A force along the body's own axes (local +Z is forward).
    void AddRelativeForce(const Vec3& localForce, ForceMode mode = ForceMode::Force);
    void MovePosition(const Vec3& worldPos);

    // Called by the world each fixed step.
    void integrate(const Vec3& gravity, float dtSec);

  private:
    Vec3 pendingAccel_{0.0f};   // m/s² for the next step
    Vec3 pendingDeltaV_{0.0f};  // m/s at the next step
};

}  // namespace tb
