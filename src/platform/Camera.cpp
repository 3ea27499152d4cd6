/*
 * Picks the scene's main camera and derives view and projection matrices from the entity's pose
 * and the lens fields.
 */
#include "Camera.h"

#include <glm/gtc/matrix_transform.hpp>

#include "Entity.h"
#include "Scene.h"

namespace tb {

Camera* Camera::main(const Scene& scene) {
    for (Entity* e : scene.findAllWithTag(kMainCameraTag))
        for (Camera* c : e->getAll<Camera>())
            if (c->enabled()) return c;
    return nullptr;
}

Mat4 Camera::viewMatrix() const {
    const Transform& t = entity().transform();
    const Vec3 eye = t.position();
    // lookAt wants a point to look at, not a direction, hence eye plus forward.
    return glm::lookAt(eye, eye + t.forward(), t.up());
}

Mat4 Camera::projectionMatrix() const {
    return glm::perspective(fieldOfViewDeg * kDegToRad, aspect, nearClip, farClip);
}

}  // namespace tb
