/*
 * Creates materials by name on demand and hands out plain pointers, while the map keeps ownership.
 */
#include "fight/combat/MaterialLibrary.h"

namespace tb {

SharedMaterial* MaterialLibrary::get(std::string_view name) {
    auto it = materials_.find(name);
    if (it != materials_.end()) return it->second.get();
    auto m = std::make_unique<SharedMaterial>();
    m->name = std::string(name);
    // Taken before the move, which leaves m empty; the object itself stays where it is.
    SharedMaterial* raw = m.get();
    materials_.emplace(std::string(name), std::move(m));
    return raw;
}

const SharedMaterial* MaterialLibrary::find(std::string_view name) const {
    auto it = materials_.find(name);
    return it == materials_.end() ? nullptr : it->second.get();
}

}  // namespace tb
