/*
 * Maps browser touch identifiers to small reusable indices by scanning one vector, which grows but
 * never shrinks, so a held finger's index stays put.
 */
#include "WebTouchIds.h"

namespace tb::app {

int WebTouchIds::begin(long browserId) {
    if (const auto known = find(browserId)) return *known;
    // With slots 0 and 1 held, lifting 0 makes the next new finger 0, not 2.
    for (std::size_t i = 0; i < slots_.size(); ++i)
        if (!slots_[i]) {
            slots_[i] = browserId;
            return static_cast<int>(i);
        }
    slots_.push_back(browserId);
    return static_cast<int>(slots_.size() - 1);
}

std::optional<int> WebTouchIds::find(long browserId) const {
    for (std::size_t i = 0; i < slots_.size(); ++i)
        if (slots_[i] == browserId) return static_cast<int>(i);
    return std::nullopt;
}

std::optional<int> WebTouchIds::end(long browserId) {
    const auto slot = find(browserId);
    if (slot) slots_[static_cast<std::size_t>(*slot)].reset();
    return slot;
}

int WebTouchIds::down() const {
    int n = 0;
    for (const auto& s : slots_) n += s ? 1 : 0;
    return n;
}

}  // namespace tb::app
