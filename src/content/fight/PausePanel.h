#pragma once
// The pause panel: RESUME (the main choice), RESTART and HOME. The HUD controller shows it at
// the pause and freezes the fight a moment later.
#include "platform/scene/SceneBuilder.h"

namespace tb::content {
struct FightHud;
}

namespace tb::content::fight {

// On the HUD's canvas, whose UI answers the buttons.
void buildPausePanel(EntityBuilder canvas, FightHud& hud);

}  // namespace tb::content::fight
