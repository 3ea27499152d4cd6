#pragma once
// The rate prompt over an end panel: RATE and LATER. Until it is answered it keeps the finger
// and the keyboard from the panel beneath.
#include "platform/scene/SceneBuilder.h"

namespace tb::content {
struct FightHud;
}

namespace tb::content::fight {

// On the HUD's canvas after the end panels, so it draws and takes the focus over them.
void buildRatePrompt(EntityBuilder canvas, FightHud& hud);

}  // namespace tb::content::fight
