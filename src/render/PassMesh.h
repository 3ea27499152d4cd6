#pragma once
// A mesh the renderer uploaded, as the extra passes (the shadow map, the light beams) see it:
// its buffers and bounds, and a vertex array that reads it with their own instance data.
#include <cstddef>
#include <initializer_list>

#include "platform/core/Math.h"

namespace tb::render {

struct PassMesh {
    unsigned vbo = 0, ibo = 0;
    int indexCount = 0;
    std::size_t triangles = 0;
    Vec3 centre{0.0f};  // of the bounds, in the mesh's own frame
    Vec3 extent{1.0f};
};

// A vertex array over `mesh` (position at 0, normal at 1) with per-instance float attributes
// from `instances` starting at location 2: each entry is a location's component count (4 for
// each column of a matrix), packed in that order into records of `stride` bytes.
unsigned instancedVertexArray(const PassMesh& mesh, unsigned instances, std::size_t stride,
                              std::initializer_list<int> components);

}  // namespace tb::render
