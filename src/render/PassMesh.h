#pragma once
// What the extra passes (the shadow map, the light beams) share: the meshes the renderer
// uploaded, seen with their buffers and bounds; the frame's instances of them, batched by mesh
// and drawn one call a mesh with each pass's own instance data; and the passes' shader programs.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "ShaderSource.h"
#include "platform/core/Math.h"

namespace tb::render {

struct PassMesh {
    unsigned vbo = 0, ibo = 0;
    int indexCount = 0;
    std::size_t triangles = 0;
    Vec3 centre{0.0f};  // of the bounds, in the mesh's own frame
    Vec3 extent{1.0f};
};

struct PassStats {
    std::size_t instances = 0;
    std::size_t drawCalls = 0;
    std::size_t triangles = 0;
};

// A frame's instances for one pass. Each carries a matrix (locations 2 to 5 of the pass's
// shader), four floats the shader may read at location 6 (a beam's colour) or the pass keeps
// for itself, and tags saying which of the pass's draws take it.
class PassBatches {
  public:
    struct Instance {
        Mat4 model;
        Vec4 data;
    };
    struct Entry {
        Instance in;
        std::uint32_t batch;
        std::uint8_t tags;
    };

    PassBatches() = default;
    ~PassBatches();
    PassBatches(const PassBatches&) = delete;
    PassBatches& operator=(const PassBatches&) = delete;

    void clear() { entries_.clear(); }
    void add(const PassMesh& mesh, const Mat4& model, const Vec4& data, std::uint8_t tags);
    std::vector<Entry>& entries() { return entries_; }
    const PassMesh& meshOf(const Entry& e) const { return batches_[e.batch].mesh; }
    // Draws every instance with any of `tags`, one call a mesh, with the bound program.
    void draw(std::uint8_t tags, PassStats& stats);

  private:
    struct Batch {
        PassMesh mesh;
        unsigned vao = 0;
    };
    std::vector<Batch> batches_;  // one a mesh, found by its vertex buffer: a few dozen
    std::vector<Entry> entries_;
    std::vector<Instance> scratch_;
    unsigned instanceVbo_ = 0;
};

// A shader program for `target` (the renderer's own and the passes'), or 0 after logging why
// `name` failed to build.
unsigned passProgram(ShaderTarget target, const char* vs, const char* fs, const char* name);

}  // namespace tb::render
