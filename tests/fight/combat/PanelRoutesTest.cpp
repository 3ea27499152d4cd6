// Every end-panel button leads somewhere: to its own screen once that screen is in the build,
// and until then back into the fight from its start. None is ever refused.
#include <gtest/gtest.h>

#include "fight/combat/UI.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneBuilder.h"
#include "platform/store/Preferences.h"
#include "state/PrefKeys.h"
#include "state/SceneFlow.h"

using namespace tb;

namespace {
void buildFight(Scene& s) {
    SceneBuilder b(s);
    b.entity("HUD").with<UI>();
}
void buildScreen(Scene& s) {
    SceneBuilder(s).entity("Screen");
}
}  // namespace

TEST(PanelRoutes, EveryButtonLeadsToItsScreenOrBackIntoTheFight) {
    struct Case {
        const char* handler;
        int mode;                     // 0: none on record
        std::string_view registered;  // a screen this build has besides the fight, or empty
        std::string_view expect;
    };
    using namespace state;
    const Case cases[] = {
        {"onRestart", 1, {}, kGamePlayScene},
        {"onRestart", 1, kLoadingScene, kLoadingScene},
        {"onHome", 1, {}, kGamePlayScene},
        {"onHome", 1, kMainMenuScene, kMainMenuScene},
        {"Modes", 1, {}, kGamePlayScene},
        {"Modes", 1, kModesSelectionScene, kModesSelectionScene},
        {"OnNext", 1, {}, kGamePlayScene},
        {"OnNext", 1, kLevelSelectionScene, kLevelSelectionScene},
        {"OnNext", 0, {}, kGamePlayScene},
        {"OnNext", 0, kModesSelectionScene, kModesSelectionScene},  // no mode: pick one
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.handler) + " with " +
                     (c.registered.empty() ? "the fight only" : std::string(c.registered)));
        Engine e;
        UI::ui_Intance.reset();
        Preferences& p = e.module<Preferences>();
        state::set(p, kMode, c.mode);
        state::set(p, kE_LevelNumber, 0);
        e.registerScene(std::string(kGamePlayScene), buildFight);
        if (!c.registered.empty()) e.registerScene(std::string(c.registered), buildScreen);
        e.loadSceneNow(kGamePlayScene);
        e.runFrame(kHeadlessFrameSec);
        const Entity* hud = e.scene()->findAny("HUD");
        ASSERT_TRUE(hud);
        e.setTimeScale(0.0f);  // the panels are up: the scene is frozen
        e.events().setRecording(true);
        ASSERT_TRUE(hud->get<UI>()->call(c.handler));
        e.runFrame(kHeadlessFrameSec);
        EXPECT_EQ(e.scene()->name(), c.expect);
        int loads = 0;
        for (const std::string& line : e.events().recorded())
            loads += line.find("\"scene_load\"") != std::string::npos;
        EXPECT_EQ(loads, 1) << "a scene was loaded, the fight's own included";
        if (std::string_view(c.handler) == "onRestart") {
            EXPECT_EQ(state::get(p, kGamePlay), kGamePlayRestart);
        }
    }
}
