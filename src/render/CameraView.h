#pragma once
// The main camera's matrices as the renderer draws them. Camera::viewMatrix flips the camera's
// +Z forward into GL's -Z, which mirrors winding: front faces turn clockwise on screen.
#include <optional>

#include "platform/core/Math.h"
#include "platform/scene/Camera.h"

namespace tb::render {

class CameraView {
  public:
    static Mat4 view(const Camera& cam);
    static Mat4 viewProjection(const Camera& cam) { return cam.projectionMatrix() * view(cam); }
    // Pixel of a world point on a screen of `screenPx` (origin bottom-left, as Input counts),
    // or nothing when the point is behind the camera.
    static std::optional<Vec2> worldToPixel(const Camera& cam, const Vec3& world, Vec2 screenPx);
};

}  // namespace tb::render
