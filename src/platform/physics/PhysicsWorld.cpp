/*
 * Moves a scene's bodies, keeps them out of static solids, reports overlaps and touches, and
 * answers casts and overlap queries. A fixed step integrates, pushes bodies out, takes shapes from
 * the settled positions, then compares the new pairs with those of the previous step to choose the
 * callbacks. Colliders get rising ids as they join, so walking them in list order yields pairs
 * already sorted, which the binary search in contains depends on. Callbacks can change membership,
 * so the stored pair lists are updated before a callback goes out.
 */
#include "platform/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>

#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/Entity.h"

namespace tb {
namespace {

bool bodyTakesPart(const Rigidbody& b) {
    return b.isActiveAndEnabled() && !b.entity().destroyPending();
}

// A body with detectCollisions off counts as no body here, so two solids touch unreported unless
// the other one brings a detecting body.
bool hasBodyForContacts(const Collider& c) {
    const Rigidbody* b = c.attachedRigidbody();
    return b && b->detectCollisions;
}

}  // namespace

// ---- membership ------------------------------------------------------------------------

void PhysicsWorld::addCollider(Collider& c) {
    if (c.world_ == this) return;
    c.world_ = this;
    // A collider that leaves and joins again gets a fresh, higher id and goes to the end of the
    // list, so ids keep rising along colliders_. Reusing ids would break the pair order.
    c.physicsId_ = nextId_++;
    colliders_.push_back(&c);
}

// Drops the collider's pairs without a callback; colliderLeft is the route that sends exits. Pairs
// are erased by id, and erasing keeps the rest sorted.
void PhysicsWorld::removeCollider(Collider& c) {
    const auto involves = [&c](const Pair& p) {
        return p.ida == c.physicsId_ || p.idb == c.physicsId_;
    };
    std::erase_if(triggerPairs_, involves);
    std::erase_if(contactPairs_, involves);
    std::erase(colliders_, &c);
    c.world_ = nullptr;
}

void PhysicsWorld::colliderLeft(Collider& c) {
    const auto involves = [&c](const Pair& p) {
        return p.ida == c.physicsId_ || p.idb == c.physicsId_;
    };
    // Forgetting the contacts lets a collider that comes back report a new touch.
    std::erase_if(contactPairs_, involves);
    std::vector<Pair> ended;
    for (const Pair& p : triggerPairs_)
        if (involves(p)) ended.push_back(p);
    // The pairs go before the exits are sent, so a callback that leads back here finds them gone
    // and cannot send the same exit twice. The local copy also stays valid while callbacks edit
    // triggerPairs_.
    std::erase_if(triggerPairs_, involves);
    for (const Pair& p : ended) deliver(p, Callback::TriggerExit);
}

void PhysicsWorld::addBody(Rigidbody& b) {
    // Adding a body twice must not list it twice, or it would be integrated twice per step.
    if (std::find(bodies_.begin(), bodies_.end(), &b) == bodies_.end()) bodies_.push_back(&b);
}

void PhysicsWorld::removeBody(Rigidbody& b) {
    std::erase(bodies_, &b);
}

// ---- step --------------------------------------------------------------------------------

void PhysicsWorld::fixedStep(Scene&, float dt) {
    // Index loops: a callback may add colliders or bodies; they join from the next step.
    const std::size_t bodyCount = bodies_.size();
    for (std::size_t i = 0; i < bodyCount && i < bodies_.size(); ++i)
        if (bodyTakesPart(*bodies_[i])) bodies_[i]->integrate(gravity, dt);
    // Must come after integration and before the shapes are taken, so the pairs below are judged
    // where the bodies end up, not where they sank into a wall.
    pushOut();

    // Shape, box and body flag are worked out once per collider, because the pair loop reads them
    // for many partners.
    struct Live {
        Collider* c;
        WorldShape shape;
        Aabb box;
        bool body;
    };
    std::vector<Live> live;
    live.reserve(colliders_.size());
    for (Collider* c : colliders_)
        if (c->takesPart()) {
            WorldShape s = c->worldShape();
            live.push_back({c, s, s.bounds(), hasBodyForContacts(*c)});
        }

    std::vector<Pair> triggers, contacts;
    for (std::size_t i = 0; i < live.size(); ++i) {
        // Starting at i + 1 meets each couple once, with the lower id first. The pairs come out as
        // (1,2), (1,3), (2,3), sorted without a sort.
        for (std::size_t j = i + 1; j < live.size(); ++j) {
            const Live& p = live[i];
            const Live& q = live[j];
            if (&p.c->entity() == &q.c->entity()) continue;
            // Cheap box test before the exact one. It carries the contact margin, since without it
            // solids resting a few millimetres apart would be dropped before the contact test.
            if (!p.box.overlaps(q.box, kContactOffsetM)) continue;
            const Pair pair{p.c->refAs<Collider>(), q.c->refAs<Collider>(), p.c->physicsId(),
                            q.c->physicsId()};
            // One trigger is enough to make the pair a trigger pair, which needs no body and gets
            // no margin. Two solids without a detecting body are ignored.
            if (p.c->isTrigger || q.c->isTrigger) {
                if (shapesOverlap(p.shape, q.shape)) triggers.push_back(pair);
            } else if ((p.body || q.body) && shapesOverlap(p.shape, q.shape, kContactOffsetM)) {
                contacts.push_back(pair);
            }
        }
    }

    // Differences are taken while both the old and new lists exist. With old triggers (1,2), (1,3)
    // and new ones (1,3), (2,3), the exit is (1,2) and the enter is (2,3). Ended contacts get no
    // callback.
    std::vector<Pair> exits, enters, touches;
    for (const Pair& p : triggerPairs_)
        if (!contains(triggers, p)) exits.push_back(p);
    for (const Pair& p : triggers)
        if (!contains(triggerPairs_, p)) enters.push_back(p);
    for (const Pair& p : contacts)
        if (!contains(contactPairs_, p)) touches.push_back(p);
    // Stored before the callbacks, so inTriggerPair and inContact already answer for this step and
    // colliderLeft edits the lists that the checks below read.
    triggerPairs_ = std::move(triggers);
    contactPairs_ = std::move(contacts);

    for (const Pair& p : exits) deliver(p, Callback::TriggerExit);
    // A callback may have ended a pair already (a collider switched off): then it has no enter.
    for (const Pair& p : enters)
        if (contains(triggerPairs_, p)) deliver(p, Callback::TriggerEnter);
    for (const Pair& p : touches)
        if (contains(contactPairs_, p)) deliver(p, Callback::CollisionEnter);
}

// Moves each detecting body out of solids that have no body, kinematic ones included. Other
// bodies' colliders are not in the static list, so bodies pass through each other.
void PhysicsWorld::pushOut() {
    struct Static {
        const Collider* c;
        WorldShape shape;
        Aabb box;
    };
    std::vector<Static> statics;
    for (Collider* c : colliders_)
        if (c->takesPart() && !c->isTrigger && !c->attachedRigidbody()) {
            WorldShape s = c->worldShape();
            statics.push_back({c, s, s.bounds()});
        }
    if (statics.empty()) return;

    for (Rigidbody* body : bodies_) {
        if (!bodyTakesPart(*body) || !body->detectCollisions) continue;
        Entity& e = body->entity();
        std::vector<Collider*> own;
        for (Collider* c : e.getAll<Collider>())
            if (c->takesPart() && !c->isTrigger) own.push_back(c);
        if (own.empty()) continue;
        // World shapes are taken once and then shifted along with the entity, so later tests in
        // the same pass see the corrected position.
        std::vector<WorldShape> shapes;
        for (Collider* c : own) shapes.push_back(c->worldShape());

        // Several walls can hold a body in a corner: a few passes settle it against all of them.
        for (int pass = 0; pass < kPushOutPasses; ++pass) {
            bool moved = false;
            for (WorldShape& shape : shapes) {
                for (const Static& st : statics) {
                    if (&st.c->entity() == &e) continue;
                    if (!shape.bounds().overlaps(st.box)) continue;
                    const auto pen = shapePenetration(shape, st.shape);
                    if (!pen) continue;
                    const Vec3 delta = pen->normal * pen->depth;
                    // The shift is the overlap depth along the normal: normal (0,1,0) and depth
                    // 0.02 lift the entity by 0.02.
                    e.transform().setPosition(e.transform().position() + delta);
                    for (WorldShape& s : shapes) s.translate(delta);
                    if (!body->isKinematic) {
                        // Only the part of the velocity heading into the surface is removed, so
                        // the body slides on. With normal (0,1,0), velocity (3,-5,0) gives into =
                        // -5 and becomes (3,0,0); a body already moving away keeps its speed.
                        const float into = glm::dot(body->velocity, pen->normal);
                        if (into < 0.0f) body->velocity -= pen->normal * into;
                    }
                    moved = true;
                }
            }
            // A pass that moved nothing would repeat with the same result, so the remaining passes
            // are skipped.
            if (!moved) break;
        }
    }
}

// Needs a list sorted by (ida, idb); equality is judged by the ids alone, not by the references.
bool PhysicsWorld::contains(const std::vector<Pair>& pairs, const Pair& p) {
    return std::binary_search(pairs.begin(), pairs.end(), p);
}

void PhysicsWorld::deliver(const Pair& p, Callback cb) {
    Collider* a = p.a.get();
    Collider* b = p.b.get();
    if (!a || !b) return;
    // The first entity's callbacks may destroy either one, so both are held as references and
    // checked again before the second side is told.
    Ref<Entity> ea = a->entity().ref();
    Ref<Entity> eb = b->entity().ref();
    const auto listening = [](const Ref<Entity>& r) {
        return r && r->activeInHierarchy() && !r->destroyPending();
    };
    if (listening(ea)) sendTo(*ea, *eb, cb);
    if (listening(eb) && ea) sendTo(*eb, *ea, cb);
}

void PhysicsWorld::sendTo(Entity& to, Entity& other, Callback cb) {
    for (Component* c : to.getAll<Component>()) {
        if (!c->isActiveAndEnabled()) continue;  // an earlier callback may have switched it off
        switch (cb) {
            case Callback::TriggerEnter:
                c->OnTriggerEnter(other);
                break;
            case Callback::TriggerExit:
                c->OnTriggerExit(other);
                break;
            case Callback::CollisionEnter:
                c->OnCollisionEnter(other);
                break;
        }
    }
}

// The ids are copied into a pair of values: minmax of two temporaries would hand back
// references to them, and em++'s clang 14 cannot capture structured bindings in a lambda.
bool PhysicsWorld::inTriggerPair(const Collider& a, const Collider& b) const {
    // Stored pairs hold the lower id first, so sorting the ids makes the argument order
    // irrelevant: 7 and 3 are looked up as (3,7).
    const std::pair<std::uint64_t, std::uint64_t> ids = std::minmax({a.physicsId(), b.physicsId()});
    return std::any_of(triggerPairs_.begin(), triggerPairs_.end(),
                       [&](const Pair& p) { return p.ida == ids.first && p.idb == ids.second; });
}

bool PhysicsWorld::inContact(const Collider& a, const Collider& b) const {
    const std::pair<std::uint64_t, std::uint64_t> ids = std::minmax({a.physicsId(), b.physicsId()});
    return std::any_of(contactPairs_.begin(), contactPairs_.end(),
                       [&](const Pair& p) { return p.ida == ids.first && p.idb == ids.second; });
}

// ---- queries -----------------------------------------------------------------------------

bool PhysicsWorld::queryable(const Collider& c, unsigned mask, bool hitTriggers) const {
    if (!c.takesPart()) return false;
    if (c.isTrigger && !hitTriggers) return false;
    // The clamp keeps the shift in range, so layer -1 is treated as layer 0. Layer 3 passes a mask
    // of 8, because 8 >> 3 leaves the lowest bit set.
    const int layer = std::clamp(c.layer, 0, Collider::kLayerCount - 1);
    return (mask >> static_cast<unsigned>(layer)) & 1u;
}

std::vector<PhysicsHit> PhysicsWorld::boxCastAll(const Vec3& center, const Vec3& halfExtents,
                                                 const Vec3& direction, const Quat& orientation,
                                                 float maxDist, unsigned mask,
                                                 bool hitTriggers) const {
    std::vector<PhysicsHit> hits;
    const float len = glm::length(direction);
    // A direction of almost no length cannot be normalised. The negated comparison rejects a NaN
    // distance as well as a negative one.
    if (len < 1e-9f || !(maxDist >= 0.0f)) return hits;
    // Normalising makes distances metres: direction (0,0,5) with maxDist 2 reaches 2 metres, not
    // 10.
    const Vec3 dir = direction / len;
    const WorldShape moving = WorldShape::box(center, orientation, halfExtents);
    Aabb swept = moving.bounds();
    // An endless cast has no end box, and infinity times a zero direction component would give
    // NaN, so the box test is left out.
    const bool bounded = std::isfinite(maxDist);
    if (bounded) {
        WorldShape end = moving;
        end.translate(dir * maxDist);
        const Aabb e = end.bounds();
        // The box around start and end covers the whole straight path. Half extent 0.5 at x = 0,
        // cast 10 along +X, spans -0.5 to 10.5.
        swept = {glm::min(swept.min, e.min), glm::max(swept.max, e.max)};
    }
    for (Collider* c : colliders_) {
        if (!queryable(*c, mask, hitTriggers)) continue;
        const WorldShape target = c->worldShape();
        if (bounded && !swept.overlaps(target.bounds())) continue;
        const auto d = sweepBox(moving, dir, maxDist, target);
        if (!d) continue;
        hits.push_back({&c->entity(), c, *d, target.closestPoint(center + dir * *d)});
    }
    // The stable sort keeps equal distances in join order, so results repeat.
    std::stable_sort(hits.begin(), hits.end(), [](const PhysicsHit& x, const PhysicsHit& y) {
        return x.distance < y.distance;
    });
    return hits;
}

std::optional<PhysicsHit> PhysicsWorld::boxCast(const Vec3& center, const Vec3& halfExtents,
                                                const Vec3& direction, const Quat& orientation,
                                                float maxDist, unsigned mask,
                                                bool hitTriggers) const {
    // Collects and sorts all hits even though one is returned, so it costs as much as boxCastAll.
    auto hits = boxCastAll(center, halfExtents, direction, orientation, maxDist, mask, hitTriggers);
    if (hits.empty()) return std::nullopt;
    return hits.front();
}

std::optional<PhysicsHit> PhysicsWorld::raycast(const Vec3& origin, const Vec3& direction,
                                                float maxDist, unsigned mask,
                                                bool hitTriggers) const {
    // A ray is a box with zero extents, so its orientation has no effect and the cast's rules
    // apply unchanged.
    return boxCast(origin, Vec3(0.0f), direction, identityQuat(), maxDist, mask, hitTriggers);
}

std::vector<Collider*> PhysicsWorld::overlapBox(const Vec3& center, const Vec3& halfExtents,
                                                const Quat& orientation, unsigned mask,
                                                bool hitTriggers) const {
    const WorldShape probe = WorldShape::box(center, orientation, halfExtents);
    std::vector<Collider*> out;
    // Results come in join order, not by distance.
    for (Collider* c : colliders_)
        if (queryable(*c, mask, hitTriggers) && shapesOverlap(probe, c->worldShape()))
            out.push_back(c);
    return out;
}

std::vector<Collider*> PhysicsWorld::overlapSphere(const Vec3& center, float radius, unsigned mask,
                                                   bool hitTriggers) const {
    const WorldShape probe = WorldShape::sphere(center, radius);
    std::vector<Collider*> out;
    for (Collider* c : colliders_)
        if (queryable(*c, mask, hitTriggers) && shapesOverlap(probe, c->worldShape()))
            out.push_back(c);
    return out;
}

}  // namespace tb
