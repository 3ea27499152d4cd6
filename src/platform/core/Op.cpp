/*
 * Looks a name up from derived table to base, so derived entries hide inherited ones.
 */
#include "platform/core/Op.h"

namespace tb {

const OpTable::Entry* OpTable::find(std::string_view name) const {
    for (const OpTable* t = this; t; t = t->parent_) {
        auto it = t->table_.find(name);
        if (it != t->table_.end()) return &it->second;
    }
    return nullptr;
}

}  // namespace tb
