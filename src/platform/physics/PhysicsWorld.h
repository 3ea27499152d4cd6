#pragma once
// The physics of one scene, stepped in the fixed step: bodies integrate, bodies are pushed out of
// static colliders, then trigger overlaps and new contacts are found and called back, all in the
// order the colliders joined the world, so a run repeats exactly.
//
// Callbacks go to the enabled components of both entities of a pair: OnTriggerEnter/Exit when
// either collider is a trigger (no rigid body needed), OnCollisionEnter once per new touch of
// two solid colliders when at least one entity has a Rigidbody. A collider that stops taking
// part ends its trigger pairs at once; the exit goes to the side that is still active and not
// being destroyed (a deactivated or destroyed entity hears nothing more).
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/physics/PhysicsGeometry.h"
#include "platform/scene/Scene.h"

namespace tb {

class Collider;
class Rigidbody;

struct PhysicsHit {
    Entity* entity = nullptr;
    Collider* collider = nullptr;
    float distance = 0.0f;  // metres along the cast
    Vec3 point{0.0f};       // nearest point of the hit collider to the cast shape at impact
};

class PhysicsWorld : public SceneSystem {
  public:
    static constexpr unsigned kAllLayers = 0xffffffffu;
    // Solids closer than this still count as touching, so a pushed-out body resting against a
    // wall keeps one contact instead of a new one every step.
    static constexpr float kContactOffsetM = 0.01f;
    static constexpr int kPushOutPasses = 4;

    Vec3 gravity{0.0f, -9.81f, 0.0f};  // m/s²

    void fixedStep(Scene& scene, float dtSec) override;

    // --- queries ------------------------------------------------------------------------
    // A box moved from `center` along `direction` up to maxDistM. Colliders the box already
    // overlaps at the start are not hit; triggers only when asked.
    std::optional<PhysicsHit> boxCast(const Vec3& center, const Vec3& halfExtents,
                                      const Vec3& direction, const Quat& orientation,
                                      float maxDistM, unsigned layerMask = kAllLayers,
                                      bool hitTriggers = false) const;
    // Every hit, nearest first (ties in collider order).
    std::vector<PhysicsHit> boxCastAll(const Vec3& center, const Vec3& halfExtents,
                                       const Vec3& direction, const Quat& orientation,
                                       float maxDistM, unsigned layerMask = kAllLayers,
                                       bool hitTriggers = false) const;
    std::optional<PhysicsHit> raycast(const Vec3& origin, const Vec3& direction, float maxDistM,
                                      unsigned layerMask = kAllLayers,
                                      bool hitTriggers = false) const;
    std::vector<Collider*> overlapBox(const Vec3& center, const Vec3& halfExtents,
                                      const Quat& orientation, unsigned layerMask = kAllLayers,
                                      bool hitTriggers = false) const;
    std::vector<Collider*> overlapSphere(const Vec3& center, float radius,
                                         unsigned layerMask = kAllLayers,
                                         bool hitTriggers = false) const;

    // Whether the last step saw these two colliders overlapping (trigger) or touching (contact).
    bool inTriggerPair(const Collider& a, const Collider& b) const;
    bool inContact(const Collider& a, const Collider& b) const;

    // --- membership (colliders and bodies call these) -------------------------------------
    void addCollider(Collider& c);
    void removeCollider(Collider& c);
    void colliderLeft(Collider& c);  // disabled, deactivated or destroyed
    void addBody(Rigidbody& b);
    void removeBody(Rigidbody& b);
    const std::vector<Collider*>& colliders() const { return colliders_; }

  private:
    struct Pair {
        Ref<Collider> a, b;
        std::uint64_t ida = 0, idb = 0;  // ida < idb: pairs sort by (ida, idb)
        bool operator<(const Pair& o) const { return ida != o.ida ? ida < o.ida : idb < o.idb; }
    };
    enum class Callback : unsigned char { TriggerEnter, TriggerExit, CollisionEnter };

    void pushOut();
    void deliver(const Pair& p, Callback cb);
    static void sendTo(Entity& to, Entity& other, Callback cb);
    static bool contains(const std::vector<Pair>& pairs, const Pair& p);
    bool queryable(const Collider& c, unsigned mask, bool hitTriggers) const;

    std::vector<Collider*> colliders_;  // join order
    std::vector<Rigidbody*> bodies_;    // join order
    std::vector<Pair> triggerPairs_;    // sorted
    std::vector<Pair> contactPairs_;    // sorted
    std::uint64_t nextId_ = 1;
};

}  // namespace tb
