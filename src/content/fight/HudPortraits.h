#pragma once
// The fighters' portraits in the top corners: each side's wrestler by its bars, the tag partner
// under him, blank until a tag match names one. The HUD's LevelSelection fills them.
#include "platform/scene/SceneBuilder.h"

namespace tb::content {
struct FightHud;
}

namespace tb::content::fight {

void buildPortraits(EntityBuilder game, FightHud& hud);

}  // namespace tb::content::fight
