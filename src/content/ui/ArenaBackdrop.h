#pragma once
// The menus' 3-D backdrop: the hall with its crowd and the ring under the lights, seen from
// the ringside, with one wrestler posing in the ring to the right of the screen (where the
// menus leave room).
#include <optional>

#include "platform/scene/SceneBuilder.h"

namespace tb::content::ui {

struct ArenaBackdropSpec {
    std::optional<int> wrestler;   // a wrestler index, or nobody
    float wrestlerAcrossM = 1.4f;  // right of the view's centre line
};

void arenaBackdrop(SceneBuilder& b, const ArenaBackdropSpec& spec);

}  // namespace tb::content::ui
