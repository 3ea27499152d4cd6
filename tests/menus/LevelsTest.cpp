// The level screen on the game's own scenes and a real store file: which levels and modes it
// opens, what picking a level writes for the fight, and where Play and Back lead.
#include <gtest/gtest.h>

#include <string>

#include "MenuFixture.h"
#include "content/roster/LevelTable.h"
#include "content/ui/ButtonLook.h"
#include "content/ui/Theme.h"
#include "menus/DistanceFinder.h"
#include "menus/Levels.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiImage.h"
#include "state/PrefKeys.h"

using namespace tb;
using namespace tb::test;

namespace {
// Drives the level screen through MenuFixture, by taps on named controls or direct calls on
// Levels, and checks the preferences it leaves behind. A test stores unlock counts, modes or
// earlier choices before openLevels, because the screen corrects and applies them while it opens.
// The Levels reference lasts only as long as the loaded scene. Picks are read through stored and
// compared with the level table through fromTable, while the button helpers rely on the fixed
// order of a button's children. Levels count from 1 here but are stored as indices from 0.
Levels& openLevels(MenuFixture& f) {
    f.engine->loadSceneNow(state::kLevelSelectionScene);
    f.frames(2);
    return *f.engine->scene()->findComponent<Levels>();
}
// A level is open when this child is inactive. Reordering a button's children would break the
// helper without a compile error.
Entity* lockOf(Entity* button) {
    return button->children()[1];
}
Entity* highlightOf(Entity* button) {
    return button->children()[3];
}
// Reads the lock's own flag, not its visibility in the scene, so it also works for a mode panel
// that is hidden at the moment.
int openCount(const std::vector<Entity*>& buttons) {
    int n = 0;
    for (Entity* b : buttons) n += lockOf(b)->activeSelf() ? 0 : 1;
    return n;
}
struct Match {
    std::string enemy1, enemy2;
    int players = 0;
};
// Reads the running engine's preferences; the fixture's storedInt is the way to see what reached
// the disk.
Match stored(MenuFixture& f) {
    return {state::get(f.prefs(), state::kEnemy1), state::get(f.prefs(), state::kEnemy2),
            state::get(f.prefs(), state::kPlayers)};
}
Match fromTable(int mode, int level) {
    // A missing table entry is reported by EXPECT, since ASSERT cannot be used in a function that
    // returns a value. The empty Match then avoids reading an empty optional.
    const auto l = content::levelOpponents(mode, level);
    EXPECT_TRUE(l.has_value());
    return l ? Match{content::enemy1Of(*l), content::enemy2Of(*l), content::playersOf(*l)}
             : Match{};
}
}  // namespace

TEST(LevelScreen, AFreshInstallOpensEasyLevelOneOnlyAndATapThereFixesTheMatch) {
    MenuFixture f;
    Levels& levels = openLevels(f);
    EXPECT_EQ(state::get(f.prefs(), state::kMode), state::kModeEasy);
    EXPECT_EQ(state::get(f.prefs(), state::kE_UnlockLevel), 1);
    EXPECT_EQ(openCount(levels.levels_E), 1);
    EXPECT_TRUE(levels.Easy->activeSelf());
    EXPECT_FALSE(levels.Medium->activeSelf());

    f.tap("EasyLevel2");  // locked: nothing
    EXPECT_EQ(stored(f).enemy1, "");
    EXPECT_EQ(stored(f).players, 0);
    EXPECT_EQ(state::get(f.prefs(), state::kGamePlay), "");
    EXPECT_FALSE(highlightOf(levels.levels_E[1])->activeSelf());

    // The tap goes to the button's place on the screen, so it covers the button's wiring as well
    // as the pick itself.
    f.tap("EasyLevel1");
    const Match want = fromTable(1, 1);
    EXPECT_EQ(stored(f).enemy1, want.enemy1);
    EXPECT_EQ(stored(f).enemy2, want.enemy2);
    EXPECT_EQ(stored(f).players, want.players);
    EXPECT_EQ(state::get(f.prefs(), state::kGamePlay), state::kGamePlayLevel);
    f.frames(1);
    // A second Preferences reads this from the store's directory, not from the running engine.
    // Level 1 is index 0.
    EXPECT_EQ(f.storedInt("E_LevelNumber"), 0);
    for (std::size_t i = 0; i < levels.levels_E.size(); ++i)
        EXPECT_EQ(highlightOf(levels.levels_E[i])->activeSelf(), i == 0) << i;
    EXPECT_EQ(state::get(f.prefs(), state::kMode), state::kModeEasy) << "the mode is kept";
}

// Every level of every mode writes the opponents its button shows, which are the level
// table's; only the current mode's level key changes.
TEST(LevelScreen, EveryOpenLevelWritesItsOpponentsAndOnlyItsModesLevelIndex) {
    for (int mode = state::kModeEasy; mode <= state::kModeHard; ++mode) {
        // A new fixture per mode starts from an empty store, so the other modes' indices are still
        // 0 when checked.
        MenuFixture f;
        state::set(f.prefs(), state::kMode, mode);
        state::set(f.prefs(), state::kM_Unlock, state::kModeUnlocked);
        state::set(f.prefs(), state::kH_Unlock, state::kModeUnlocked);
        state::set(f.prefs(), *state::unlockLevelKey(mode), content::kLevelsPerMode);
        Levels& levels = openLevels(f);
        for (int level = 1; level <= content::kLevelsPerMode; ++level) {
            SCOPED_TRACE("mode " + std::to_string(mode) + " level " + std::to_string(level));
            levels.SelectedLevel(level);
            const Match want = fromTable(mode, level);
            EXPECT_EQ(stored(f).enemy1, want.enemy1);
            EXPECT_EQ(stored(f).enemy2, want.enemy2);
            EXPECT_EQ(stored(f).players, want.players);
            // After medium level 7, for example, the medium key holds 6 and the easy and hard keys
            // 0.
            for (int m = state::kModeEasy; m <= state::kModeHard; ++m)
                EXPECT_EQ(state::get(f.prefs(), *state::levelNumberKey(m)),
                          m == mode ? level - 1 : 0);
        }
    }
}

TEST(LevelScreen, OnlyAPartnerPortraitNamedE1ToE11MakesATagTeamMatch) {
    // The name must be exactly a capital E and a number from 1 to 11. E7 is stored as enemy2 with
    // 2 players, while E12, E0, e7 and E7x give No_Enemy and 1.
    const struct {
        std::string partner;
        std::string enemy2;
        int players;
    } cases[] = {{"E7", "E7", 2},       {"E1", "E1", 2},
                 {"E11", "E11", 2},     {"E12", "No_Enemy", 1},
                 {"E0", "No_Enemy", 1}, {"E", "No_Enemy", 1},
                 {"e7", "No_Enemy", 1}, {"E7x", "No_Enemy", 1},
                 {"", "No_Enemy", 1},   {"No_Enemy", "No_Enemy", 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE("partner sprite '" + c.partner + "'");
        MenuFixture f;
        Levels& levels = openLevels(f);
        // Child 2 is the opponent's portrait, and its own first child is the partner's. Changing
        // the sprites after the screen has opened shows that SelectedLevel takes the names from
        // the images when the pick is made, not from the level table.
        Entity* opponent = levels.levels_E[0]->children()[2];
        opponent->children()[0]->get<UiImage>()->sprite = c.partner;
        opponent->get<UiImage>()->sprite = "E9";
        levels.SelectedLevel(1);
        EXPECT_EQ(stored(f).enemy1, "E9");
        EXPECT_EQ(stored(f).enemy2, c.enemy2);
        EXPECT_EQ(stored(f).players, c.players);
    }
}

TEST(LevelScreen, TheUnlockCountOpensThatManyLevelsAndIsHeldToTen) {
    // The corrected count is written back: 0 becomes 1, so the first level is open, and 11 becomes
    // 10.
    const struct {
        int stored, open, storedAfter;
    } cases[] = {{0, 1, 1}, {1, 1, 1}, {4, 4, 4}, {10, 10, 10}, {11, 10, 10}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        MenuFixture f;
        state::set(f.prefs(), state::kMode, state::kModeEasy);
        state::set(f.prefs(), state::kE_UnlockLevel, c.stored);
        Levels& levels = openLevels(f);
        EXPECT_EQ(openCount(levels.levels_E), c.open);
        EXPECT_EQ(state::get(f.prefs(), state::kE_UnlockLevel), c.storedAfter);
        EXPECT_EQ(openCount(levels.levels_M), 0) << "another mode's levels stay shut";
        levels.SelectedLevel(c.open + 1);  // the first shut one, or beyond the ten
        EXPECT_EQ(stored(f).enemy1, "");
    }
}

// Every mode has its tab; a shut mode's shows its lock and takes no press, and the tab of the
// mode on show is the gold one. A tab switches the mode, its panel and its levels.
TEST(LevelScreen, TheModeTabsMarkTheModeOnShowAndOnlyTheOpenOnesSwitch) {
    // Of these lock values only 1 opens a mode; 5 is not zero, yet the tab stays shut.
    const struct {
        int mediumLock, hardLock;
        bool medium, hard;  // open
    } cases[] = {
        {0, 0, false, false}, {5, 5, false, false}, {1, 5, true, false}, {1, 1, true, true}};
    const auto tabOf = [](MenuFixture& f, const char* name) {
        Entity* tab = f.findLive(name);
        EXPECT_NE(tab, nullptr) << name << " is in view";
        return tab;
    };
    // Joins the names of the gold tabs, so comparing with one name also fails when two are gold
    // (EasyTabMediumTab) or none is.
    const auto gold = [&](MenuFixture& f) {
        std::string on;
        for (const char* name : {"EasyTab", "MediumTab", "HardTab"})
            if (Entity* tab = tabOf(f, name);
                tab && tab->get<content::ui::ButtonLook>()->tint == content::ui::kGold)
                on += name;
        return on;
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.mediumLock) + "/" + std::to_string(c.hardLock));
        MenuFixture f;
        state::set(f.prefs(), state::kM_Unlock, c.mediumLock);
        state::set(f.prefs(), state::kH_Unlock, c.hardLock);
        Levels& levels = openLevels(f);
        for (auto [name, open] : {std::pair{"EasyTab", true}, std::pair{"MediumTab", c.medium},
                                  std::pair{"HardTab", c.hard}}) {
            SCOPED_TRACE(name);
            Entity* tab = tabOf(f, name);
            ASSERT_NE(tab, nullptr);
            EXPECT_EQ(tab->get<UiButton>()->interactable, open);
            EXPECT_EQ(tab->findDeep("LockBadge")->activeSelf(), !open) << "its lock shows";
        }
        EXPECT_EQ(gold(f), "EasyTab");
        const Vec4 easyFace = f.findLive("EasyTab")->get<UiImage>()->color;
        const Vec4 mediumFace = f.findLive("MediumTab")->get<UiImage>()->color;
        // Sums the first two colour channels of the drawn faces; a lead of more than 0.5 shows
        // that the choice reaches the image and not just the ButtonLook tint.
        EXPECT_GT(easyFace.x + easyFace.y, mediumFace.x + mediumFace.y + 0.5f)
            << "the chosen tab stands out";
        f.tap("MediumTab");   // a shut mode's tab does nothing
        levels.MediumMode();  // and a call that comes anyway is refused
        EXPECT_EQ(state::get(f.prefs(), state::kMode), c.medium ? 2 : 1);
        EXPECT_EQ(levels.Medium->activeSelf(), c.medium);
        EXPECT_EQ(levels.Easy->activeSelf(), !c.medium);
        EXPECT_EQ(gold(f), c.medium ? "MediumTab" : "EasyTab");
        if (!c.medium) continue;
        // No medium count was stored beforehand, so a mode entered for the first time starts with
        // one open level.
        EXPECT_EQ(state::get(f.prefs(), state::kM_UnlockLevel), 1);
        EXPECT_EQ(openCount(levels.levels_M), 1);
        f.tap("EasyTab");
        EXPECT_EQ(state::get(f.prefs(), state::kMode), 1);
        EXPECT_TRUE(levels.Easy->activeSelf());
        EXPECT_FALSE(levels.Medium->activeSelf());
        EXPECT_EQ(gold(f), "EasyTab");
    }
}

TEST(LevelScreen, StoredValuesOutsideTheirRangeAreHeldToIt) {
    // A mode out of range falls back to easy, not to the nearest mode: 7 gives 1, not 3. The level
    // index is clamped to 0 to 9, so 42 gives 9 and -5 gives 0.
    const struct {
        int mode, easyLevel;
        int modeAfter, easyLevelAfter;
    } cases[] = {{7, 3, 1, 3}, {-2, 3, 1, 3}, {1, 42, 1, 9}, {1, -5, 1, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.mode) + "/" + std::to_string(c.easyLevel));
        MenuFixture f;
        state::set(f.prefs(), state::kMode, c.mode);
        state::set(f.prefs(), state::kE_LevelNumber, c.easyLevel);
        Levels& levels = openLevels(f);
        EXPECT_EQ(state::get(f.prefs(), state::kMode), c.modeAfter);
        EXPECT_EQ(state::get(f.prefs(), state::kE_LevelNumber), c.easyLevelAfter);
        EXPECT_TRUE(levels.Easy->activeSelf());
        // The level index opens nothing: even with 9 stored, just one level is open.
        EXPECT_EQ(openCount(levels.levels_E), 1);
    }
}

// Play goes on with the last choice, from this visit or an earlier one; with none ever made it
// picks the mode's first level rather than start a fight against nobody.
TEST(LevelScreen, PlayUsesTheLastChoiceOrTheFirstLevelAndBackLeadsToTheModes) {
    const struct {
        const char* what;
        bool earlierChoice;
        int tapLevel;  // 0: none this visit
        int expectLevel;
    } cases[] = {{"fresh install", false, 0, 1},
                 {"chosen now", false, 2, 2},
                 {"chosen on an earlier visit", true, 0, 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        MenuFixture f;
        // Levels 2 and 3 must be open before the screen loads, or the picks below would be
        // refused.
        state::set(f.prefs(), state::kE_UnlockLevel, 3);
        // launch() starts a new engine on the same directory, so the choice of level 3 has to come
        // back from disk, as index 2. The reference taken here dies with the old engine and must
        // not be used after this block.
        if (c.earlierChoice) {
            Levels& earlier = openLevels(f);
            earlier.SelectedLevel(3);
            f.launch();
        }
        openLevels(f);
        if (c.tapLevel) f.tap("EasyLevel" + std::to_string(c.tapLevel));
        f.tap("PlayButton");
        EXPECT_EQ(f.sceneName(), state::kLetsFightScene);
        const Match want = fromTable(1, c.expectLevel);
        EXPECT_EQ(stored(f).enemy1, want.enemy1);
        EXPECT_EQ(stored(f).enemy2, want.enemy2);
        EXPECT_EQ(stored(f).players, want.players);
        EXPECT_EQ(state::get(f.prefs(), state::kE_LevelNumber), c.expectLevel - 1);
        // A pick alone stores kGamePlayLevel; after Play the single-player value stands there.
        EXPECT_EQ(state::get(f.prefs(), state::kGamePlay), state::kGamePlaySinglePlayer);
    }
    MenuFixture f;
    openLevels(f);
    f.tap("BackButton");
    EXPECT_EQ(f.sceneName(), state::kModesSelectionScene);
}

namespace {
// The level whose card sits nearest the strip's middle.
int levelAtTheMiddle(const std::vector<Entity*>& buttons) {
    // Levels count from 1, so 0 means that no active card was found.
    int nearest = 0;
    float best = 1e9f;
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        const DistanceFinder* d = buttons[i]->parent()->get<DistanceFinder>();
        // Cards that are not showing are passed over, since their position says nothing about the
        // strip in view.
        if (!d || !buttons[i]->activeInHierarchy()) continue;
        if (const float at = d->distanceToMiddle(); at < best) {
            best = at;
            nearest = static_cast<int>(i) + 1;
        }
    }
    return nearest;
}
}  // namespace

// The strip opens on the newest open level of the mode on show, and a tab opens its mode's.
TEST(LevelScreen, TheStripOpensOnTheNewestOpenLevel) {
    // Counts out of range show the end they are held to: 0 gives level 1 and 12 gives level 10.
    // After the first row the two modes differ, so using the wrong mode's count would show.
    const struct {
        int easyOpen, mediumOpen;
        int easyShown, mediumShown;
    } cases[] = {{0, 0, 1, 1}, {1, 3, 1, 3}, {4, 10, 4, 10}, {10, 1, 10, 1}, {12, 7, 10, 7}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.easyOpen) + "/" + std::to_string(c.mediumOpen));
        MenuFixture f;
        state::set(f.prefs(), state::kE_UnlockLevel, c.easyOpen);
        state::set(f.prefs(), state::kM_UnlockLevel, c.mediumOpen);
        // With the medium mode shut, the tab tap below would do nothing and its panel would stay
        // hidden.
        state::set(f.prefs(), state::kM_Unlock, 1);
        Levels& levels = openLevels(f);
        EXPECT_EQ(levelAtTheMiddle(levels.levels_E), c.easyShown);
        f.tap("MediumTab");
        EXPECT_EQ(levelAtTheMiddle(levels.levels_M), c.mediumShown);
    }
}
