#pragma once
// The walk-in's big names, one across each side's half, level with the screen's middle, so a
// narrow screen keeps both whole. The fight manager writes them and NameBanners hides them.
#include "platform/scene/SceneBuilder.h"

namespace tb::content {
struct FightHud;
}

namespace tb::content::fight {

void buildNameBanners(EntityBuilder game, FightHud& hud);

}  // namespace tb::content::fight
