#pragma once
// Places in the ring the fight's scripts go to: the inside zone (the far corner post, where
// with both fighters pressed in no combo has room), the round-end points with each one's
// loser's and winner's spot, and each side's corner.
#include <vector>

#include "platform/scene/SceneBuilder.h"

namespace tb::content::fight {

struct RingMarks {
    std::vector<Entity*> roundEndPoints;  // child 0 the loser's spot, child 1 the winner's
    Entity* playerCorner = nullptr;
    Entity* enemyCorner = nullptr;
};

RingMarks buildRingMarks(SceneBuilder& b, Entity& root);

}  // namespace tb::content::fight
