#pragma once
// Base of the box, sphere and capsule colliders. A collider joins its scene's PhysicsWorld when
// it awakes; it takes part while it is enabled and its entity is active. Disabling it (or
// deactivating or destroying its entity) ends its trigger overlaps at once with an exit.
//
// Shapes follow the entity's world transform, including scale. A collider without a Rigidbody
// on its own entity is static: bodies are pushed out of it and it never moves by physics.
#include <cstdint>

#include "platform/core/Math.h"
#include "platform/physics/PhysicsGeometry.h"
#include "platform/scene/Component.h"

namespace tb {

class Rigidbody;
class PhysicsWorld;

class Collider : public Component {
  public:
    static constexpr int kLayerCount = 32;

    Vec3 center{0.0f};       // local offset of the shape from the entity's origin
    bool isTrigger = false;  // reports enter/exit, never pushes
    int layer = 0;           // 0..31; queries filter by a mask of layers

    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override;

    virtual WorldShape worldShape() const = 0;
    // The Rigidbody on this collider's entity, or null for a static collider.
    Rigidbody* attachedRigidbody() const;
    // Registration order in its world: the order of every physics pass.
    std::uint64_t physicsId() const { return physicsId_; }
    bool takesPart() const;

  protected:
    // Centre in world space, and the entity's world axes scaled by its world scale.
    Vec3 worldCenter() const;
    glm::mat3 worldBasis() const;

  private:
    friend class PhysicsWorld;
    PhysicsWorld* world_ = nullptr;
    std::uint64_t physicsId_ = 0;
};

}  // namespace tb
