#pragma once
// The character screen ("Character Selection"): the chosen wrestler large in the ring, turning
// slowly, his name above him and his power, speed and strength bars beside him; Buy with the
// price or Select at the other side; the coin balance and the advert for coins at the top right;
// the eleven wrestlers on a strip along the bottom, which comes to rest on the one nearest its
// middle.
#include "platform/scene/Scene.h"

namespace tb::content {

void buildCharacterScene(Scene& scene);

}  // namespace tb::content
