/*
 * Keeps the poses and active states of the scene graph. A Transform stores only local values and
 * works out world ones on each call by walking up the parents, so a moved ancestor needs no
 * refresh below it. The active state is stored instead: SetActive() and setParent() call
 * refreshActive(), which passes the change down the children and wakes or disables components on
 * the way. Lookups and messages pass over components and entities marked for destruction.
 */
#include "platform/scene/Entity.h"

#include <algorithm>
#include <cassert>

#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"

namespace tb {

// ---- Transform ---------------------------------------------------------------------------

Mat4 Transform::localMatrix() const {
    // Translation times rotation times scale: a point is scaled first, then turned, then moved.
    Mat4 m = glm::translate(Mat4(1.0f), localPosition);
    m *= glm::mat4_cast(localRotation);
    return glm::scale(m, localScale);
}

Mat4 Transform::worldMatrix() const {
    const Entity* p = owner_->parent();
    return p ? p->transform().worldMatrix() * localMatrix() : localMatrix();
}

Vec3 Transform::position() const {
    const Entity* p = owner_->parent();
    return p ? p->transform().transformPoint(localPosition) : localPosition;
}

// Inverts the parent's world matrix, so no ancestor may have a zero scale. Under an unrotated
// parent at x = 10 with scale 2, world x = 14 is stored as local x = 2.
void Transform::setPosition(const Vec3& world) {
    const Entity* p = owner_->parent();
    localPosition = p ? p->transform().inverseTransformPoint(world) : world;
}

Quat Transform::rotation() const {
    const Entity* p = owner_->parent();
    return p ? glm::normalize(p->transform().rotation() * localRotation) : localRotation;
}

void Transform::setRotation(const Quat& world) {
    const Entity* p = owner_->parent();
    localRotation = p ? glm::normalize(glm::inverse(p->transform().rotation()) * world) : world;
}

// Multiplies the scales per axis and ignores rotation, so it is only approximate when a turned
// child sits under an unevenly scaled parent.
Vec3 Transform::lossyScale() const {
    const Entity* p = owner_->parent();
    return p ? p->transform().lossyScale() * localScale : localScale;
}

Vec3 Transform::transformPoint(const Vec3& local) const {
    return Vec3(worldMatrix() * Vec4(local, 1.0f));
}

Vec3 Transform::inverseTransformPoint(const Vec3& world) const {
    return Vec3(glm::inverse(worldMatrix()) * Vec4(world, 1.0f));
}

void Transform::lookAt(const Vec3& target, const Vec3& up) {
    const Vec3 dir = target - position();
    // A target at the entity's own position gives no direction, so the rotation stays as it is.
    if (glm::length(dir) < 1e-6f) return;
    setRotation(lookRotation(dir, up));
}

void Transform::rotate(const Vec3& axis, float degrees, Space space) {
    if (glm::length(axis) < 1e-6f) return;
    const Quat q = tb::angleAxis(degrees * kDegToRad, glm::normalize(axis));
    // Multiplying on the right turns about the entity's own axes, on the left about the world's.
    if (space == Space::Self)
        localRotation = glm::normalize(localRotation * q);
    else
        setRotation(glm::normalize(q * rotation()));
}

void Transform::rotateAround(const Vec3& point, const Vec3& axis, float degrees) {
    if (glm::length(axis) < 1e-6f) return;
    const Quat q = tb::angleAxis(degrees * kDegToRad, glm::normalize(axis));
    // Turns the offset from the point: an offset of (2, 0, 0) turned 180 degrees about the y axis
    // becomes (-2, 0, 0).
    setPosition(point + q * (position() - point));
    setRotation(glm::normalize(q * rotation()));
}

void Transform::translate(const Vec3& delta, Space space) {
    const Vec3 worldDelta = space == Space::Self ? rotation() * delta : delta;
    setPosition(position() + worldDelta);
}

// ---- Entity ------------------------------------------------------------------------------

Entity::Entity(Scene& scene, std::string name)
    : scene_(&scene),
      name_(std::move(name)),
      transform_(*this),
      life_(std::make_shared<const char>('e')) {}

Entity::~Entity() = default;

Engine& Entity::engine() const {
    return scene_->engine();
}

void Entity::attach(std::unique_ptr<Component> owned) {
    Component& c = *owned;
    // The owner is set and the component stored before the scene hears of it, so code run by
    // registration can already use both. The reference stays valid because only the pointer moves.
    c.entity_ = this;
    components_.push_back(std::move(owned));
    scene_->registerComponent(c);
}

void Entity::SetActive(bool on) {
    if (activeSelf_ == on) return;
    activeSelf_ = on;
    refreshActive(parent_ ? parent_->activeInHierarchy_ : true);
}

// An entity is active when its own flag and its parent's state both are. A child switched off by
// itself sees no change when its parent is switched off, so its components get no second
// OnDisable.
void Entity::refreshActive(bool parentActive) {
    const bool now = activeSelf_ && parentActive;
    if (now != activeInHierarchy_) {
        activeInHierarchy_ = now;
        if (now)
            for (auto& c : components_) scene_->relist(*c);
        if (!scene_->inBatch()) {
            // Index loop, as OnEnable or OnDisable may add components to this entity.
            for (std::size_t i = 0; i < components_.size(); ++i) {
                Component& c = *components_[i];
                if (c.destroyPending_) continue;
                if (now) {
                    scene_->wake(c);
                } else {
                    // Sequences stop with their entity; delayed calls go on.
                    c.StopAllCoroutines();
                    // A component that is disabled or has not been through Awake gets no
                    // OnDisable.
                    if (c.enabled_ && c.awoken_) c.OnDisable();
                }
            }
        }
    }
    for (Entity* ch : children_) ch->refreshActive(activeInHierarchy_);
}

void Entity::setParent(Entity* p, bool keepWorldPose) {
    assert(p != this && "an entity cannot be its own parent");
    for (Entity* a = p; a; a = a->parent_)
        if (a == this) return;  // would make a cycle: refused
    // The world pose has to be read before the relinking, because it depends on parent_. Scale is
    // not carried over, even with keepWorldPose.
    const Vec3 pos = transform_.position();
    const Quat rot = transform_.rotation();
    if (parent_) std::erase(parent_->children_, this);
    parent_ = p;
    if (p) p->children_.push_back(this);
    if (keepWorldPose) {
        transform_.setPosition(pos);
        transform_.setRotation(rot);
    }
    refreshActive(p ? p->activeInHierarchy_ : true);
    // A child of a dying entity dies with it, even when it joined late.
    if (p && p->destroyPending_) scene_->destroy(*this);
}

Entity* Entity::find(std::string_view path) const {
    const auto slash = path.find('/');
    const std::string_view head = path.substr(0, slash);
    for (Entity* ch : children_) {
        if (ch->name_ != head || ch->destroyPending_) continue;
        if (slash == std::string_view::npos) return ch;
        // For "a/b", if the first child named "a" has no "b", the search goes on to the next child
        // named "a".
        if (Entity* deeper = ch->find(path.substr(slash + 1))) return deeper;
    }
    return nullptr;
}

Entity* Entity::findDeep(std::string_view name) const {
    for (Entity* ch : children_) {
        if (ch->name_ == name && !ch->destroyPending_) return ch;
        // A child's whole subtree is searched before its next sibling, so a deep match can win
        // over a shallower one.
        if (Entity* d = ch->findDeep(name)) return d;
    }
    return nullptr;
}

int Entity::SendMessage(std::string_view op, const OpArg& arg) {
    if (!activeInHierarchy_) return 0;
    int answered = 0;
    // Index loop: a handler may add components to this entity.
    for (std::size_t i = 0; i < components_.size(); ++i) {
        Component& c = *components_[i];
        if (!c.destroyPending_ && c.call(op, arg)) ++answered;
    }
    return answered;
}

bool Entity::answers(std::string_view op) const {
    for (const auto& c : components_)
        if (!c->destroyPending_ && c->answers(op)) return true;
    return false;
}

}  // namespace tb
