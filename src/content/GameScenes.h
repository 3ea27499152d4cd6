#pragma once
// The scenes of the game in build order. Index 0 is the start-up scene.
#include "platform/scene/Engine.h"

namespace tb::content {

inline constexpr const char* kDemoSceneName = "Demo";

void registerGameScenes(Engine& engine);

}  // namespace tb::content
