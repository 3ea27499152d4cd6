#pragma once
// The loading screen ("Loading") before a fight: the arena with the player's wrestler, a bar
// that fills in 4 s, then the fight.
#include "platform/scene/Scene.h"

namespace tb::content {

void buildLoadingScene(Scene& scene);

}  // namespace tb::content
