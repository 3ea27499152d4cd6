/*
 * Takes a world point through view and projection to clip space, then by the perspective divide to
 * a screen pixel.
 */
#include "CameraView.h"

namespace tb::render {

Mat4 CameraView::view(const Camera& cam) {
    return cam.viewMatrix();
}

std::optional<Vec2> CameraView::worldToPixel(const Camera& cam, const Vec3& world, Vec2 screenPx) {
    const Vec4 clip = viewProjection(cam) * Vec4(world, 1.0f);
    if (clip.w <= 0.0f) return std::nullopt;
    const Vec2 ndc = Vec2(clip) / clip.w;
    // Maps -1..1 to the screen: (0, 0) on 1920 by 1080 gives (960, 540). Points outside the view
    // give pixels outside the screen.
    return (ndc * 0.5f + 0.5f) * screenPx;
}

}  // namespace tb::render
