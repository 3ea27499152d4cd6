#pragma once
// The level screen ("Level Selection"): the current mode's ten level buttons on a carousel
// that grows the level at its middle and comes to rest on one, opening on the newest open
// level; each shows its opponent (and on a tag-team level his partner) as portraits, locked
// levels behind a lock, the chosen one ringed in gold. The mode tabs, the mode on show in gold
// and a shut mode's locked; Back and Play, the coin balance and the advert for coins.
#include "platform/scene/Scene.h"

namespace tb::content {

void buildLevelsScene(Scene& scene);

}  // namespace tb::content
