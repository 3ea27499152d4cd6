#pragma once
// Triangle meshes of the primitive shapes, built on the CPU. Box, sphere, cylinder and plane
// are unit shapes the renderer scales to a Renderable's size; capsule and rounded box keep
// round ends and corners only when built at their real size, so those take metres.
#include "platform/scene/MeshRegistry.h"

namespace tb::render {

class MeshBuilder {
  public:
    static MeshData box();    // 1 m edges, centred
    static MeshData plane();  // 1 m × 1 m on y = 0, facing +y
    // The same plane as a grid of cells × cells quads, for light that changes across it.
    static MeshData plane(int cells);
    static MeshData sphere(int segments);    // 1 m diameter; segments around, segments/2 up
    static MeshData cylinder(int segments);  // 1 m diameter, 1 m tall along y, capped
    // Full height along y; a height below the diameter gives a sphere.
    static MeshData capsule(float diameterM, float heightM, int segments);
    static MeshData roundedBox(const Vec3& sizeM, float radiusM, int cornerSegments);
    // A camera-facing quad of 1 m edge in x/y, for particles and blob shadows.
    static MeshData quad();
};

}  // namespace tb::render
