#pragma once
// The combo control over punch, with the glow that shows a combo is ready ringing it from
// behind. ComboManager shows the glow and lets the control be pressed only while a combo can
// start; a press calls its OnComboClick("Player").
#include "platform/scene/SceneBuilder.h"

namespace tb::content {
struct FightHud;
}

namespace tb::content::fight {

// `comboManager` carries ComboManager.
void buildComboControl(EntityBuilder controls, Entity& comboManager, FightHud& hud);

}  // namespace tb::content::fight
