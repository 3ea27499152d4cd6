#include "GameScenes.h"

#include "DemoScene.h"

namespace tb::content {

void registerGameScenes(Engine& engine) {
    engine.registerScene(kDemoSceneName, buildDemoScene);
}

}  // namespace tb::content
