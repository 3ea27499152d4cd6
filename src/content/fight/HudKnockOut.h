#pragma once
// "K.O." across the middle of the screen, centred on the canvas so it stays whole on any
// aspect and hidden until the knock-out; KnockOutHud shows it and fades the touch controls.
#include "platform/scene/SceneBuilder.h"

namespace tb::content {
struct FightHud;
}

namespace tb::content::fight {

// After the touch controls (hud.mobileControls), which it fades.
void buildKnockOutBanner(EntityBuilder canvas, FightHud& hud);

}  // namespace tb::content::fight
