// The route from a fresh install into the menus, the back key from anywhere, and the rewarded
// advert, on the game's own scenes.
#include <gtest/gtest.h>

#include "MenuFixture.h"
#include "content/roster/LevelTable.h"
#include "content/ui/HouseAdvertCard.h"
#include "content/ui/MenuFocus.h"
#include "content/versus/DanceEntrance.h"
#include "menus/MainMenus.h"
#include "platform/services/RewardedAdvert.h"
#include "platform/services/SponsorBreak.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiText.h"
#include "state/PrefKeys.h"

using namespace tb;
using namespace tb::test;

TEST(MenuRoute, FreshInstallGoesFromTheNoticeThroughTheSplashToTheMenuWithItsFirstRunValues) {
    MenuFixture f;
    ASSERT_EQ(f.sceneName(), state::kStartupScene);
    ASSERT_TRUE(f.findLive("PrivacyNotice"));
    EXPECT_FALSE(f.findLive("Splash"));
    f.frames(1);  // the frame's writes reach the disk at its end
    EXPECT_EQ(f.storedInt("PrivacyPolicy"), 2) << "marked shown before the player agrees";
    f.seconds(8.0f);
    EXPECT_EQ(f.sceneName(), state::kStartupScene) << "the splash waits for the agreement";

    f.tap("AgreeButton");
    ASSERT_TRUE(f.findLive("Splash"));
    EXPECT_FALSE(f.findLive("PrivacyNotice"));
    f.seconds(5.8f);
    EXPECT_EQ(f.sceneName(), state::kStartupScene);
    const UiImage* fill = f.findLive("SplashBar")->find("Trough/Fill")->get<UiImage>();
    EXPECT_FLOAT_EQ(fill->fillAmount(), 1.0f) << "full after 5 s";
    ASSERT_TRUE(f.until([&] { return f.sceneName() == state::kMainMenuScene; }, 0.5f));

    f.frames(2);
    EXPECT_EQ(state::get(f.prefs(), state::kCoin), 500);
    EXPECT_TRUE(state::isOn(f.prefs(), state::kMusic));
    EXPECT_TRUE(state::isOn(f.prefs(), state::kSound));
    EXPECT_EQ(state::get(f.prefs(), state::kMusicInitialised), 1);
    EXPECT_EQ(f.findLive("CoinCounter")->find("Face/Coins/Text")->get<UiText>()->text, " 500");
}

TEST(MenuRoute, AfterTheNoticeWasShownTheSplashRunsAtOnceOnTheNextLaunch) {
    MenuFixture f;
    f.frames(2);
    f.launch();  // quit on the notice, start again
    EXPECT_FALSE(f.findLive("PrivacyNotice"));
    ASSERT_TRUE(f.findLive("Splash"));
    f.seconds(5.9f);
    EXPECT_EQ(f.sceneName(), state::kStartupScene);
    EXPECT_TRUE(f.until([&] { return f.sceneName() == state::kMainMenuScene; }, 0.3f));
}

// The back key leads to the start-up scene, and from there on to the menu, even when it left a
// fight whose end panel had stopped the game's time.
TEST(MenuRoute, TheBackKeyReturnsToTheStartupSceneRunningAtNormalSpeed) {
    const struct {
        std::string_view from;
        float timeScale;
    } cases[] = {{state::kMainMenuScene, 1.0f},
                 {state::kLoadingScene, 1.0f},
                 {state::kGamePlayScene, 0.0f},
                 {state::kCharacterSelectionScene, 1.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.from));
        MenuFixture f;
        state::set(f.prefs(), state::kPrivacyPolicy, 2);
        state::set(f.prefs(), state::kEnemy1, "E2");
        state::set(f.prefs(), state::kEnemy2, std::string(state::kNoEnemy));
        state::set(f.prefs(), state::kPlayers, 1);
        state::set(f.prefs(), state::kMode, 1);
        f.engine->loadScene(c.from);
        f.frames(3);
        ASSERT_EQ(f.sceneName(), c.from);
        f.engine->setTimeScale(c.timeScale);
        f.input().pressBack();
        f.frames(2);
        ASSERT_EQ(f.sceneName(), state::kStartupScene);
        EXPECT_EQ(f.engine->timeScale(), 1.0f);
        EXPECT_TRUE(f.until([&] { return f.sceneName() == state::kMainMenuScene; }, 6.5f))
            << "the splash went on to the menu";
    }
}

namespace {

// Opens the main menu of a second launch, with the advert service started.
void openMenu(MenuFixture& f) {
    f.frames(2);
    f.launch();
    ASSERT_TRUE(f.until([&] { return f.sceneName() == state::kMainMenuScene; }, 6.5f));
    f.frames(2);
}

// An advert network that reports when the test says, as a real one may after a scene change.
struct LateNetwork : RewardedAdvert {
    DoneFn pending;
    bool started = false;
    void Initialize() override { started = true; }
    bool IsReady() const override { return started && !pending; }
    bool Show(DoneFn onDone) override {
        if (!IsReady()) return false;
        pending = std::move(onDone);
        return true;
    }
};

}  // namespace

// Watched to the end pays 500 once; skipped, or left by the back key before its end, pays
// nothing, and nothing is paid late.
TEST(RewardedAdvert, TheHouseAdvertPaysOnlyWhenWatchedToTheEnd) {
    enum class End { Watched, Skipped, Left };
    const struct {
        End end;
        int paid;
    } cases[] = {{End::Watched, 500}, {End::Skipped, 0}, {End::Left, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.end));
        MenuFixture f;
        openMenu(f);
        const int before = state::get(f.prefs(), state::kCoin);
        f.tap("FreeCoinsButton");
        ASSERT_TRUE(f.engine->module<SponsorBreak>().state().showing);
        ASSERT_TRUE(f.findLive("HouseAdvert")) << "the card is up";
        EXPECT_FALSE(f.findLive("SkipButton")) << "no skip in the first second";
        switch (c.end) {
            case End::Watched:
                f.seconds(5.5f);
                break;
            case End::Skipped:
                f.seconds(1.5f);
                f.tap("SkipButton");
                break;
            case End::Left:
                f.seconds(2.0f);
                f.input().pressBack();
                f.frames(3);
                EXPECT_EQ(f.sceneName(), state::kStartupScene);
                break;
        }
        EXPECT_FALSE(f.engine->module<SponsorBreak>().state().showing);
        f.seconds(7.0f);  // long past the advert's end, back on the menu in every case
        EXPECT_EQ(state::get(f.prefs(), state::kCoin), before + c.paid);
        f.frames(1);
        EXPECT_EQ(f.storedInt("Coin"), before + c.paid) << "in the file";
    }
}

TEST(RewardedAdvert, ANetworkAdvertThatEndsAfterItsScreenWentPaysOnceIntoTheStore) {
    MenuFixture f;
    openMenu(f);
    auto network = std::make_unique<LateNetwork>();
    LateNetwork& net = *network;
    net.Initialize();
    f.engine->module<AdvertService>().plug(std::move(network));
    f.frames(1);
    const int before = state::get(f.prefs(), state::kCoin);
    f.tap("FreeCoinsButton");
    ASSERT_TRUE(net.pending);
    const auto report = net.pending;
    f.tap("ModesButton");
    ASSERT_EQ(f.sceneName(), state::kModesSelectionScene);
    report(true);
    report(true);  // a faulty network reports twice
    EXPECT_EQ(state::get(f.prefs(), state::kCoin), before + 500);
    f.frames(1);
    EXPECT_EQ(f.storedInt("Coin"), before + 500);
}

// The versus scene as a player goes through it: the entrance choice, the line-up's fight
// control, the entrance watched to its end, then the combo screen's Fight.
static void throughTheVersusScene(MenuFixture& f) {
    ASSERT_EQ(f.sceneName(), state::kLetsFightScene);
    f.tap("DoneFight");
    f.tap("LetsFight");
    ASSERT_TRUE(f.until([&] { return f.findLive("ComboFight") != nullptr; },
                        content::DanceEntrance::kLengthSec + 0.5f));
    f.tap("ComboFight");
}

// From the main menu through the character, mode, level and versus screens to the fight.
TEST(MenuRoute, TheMenusLeadThroughEveryScreenIntoTheChosenFight) {
    const struct {
        const char* what;
        int easyUnlocked;  // stored before the menu
        const char* tap;   // the level pressed before Play, or none
        int expectLevel;
    } cases[] = {
        {"fresh install, Play with no level chosen", 0, nullptr, 1},
        {"the second level chosen", 2, "EasyLevel2", 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        MenuFixture f;
        state::set(f.prefs(), state::kE_UnlockLevel, c.easyUnlocked);
        f.engine->loadSceneNow(state::kMainMenuScene);
        f.frames(2);
        f.tap("PlayButton");
        ASSERT_EQ(f.sceneName(), state::kCharacterSelectionScene);
        f.tap("SelectButton");  // the first wrestler, owned from the start
        ASSERT_EQ(f.sceneName(), state::kModesSelectionScene);
        f.tap("NextButton");
        ASSERT_EQ(f.sceneName(), state::kLevelSelectionScene);
        if (c.tap) f.tap(c.tap);
        f.tap("PlayButton");
        ASSERT_NO_FATAL_FAILURE(throughTheVersusScene(f));
        ASSERT_EQ(f.sceneName(), state::kLoadingScene);
        const auto level = content::levelOpponents(state::kModeEasy, c.expectLevel);
        ASSERT_TRUE(level.has_value());
        EXPECT_EQ(state::get(f.prefs(), state::kMode), state::kModeEasy);
        EXPECT_EQ(f.storedInt("E_LevelNumber"), c.expectLevel - 1);
        EXPECT_EQ(state::get(f.prefs(), state::kEnemy1), content::enemy1Of(*level));
        EXPECT_EQ(state::get(f.prefs(), state::kEnemy2), content::enemy2Of(*level));
        EXPECT_EQ(state::get(f.prefs(), state::kPlayers), content::playersOf(*level));
        EXPECT_TRUE(f.until([&] { return f.sceneName() == state::kGamePlayScene; }, 5.0f));
    }
}

// Opened with no match ever chosen (nothing stored), the versus scene shows nobody it cannot
// name and still leads on to the fight: it is never a dead end.
TEST(MenuRoute, TheVersusSceneWithNoMatchStoredStillLeadsToTheFight) {
    MenuFixture f;
    f.engine->loadSceneNow(state::kLetsFightScene);
    f.frames(2);
    for (int i = 1; i <= 11; ++i)
        EXPECT_EQ(f.findLive("E" + std::to_string(i)), nullptr) << "E" << i << " is shown";
    ASSERT_NO_FATAL_FAILURE(throughTheVersusScene(f));
    EXPECT_EQ(f.sceneName(), state::kLoadingScene);
    EXPECT_TRUE(f.until([&] { return f.sceneName() == state::kGamePlayScene; }, 5.0f));
}

// Walks the keyboard focus to a control with the arrow keys, as a player without a touch
// screen would, trying each direction in turn.
static bool focusByKeys(MenuFixture& f, std::string_view name) {
    Entity* controllers = f.findLive("Controllers");
    if (!controllers) return false;
    const auto* focus = controllers->get<content::ui::MenuFocus>();
    for (Key dir : {Key::Right, Key::Down, Key::Left, Key::Up, Key::Right, Key::Up})
        for (int i = 0; i < 6; ++i) {
            if (focus->focused() && focus->focused()->name() == name) return true;
            f.press(dir);
        }
    return focus->focused() && focus->focused()->name() == name;
}

TEST(MenuRoute, TheVersusSceneIsPlayedWithTheKeyboardAlone) {
    MenuFixture f;
    f.engine->loadSceneNow(state::kLetsFightScene);
    f.frames(2);
    ASSERT_TRUE(focusByKeys(f, "victory_Dance"));
    f.press(Key::Enter);
    EXPECT_EQ(state::get(f.prefs(), state::kEntry), 3);
    ASSERT_TRUE(focusByKeys(f, "DoneFight"));
    f.press(Key::Enter);
    ASSERT_TRUE(focusByKeys(f, "LetsFight"));
    f.press(Key::Enter);
    ASSERT_NE(f.findLive("SkipEntrance"), nullptr) << "the entrance plays";
    f.seconds(content::DanceEntrance::kSkippableAfterSec + 0.1f);
    ASSERT_TRUE(focusByKeys(f, "SkipEntrance"));
    f.press(Key::Enter);
    ASSERT_NE(f.findLive("ComboFight"), nullptr) << "Enter skipped the entrance";
    ASSERT_TRUE(focusByKeys(f, "ComboFight"));
    f.press(Key::Enter);
    EXPECT_EQ(f.sceneName(), state::kLoadingScene);
}
