#include "platform/scene/Renderable.h"

#include <glm/gtc/matrix_transform.hpp>
#include <vector>

#include "platform/animation/Animator.h"
#include "platform/scene/Entity.h"

namespace tb {

Animator* Renderable::animatorFor(const Entity& e) {
    for (const Entity* at = &e; at; at = at->parent())
        if (Animator* a = at->get<Animator>()) return a;
    return nullptr;
}

namespace {

// `a` is the nearest Animator on the entity or above it, found by the caller on its way down.
Mat4 posedLocalMatrix(const Entity& e, Animator* a) {
    const Transform& t = e.transform();
    const Renderable* r = e.get<Renderable>();
    if (!r || r->bone.empty()) return t.localMatrix();
    if (!a) return t.localMatrix();
    const AnimatorPose& pose = a->pose();
    const int i = pose.boneIndex(r->bone);
    if (i < 0) return t.localMatrix();
    const auto slot = static_cast<std::size_t>(i);
    Mat4 m = glm::translate(Mat4(1.0f), t.localPosition + pose.offsets[slot]);
    m *= glm::mat4_cast(t.localRotation * pose.rotations[slot]);
    return glm::scale(m, t.localScale);
}

}  // namespace

Mat4 Renderable::posedWorldMatrix(const Entity& e) {
    // From the root down, so each joint's animator is found once rather than once per joint
    // below it; the products are taken in the same order as parent-world times local.
    thread_local std::vector<const Entity*> chain;  // reused: this runs many times a frame
    chain.clear();
    for (const Entity* at = &e; at; at = at->parent()) chain.push_back(at);
    Animator* a = nullptr;
    Mat4 world(1.0f);
    for (std::size_t k = chain.size(); k-- > 0;) {
        const Entity& at = *chain[k];
        if (Animator* own = at.get<Animator>()) a = own;
        const Mat4 local = posedLocalMatrix(at, a);
        world = k + 1 == chain.size() ? local : world * local;
    }
    return world;
}

Mat4 Renderable::shapeMatrix() const {
    const Mat4 world = posedWorldMatrix(entity());
    Vec3 s = size;
    if (shape == Shape::Plane) s.y = 1.0f;
    return glm::scale(glm::translate(world, offset), s);
}

}  // namespace tb
