#include "CameraView.h"

#include <glm/gtc/matrix_transform.hpp>

#include "platform/Entity.h"

namespace tb::render {

Mat4 CameraView::view(const Camera& cam) {
    const Transform& t = cam.entity().transform();
    const Mat4 world = glm::translate(Mat4(1.0f), t.position()) * glm::mat4_cast(t.rotation());
    return glm::scale(Mat4(1.0f), Vec3(1, 1, -1)) * glm::inverse(world);
}

std::optional<Vec2> CameraView::worldToPixel(const Camera& cam, const Vec3& world, Vec2 screenPx) {
    const Vec4 clip = viewProjection(cam) * Vec4(world, 1.0f);
    if (clip.w <= 0.0f) return std::nullopt;
    const Vec2 ndc = Vec2(clip) / clip.w;
    return (ndc * 0.5f + 0.5f) * screenPx;
}

}  // namespace tb::render
