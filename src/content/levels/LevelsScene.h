#pragma once
// The level screen ("Level Selection"): the current mode's ten level buttons on a carousel,
// each showing its opponent (and on a tag-team level his partner) as portraits, locked levels
// behind a lock, the chosen one ringed in gold; the mode tabs of the open modes, Back and Play,
// the coin balance and the advert for coins.
#include "platform/scene/Scene.h"

namespace tb::content {

void buildLevelsScene(Scene& scene);

}  // namespace tb::content
