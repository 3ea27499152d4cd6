#include "platform/scene/Camera.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/scene/Entity.h"
#include "platform/scene/Scene.h"

namespace tb {

Camera* Camera::main(const Scene& scene) {
    const CameraSet* set = scene.findSystem<CameraSet>();
    if (!set) return nullptr;
    for (Camera* c : set->live)
        if (c->targetSprite.empty() && c->isActiveAndEnabled() &&
            c->entity().tag() == kMainCameraTag)
            return c;
    return nullptr;
}

void Camera::OnEnable() {
    scene().system<CameraSet>().live.push_back(this);
}

void Camera::OnDisable() {
    // Found, not made: while a scene unloads its systems may already be going.
    if (CameraSet* set = scene().findSystem<CameraSet>()) std::erase(set->live, this);
}

// The scene's camera looks down +Z with +X to its right; GL's view space looks down -Z, so the
// camera's z is flipped on the way in. (A look-at view would keep +X on the left: a mirror.)
Mat4 Camera::viewMatrix() const {
    const Transform& t = entity().transform();
    const Mat4 world = glm::translate(Mat4(1.0f), t.position()) * glm::mat4_cast(t.rotation());
    return glm::scale(Mat4(1.0f), Vec3(1, 1, -1)) * glm::inverse(world);
}

Mat4 Camera::projectionMatrix() const {
    return glm::perspective(fieldOfViewDeg * kDegToRad, aspect, nearClip, farClip);
}

}  // namespace tb
