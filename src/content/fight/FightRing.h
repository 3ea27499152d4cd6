#pragma once
// The arena and the ring: the hall with its crowd, the ring's art, and the ropes as static
// walls that keep the free-fight bodies (kinematic rigid bodies) inside. The cage, part of the
// ring's art, is handed to the start switch, which shows it unless the mode is Medium.
#include "content/RingArt.h"
#include "platform/scene/SceneBuilder.h"

namespace tb {
class OnStart;
}

namespace tb::content {
class CrowdMotion;
}

namespace tb::content::fight {

inline constexpr float kRingHalfM = 3.0f;  // inside the ropes

struct FightRing {
    Entity* arena = nullptr;
    CrowdMotion* crowd = nullptr;
    RingArtParts art;
};

FightRing buildRing(SceneBuilder& b, Entity& root, OnStart& startSwitch);

}  // namespace tb::content::fight
