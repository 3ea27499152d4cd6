/*
 * Gathers forces between fixed steps and turns them into velocity and movement when the world
 * calls integrate. AddForce sorts each push into an acceleration, which is scaled by the step
 * length, or a velocity change, which is not; integrate uses both and clears them.
 */
#include "platform/physics/Rigidbody.h"

#include <algorithm>
#include <cassert>

#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/Entity.h"
#include "platform/scene/Scene.h"

namespace tb {

void Rigidbody::Awake() {
    scene().system<PhysicsWorld>().addBody(*this);
}

void Rigidbody::OnDestroy() {
    // Looks the world up without asking for it to exist, and does nothing when there is none.
    if (PhysicsWorld* w = scene().findSystem<PhysicsWorld>()) w->removeBody(*this);
}

void Rigidbody::AddForce(const Vec3& force, ForceMode mode) {
    if (isKinematic) return;
    assert(mass > 0.0f && "a rigid body needs a positive mass");
    switch (mode) {
        case ForceMode::Force:
            pendingAccel_ += force / mass;
            break;
        case ForceMode::Acceleration:
            pendingAccel_ += force;
            break;
        case ForceMode::Impulse:
            pendingDeltaV_ += force / mass;
            break;
        case ForceMode::VelocityChange:
            pendingDeltaV_ += force;
            break;
    }
}

void Rigidbody::AddRelativeForce(const Vec3& localForce, ForceMode mode) {
    AddForce(entity().transform().rotation() * localForce, mode);
}

void Rigidbody::MovePosition(const Vec3& worldPos) {
    entity().transform().setPosition(worldPos);
}

void Rigidbody::integrate(const Vec3& gravity, float dt) {
    if (isKinematic) {
        // Cleared so that forces left from before the switch to kinematic do not fire when it is
        // switched back.
        pendingAccel_ = pendingDeltaV_ = Vec3(0.0f);
        return;
    }
    Vec3 accel = pendingAccel_;
    if (useGravity) accel += gravity;
    velocity += pendingDeltaV_ + accel * dt;
    // Drag 0.5 with dt 0.02 keeps 0.99 of the velocity. Without the clamp, drag * dt above 1 would
    // reverse the motion.
    velocity *= std::clamp(1.0f - drag * dt, 0.0f, 1.0f);
    if (constraints & kFreezePositionX) velocity.x = 0.0f;
    if (constraints & kFreezePositionY) velocity.y = 0.0f;
    if (constraints & kFreezePositionZ) velocity.z = 0.0f;
    pendingAccel_ = pendingDeltaV_ = Vec3(0.0f);
    Transform& t = entity().transform();
    // Uses the velocity just updated, after the frozen axes were zeroed, so those axes do not
    // move.
    t.setPosition(t.position() + velocity * dt);
}

}  // namespace tb
