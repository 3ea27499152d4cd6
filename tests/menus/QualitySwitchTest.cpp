// The main menu's quality tile: it shows the stored level and a press steps round the levels.
#include <gtest/gtest.h>

#include "MenuFixture.h"
#include "state/PrefKeys.h"

using namespace tb;
using namespace tb::test;

TEST(QualitySwitch, TheTileShowsTheStoredLevelAndEachPressStepsToTheNext) {
    MenuFixture f;
    f.frames(2);
    f.launch();
    ASSERT_TRUE(f.until([&] { return f.sceneName() == state::kMainMenuScene; }, 6.5f));
    f.frames(2);
    const char* tiles[] = {"QualityLowButton", "QualityMediumButton", "QualityHighButton"};
    // Gives the level from 1 to 3 only when exactly one tile is live. No live tile gives 0 and two
    // give -2, so neither can pass for a level.
    const auto shown = [&] {
        int level = 0, count = 0;
        for (int i = 0; i < 3; ++i)
            if (f.findLive(tiles[i])) {
                level = i + 1;
                ++count;
            }
        return count == 1 ? level : -count;
    };
    EXPECT_EQ(state::get(f.prefs(), state::kQuality), 0) << "a fresh install has picked none";
    EXPECT_EQ(shown(), 2) << "the game draws at medium until it has picked";
    // Starting from the medium tile shown for stored 0, the presses give 3, wrap to 1, then 2 and
    // 3. Each press goes to the tile on show, as the others are not live.
    for (int next : {3, 1, 2, 3}) {
        f.tap(tiles[shown() - 1]);
        f.frames(2);
        EXPECT_EQ(state::get(f.prefs(), state::kQuality), next);
        EXPECT_EQ(shown(), next);
    }
}
