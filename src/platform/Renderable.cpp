/*
 * Builds a shape's world matrix by recursing up the parents, where an entity bound to a bone
 * contributes its local matrix with the animator's current pose mixed in.
 */
#include "Renderable.h"

#include <glm/gtc/matrix_transform.hpp>

#include "Animator.h"
#include "Entity.h"

namespace tb {

Animator* Renderable::animatorFor(const Entity& e) {
    // The search starts at the entity itself, so the nearest animator wins.
    for (const Entity* at = &e; at; at = at->parent())
        if (Animator* a = at->get<Animator>()) return a;
    return nullptr;
}

namespace {

Mat4 posedLocalMatrix(const Entity& e) {
    const Transform& t = e.transform();
    const Renderable* r = e.get<Renderable>();
    if (!r || r->bone.empty()) return t.localMatrix();
    Animator* a = Renderable::animatorFor(e);
    if (!a) return t.localMatrix();
    const AnimatorPose& pose = a->pose();
    const int i = pose.boneIndex(r->bone);
    if (i < 0) return t.localMatrix();
    const auto slot = static_cast<std::size_t>(i);
    // The pose is relative to the entity's own transform: offsets add to its position, and
    // rotations turn about its already rotated axes.
    Mat4 m = glm::translate(Mat4(1.0f), t.localPosition + pose.offsets[slot]);
    m *= glm::mat4_cast(t.localRotation * pose.rotations[slot]);
    return glm::scale(m, t.localScale);
}

}  // namespace

Mat4 Renderable::posedWorldMatrix(const Entity& e) {
    const Entity* p = e.parent();
    return p ? posedWorldMatrix(*p) * posedLocalMatrix(e) : posedLocalMatrix(e);
}

Mat4 Renderable::shapeMatrix() const {
    const Mat4 world = posedWorldMatrix(entity());
    Vec3 s = size;
    // A plane's y size is ignored; a 0 there would make the matrix singular.
    if (shape == Shape::Plane) s.y = 1.0f;
    return glm::scale(glm::translate(world, offset), s);
}

}  // namespace tb
