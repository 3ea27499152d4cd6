#pragma once
// The start-up scene (build index 0): the privacy notice on the first run, the splash with its
// filling bar, and the start of the advert service.
#include "platform/scene/Scene.h"

namespace tb::content {

void buildStartupScene(Scene& scene);

}  // namespace tb::content
