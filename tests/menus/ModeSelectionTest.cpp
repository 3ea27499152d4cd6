// The mode screen on the game's own scenes and a real store file: first values, the locks and
// what each control leads to.
#include <gtest/gtest.h>

#include "MenuFixture.h"
#include "state/PrefKeys.h"

using namespace tb;
using namespace tb::test;

namespace {
// Values a test wants the screen to start from must be stored before this call, because the two
// frames already run the screen on them.
void openModes(MenuFixture& f) {
    f.engine->loadSceneNow(state::kModesSelectionScene);
    f.frames(2);
}
// Searches hidden entities too, unlike findLive. A missing entity or child gives false, just like
// one that is inactive or sits under an inactive parent.
bool shown(MenuFixture& f, std::string_view name, std::string_view child = {}) {
    const Entity* e = f.find(name);
    if (e && !child.empty()) e = e->find(child);
    return e && e->activeInHierarchy();
}
}  // namespace

TEST(ModeScreen, AFreshInstallStartsOnEasyWithTheHarderModesLockedAndStoresIt) {
    MenuFixture f;
    openModes(f);
    // storedInt reads the store file, which is written at the end of a frame, so the first values
    // need one more frame before they can be seen there.
    f.frames(1);
    EXPECT_EQ(f.storedInt("Mode"), state::kModeEasy);
    EXPECT_EQ(f.storedInt("M_Unlock"), state::kModeLocked);
    EXPECT_EQ(f.storedInt("H_Unlock"), state::kModeLocked);
    EXPECT_TRUE(shown(f, "EASYSelected"));
    EXPECT_FALSE(shown(f, "MEDIUMSelected"));
    EXPECT_FALSE(shown(f, "HARDSelected"));
    EXPECT_TRUE(shown(f, "MediumButton", "Lock"));
    EXPECT_TRUE(shown(f, "HardButton", "Lock"));
    // The lock follows the key while the screen is up.
    state::set(f.prefs(), state::kM_Unlock, state::kModeUnlocked);
    f.frames(1);
    EXPECT_FALSE(shown(f, "MediumButton", "Lock"));
    EXPECT_TRUE(shown(f, "HardButton", "Lock"));
}

TEST(ModeScreen, EachControlStoresItsModeAndLeadsOnUnlessItsModeIsLocked) {
    const std::string_view here = state::kModesSelectionScene;
    const std::string_view levels = state::kLevelSelectionScene;
    // The rows with three zeros stand for a fresh install: opening the screen turns mode 0 into 1
    // and shuts both locks, so Medium stays on this screen with mode 1. A stored lock of 5 keeps
    // its mode shut, while 1 and 3 both open it.
    const struct {
        const char* what;
        int mode, mediumLock, hardLock;  // stored before the screen opens
        const char* control;
        std::string_view leadsTo;
        int modeAfter;
    } cases[] = {
        {"fresh, Easy", 0, 0, 0, "EasyButton", levels, 1},
        {"fresh, locked Medium", 0, 0, 0, "MediumButton", here, 1},
        {"fresh, locked Hard", 0, 0, 0, "HardButton", here, 1},
        {"Medium open, Medium", 1, 1, 5, "MediumButton", levels, 2},
        {"Medium open, Hard still shut", 2, 1, 5, "HardButton", here, 2},
        {"all open, Hard", 1, 1, 1, "HardButton", levels, 3},
        {"any other lock value opens", 1, 3, 1, "MediumButton", levels, 2},
        {"Easy again from Hard", 3, 1, 1, "EasyButton", levels, 1},
        {"Next keeps the stored mode", 3, 1, 1, "NextButton", levels, 3},
        {"Next on a fresh install", 0, 0, 0, "NextButton", levels, 1},
        {"Back", 2, 1, 5, "BackButton", state::kCharacterSelectionScene, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        MenuFixture f;
        state::set(f.prefs(), state::kMode, c.mode);
        state::set(f.prefs(), state::kM_Unlock, c.mediumLock);
        state::set(f.prefs(), state::kH_Unlock, c.hardLock);
        openModes(f);
        f.tap(c.control);
        EXPECT_EQ(f.sceneName(), c.leadsTo);
        // Checked on refused presses as well: with mode 2 stored, pressing the shut Hard button
        // must leave 2 in place, not store 3.
        EXPECT_EQ(state::get(f.prefs(), state::kMode), c.modeAfter);
    }
}

TEST(ModeScreen, TheStoredModeIsTheOneHighlighted) {
    const struct {
        int mode;
        const char* highlighted;  // null: none
    } cases[] = {{1, "EASYSelected"}, {2, "MEDIUMSelected"}, {3, "HARDSelected"}, {9, nullptr}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        MenuFixture f;
        state::set(f.prefs(), state::kMode, c.mode);
        openModes(f);
        // All three markers are checked in each row, so a second one left lit fails too. Mode 9
        // lights none; its null name is tested before the comparison, since a string_view must not
        // be built from null.
        for (const char* name : {"EASYSelected", "MEDIUMSelected", "HARDSelected"})
            EXPECT_EQ(shown(f, name), c.highlighted && std::string_view(name) == c.highlighted)
                << name;
    }
}
