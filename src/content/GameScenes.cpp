#include "GameScenes.h"

#include "DemoScene.h"
#include "FightScene.h"

namespace tb::content {

void registerGameScenes(Engine& engine) {
    // The demo keeps build index 0 until the start-up screen exists.
    engine.registerScene(kDemoSceneName, buildDemoScene);
    engine.registerScene(kFightSceneName, buildFightScene);
}

}  // namespace tb::content
