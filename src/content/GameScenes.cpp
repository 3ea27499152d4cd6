#include "GameScenes.h"

#include <functional>
#include <string>
#include <utility>

#include "DemoScene.h"
#include "TurnPhoneCard.h"
#include "content/character/CharacterScene.h"
#include "content/fight/FightScene.h"
#include "content/levels/LevelsScene.h"
#include "content/loading/LoadingScene.h"
#include "content/mainmenu/MainMenuScene.h"
#include "content/modes/ModesScene.h"
#include "content/startup/StartupScene.h"
#include "content/ui/ComingSoon.h"
#include "content/versus/VersusScene.h"
#include "state/SceneFlow.h"

namespace tb::content {

namespace {
SceneBuildFn builderOf(std::string_view name) {
    const std::pair<std::string_view, SceneBuildFn> built[] = {
        {state::kStartupScene, buildStartupScene},
        {state::kMainMenuScene, buildMainMenuScene},
        {state::kCharacterSelectionScene, buildCharacterScene},
        {state::kModesSelectionScene, buildModesScene},
        {state::kLevelSelectionScene, buildLevelsScene},
        {state::kLetsFightScene, buildVersusScene},
        {state::kLoadingScene, buildLoadingScene},
        // The fight answers the back key itself (FightKeys): pause, resume, or out.
        {state::kGamePlayScene, buildFightScene},
    };
    for (const auto& [scene, build] : built)
        if (scene == name) return build;
    // A screen still to come is a stand-in with its way back, never a dead end.
    return [title = std::string(name)](Scene& s) { ui::buildComingSoonScene(s, title); };
}
}  // namespace

void registerGameScenes(Engine& engine) {
    // Every scene asks for the phone to be turned on its side while it is held upright.
    for (std::string_view name : state::kSceneBuildOrder)
        engine.registerScene(std::string(name), withTurnPhoneCard(builderOf(name)));
    engine.registerScene(kDemoSceneName, withTurnPhoneCard(buildDemoScene));
}

}  // namespace tb::content
