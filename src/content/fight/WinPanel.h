#pragma once
// The win panel: the reward and the new balance, NEXT (the main choice) and MODES, RESTART and
// HOME. Its title sits where the round's end leaves the top of the picture free.
#include "platform/scene/SceneBuilder.h"

namespace tb::content {
struct FightHud;
}

namespace tb::content::fight {

// On the HUD's canvas, whose UI answers the buttons and fills the figures.
void buildWinPanel(EntityBuilder canvas, FightHud& hud);

}  // namespace tb::content::fight
