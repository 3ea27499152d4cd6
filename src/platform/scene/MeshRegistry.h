#pragma once
// Meshes the content builds in code and registers by name, so a Renderable can say
// Shape::Mesh with that name. Plain vertex data; the renderer uploads a mesh on first draw and
// again whenever its revision changes.
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"
#include "platform/scene/Engine.h"

namespace tb {

struct MeshVertex {
    Vec3 position{0.0f};  // metres, in the mesh's own frame
    Vec3 normal{0.0f, 1.0f, 0.0f};
};

struct MeshData {
    std::vector<MeshVertex> vertices;
    std::vector<std::uint32_t> indices;  // triangles, counter-clockwise seen from outside
    int revision = 0;                    // bumped by every add() under the same name
    std::size_t triangleCount() const { return indices.size() / 3; }
};

class MeshRegistry : public EngineModule {
  public:
    // Replaces a mesh of the same name. A mesh whose index count is not a multiple of three or
    // that indexes past its vertices is bad data: reported and refused.
    bool add(const std::string& name, MeshData mesh);
    const MeshData* find(std::string_view name) const;
    const std::map<std::string, MeshData, std::less<>>& meshes() const { return meshes_; }

  private:
    std::map<std::string, MeshData, std::less<>> meshes_;
};

}  // namespace tb
