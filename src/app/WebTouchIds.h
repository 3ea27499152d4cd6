#pragma once
// Browsers name each finger with an identifier that may be any long (iOS hands out large,
// ever-growing ones). The game wants small finger ids that no two fingers down at once share
// and that never meet the mouse's pointer id (negative): each new finger takes the smallest
// free slot from 0 up, and gives it back when it lifts.
#include <optional>
#include <vector>

namespace tb::app {

class WebTouchIds {
  public:
    // The slot of a finger that just touched; a finger already down keeps its slot.
    int begin(long browserId);
    // The slot of a finger that is down, or nothing for one this front-end never saw begin.
    std::optional<int> find(long browserId) const;
    // Frees the finger's slot and returns it, or nothing for an unknown finger.
    std::optional<int> end(long browserId);
    int down() const;

  private:
    std::vector<std::optional<long>> slots_;  // index = game finger id
};

}  // namespace tb::app
