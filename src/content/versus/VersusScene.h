#pragma once
// The versus scene: the versus screen with the entrance choice and the line-up, the entrance,
// and the combo screen with its previews, one after another in one scene.
#include "platform/scene/Scene.h"

namespace tb::content {

void buildVersusScene(Scene& scene);

}  // namespace tb::content
