// The first run's pick of picture quality from its frame times, and the renderer following
// the stored setting afterwards.
#include <gtest/gtest.h>

#include "platform/TempDir.h"
#include "platform/store/Preferences.h"
#include "render/QualityPick.h"

using namespace tb;
using namespace tb::render;

TEST(QualityPick, TheMedianOfTheTimedFramesPicksTheLevel) {
    const struct {
        double steadyMs;
        Quality expected;
    } cases[] = {{3.0, Quality::High},    {4.9, Quality::High},    {5.0, Quality::Medium},
                 {12.0, Quality::Medium},
                 {16.7, Quality::Medium}, {30.0, Quality::Medium}, {30.1, Quality::Low},
                 {80.0, Quality::Low}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.steadyMs);
        QualityPick pick;
        std::optional<Quality> got;
        int frames = 0;
        // Slow start-up frames are not timed; a few hitches among the timed ones do not sway it.
        for (; frames < QualityPick::kSkipFrames; ++frames) EXPECT_FALSE(pick.add(0.5));
        for (int i = 0; !got && i < 1000; ++i, ++frames)
            got = pick.add((i % 10 == 0 ? 200.0 : c.steadyMs) / 1000.0);
        ASSERT_TRUE(got.has_value());
        EXPECT_EQ(frames, QualityPick::kSkipFrames + QualityPick::kTimedFrames);
        EXPECT_EQ(*got, c.expected);
    }
}

TEST(QualityPick, FollowsTheStoredLevelAndStoresItsPickWhenNoneIsStored) {
    tbtest::TempDir dir;
    Preferences prefs;
    ASSERT_TRUE(prefs.open(dir.path()));
    Renderer renderer;
    QualityPick pick;
    constexpr std::string_view kKey = "Quality";
    // Unset: medium while timing, then the pick is stored and followed.
    renderer.setQuality(Quality::High);
    pick.follow(prefs, kKey, renderer, 0.05);
    EXPECT_EQ(renderer.quality(), Quality::Medium);
    for (int i = 0; i < QualityPick::kSkipFrames + QualityPick::kTimedFrames; ++i)
        pick.follow(prefs, kKey, renderer, 0.05);
    EXPECT_EQ(prefs.GetInt(kKey), static_cast<int>(Quality::Low));
    pick.follow(prefs, kKey, renderer, 0.001);
    EXPECT_EQ(renderer.quality(), Quality::Low) << "the pick holds; fast frames do not undo it";
    // The player's choice wins from the next frame; a bad stored value is treated as unset.
    for (int stored : {3, 2, 1}) {
        prefs.SetInt(kKey, stored);
        pick.follow(prefs, kKey, renderer, 0.05);
        EXPECT_EQ(static_cast<int>(renderer.quality()), stored);
    }
    prefs.SetInt(kKey, 7);
    pick.follow(prefs, kKey, renderer, 0.05);
    EXPECT_EQ(renderer.quality(), Quality::Medium);
    EXPECT_EQ(prefs.GetInt(kKey), 7) << "nothing stored until a pick is made";
}
