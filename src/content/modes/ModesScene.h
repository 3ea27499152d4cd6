#pragma once
// The mode screen ("Modes Selection"): three cards, Easy, Medium and Hard, the harder two
// behind a lock until the fight opens them, the last choice ringed in gold; Back and Next along
// the bottom, the coin balance and the advert for coins at the top right.
#include "platform/scene/Scene.h"

namespace tb::content {

void buildModesScene(Scene& scene);

}  // namespace tb::content
