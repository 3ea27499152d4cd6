/*
 * Registers a collider with its scene's physics world on waking, reports to that world when it is
 * disabled or destroyed, and derives from the entity's transform the centre and basis that shapes
 * are built from.
 */
#include "platform/physics/Collider.h"

#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/Entity.h"
#include "platform/scene/Scene.h"

namespace tb {

void Collider::Awake() {
    scene().system<PhysicsWorld>().addCollider(*this);
}

void Collider::OnDisable() {
    if (world_) world_->colliderLeft(*this);
}

void Collider::OnDestroy() {
    if (world_) world_->removeCollider(*this);
}

Rigidbody* Collider::attachedRigidbody() const {
    return entity().get<Rigidbody>();
}

bool Collider::takesPart() const {
    return world_ && isActiveAndEnabled() && !entity().destroyPending();
}

Vec3 Collider::worldCenter() const {
    return entity().transform().transformPoint(center);
}

glm::mat3 Collider::worldBasis() const {
    // Dropping the translation leaves rotation and scale.
    return glm::mat3(entity().transform().worldMatrix());
}

}  // namespace tb
