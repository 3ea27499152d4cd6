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
    // Where the view is taken from: behind the ring's middle, above the mat, looking down.
    float cameraBackM = 6.2f;
    float cameraUpM = 2.1f;
    float cameraPitchDeg = 9.0f;
};

void arenaBackdrop(SceneBuilder& b, const ArenaBackdropSpec& look);

// The champion's double-biceps flex on a dressed wrestler's joints.
void flexPose(Entity& body);

}  // namespace tb::content::ui
