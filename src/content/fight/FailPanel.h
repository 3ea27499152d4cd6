#pragma once
// The lose panel: RESTART (the main choice), HOME and MODES.
#include "platform/scene/SceneBuilder.h"

namespace tb::content {
struct FightHud;
}

namespace tb::content::fight {

// On the HUD's canvas, whose UI answers the buttons.
void buildFailPanel(EntityBuilder canvas, FightHud& hud);

}  // namespace tb::content::fight
