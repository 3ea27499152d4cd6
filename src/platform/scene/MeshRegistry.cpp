/*
 * Checks meshes before storing them, so each one held has whole triangles and indices within its
 * vertices, and numbers the replacements under a name.
 */
#include "platform/scene/MeshRegistry.h"

#include "platform/core/Log.h"

namespace tb {

bool MeshRegistry::add(const std::string& name, MeshData mesh) {
    if (mesh.indices.size() % 3 != 0) {
        logError("mesh '" + name + "': " + std::to_string(mesh.indices.size()) +
                 " indices is not whole triangles; not registered");
        return false;
    }
    for (std::uint32_t i : mesh.indices) {
        if (i >= mesh.vertices.size()) {
            logError("mesh '" + name + "': index " + std::to_string(i) + " past its " +
                     std::to_string(mesh.vertices.size()) + " vertices; not registered");
            return false;
        }
    }
    auto it = meshes_.find(name);
    // Overrides any revision the caller set: the first add gives 1, the next 2. It must be read
    // before the old entry is overwritten.
    mesh.revision = it == meshes_.end() ? 1 : it->second.revision + 1;
    meshes_.insert_or_assign(name, std::move(mesh));
    return true;
}

const MeshData* MeshRegistry::find(std::string_view name) const {
    auto it = meshes_.find(name);
    return it == meshes_.end() ? nullptr : &it->second;
}

}  // namespace tb
