#pragma once
// Every wrestler of both sides, present in advance as his four bodies and listed in the
// roster, then the ring's hold on the free bodies and the spacing that keeps two of them from
// standing in each other.
#include "platform/scene/SceneBuilder.h"

namespace tb {
class LevelManager;
}

namespace tb::content {
class FightAssets;
struct FightSounds;
}  // namespace tb::content

namespace tb::content::fight {

// `cameraRig` is shaken by landed hits; `playerWrestler` is the saved choice, whose double on
// the other side wears the alternate gear.
void buildFighters(SceneBuilder& b, Entity& root, LevelManager& roster, const FightAssets& assets,
                   const FightSounds& sounds, Entity& cameraRig, int playerWrestler);

}  // namespace tb::content::fight
