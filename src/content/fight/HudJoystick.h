#pragma once
// The touch joystick: it appears under the left thumb anywhere on the screen's left part below
// the top row (the strike controls, built later, keep their own touches); at rest it waits
// bottom left. LeftAndroidController moves it.
#include "platform/scene/SceneBuilder.h"

namespace tb::content {
struct FightHud;
}

namespace tb::content::fight {

void buildJoystick(EntityBuilder controls, FightHud& hud);

}  // namespace tb::content::fight
