#pragma once
// The match screen's top row: each side's health and stamina bars with the fighter's names,
// the clock between them, the portraits in the top corners and the pause button under the
// clock. The bars are sliders the fight manager fills; what is left of each stays at its outer
// end, by the portrait, and drains towards the middle.
#include "platform/scene/SceneBuilder.h"

namespace tb::content {
struct FightHud;
}

namespace tb::content::fight {

// `hudTarget` answers the pause button ("onPause").
void buildTopRow(EntityBuilder game, Entity& hudTarget, FightHud& hud);

}  // namespace tb::content::fight
