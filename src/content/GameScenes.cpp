#include "GameScenes.h"

#include "DemoScene.h"
#include "FightScene.h"
#include "TurnPhoneCard.h"

namespace tb::content {

void registerGameScenes(Engine& engine) {
    // The demo keeps build index 0 until the start-up screen exists. Every scene asks for the
    // phone to be turned on its side while it is held upright.
    engine.registerScene(kDemoSceneName, withTurnPhoneCard(buildDemoScene));
    engine.registerScene(kFightSceneName, withTurnPhoneCard(buildFightScene));
}

}  // namespace tb::content
