/*
 * Checks the scene transition table from two sides. The first test looks up chosen scene and
 * handler pairs through findTransition and compares the targets and side effects it returns. The
 * second walks the whole of transitions() and holds each row against kSceneBuildOrder, collecting
 * targets on the way so that reachability can be judged after the loop.
 */
#include <algorithm>
#include <set>

#include <gtest/gtest.h>

#include "state/SceneFlow.h"

using namespace tb::state;

TEST(SceneFlow, LookupsFindTheRightTransition) {
    struct Case {
        std::string_view scene, handler;
        // A case naming one target leaves the second element an empty view, so comparing the
        // arrays also proves the transition has no alternative target.
        std::array<std::string_view, 2> to;
    };
    const Case cases[] = {
        {kStartupScene, "SplashTimer", {kMainMenuScene}},
        {kMainMenuScene, "ComboSelection", {kLetsFightScene}},
        {kCharacterSelectionScene, "Back", {kMainMenuScene}},
        {kModesSelectionScene, "Back", {kCharacterSelectionScene}},
        {kLevelSelectionScene, "Back", {kModesSelectionScene}},
        {kLetsFightScene, "Back", {kLevelSelectionScene}},
        {kLetsFightScene, "Fight", {kLoadingScene, kCharacterSelectionScene}},
        {kGamePlayScene, "OnNext", {kModesSelectionScene, kLevelSelectionScene}},
        {kGamePlayScene, "onHome", {kMainMenuScene}},
        {kLevelSelectionScene,
         "BackKey",
         {kStartupScene}},  // any scene holding the back-key helper
    };
    for (const Case& c : cases) {
        const Transition* t = findTransition(c.scene, c.handler);
        // A fatal assertion, because the next line dereferences t; a miss ends the test and skips
        // the remaining cases.
        ASSERT_NE(t, nullptr) << c.scene << " / " << c.handler;
        EXPECT_EQ(t->to, c.to) << c.scene << " / " << c.handler;
    }
    // "Back" exists for other scenes, so this shows the handler name alone is not enough for a
    // match.
    EXPECT_EQ(findTransition(kGamePlayScene, "Back"), nullptr);
    EXPECT_EQ(findTransition("Nowhere", "Play"), nullptr);

    const Transition* yes = findTransition(kMainMenuScene, "onClickYes");
    ASSERT_NE(yes, nullptr);
    EXPECT_TRUE(yes->quits);
    EXPECT_EQ(yes->writes[0], "Music");
    EXPECT_EQ(yes->writes[1], "Sound");
    const Transition* select = findTransition(kCharacterSelectionScene, "OnSelect");
    EXPECT_TRUE(select->saves);
    EXPECT_EQ(findTransition(kLoadingScene, "LoadingTimer")->afterSec, 4.0f);
}

TEST(SceneFlow, TableIsConsistent) {
    std::set<std::string_view> scenes(kSceneBuildOrder.begin(), kSceneBuildOrder.end());
    // The set drops duplicates, so equal sizes mean no scene is listed twice.
    EXPECT_EQ(scenes.size(), kSceneBuildOrder.size());
    EXPECT_EQ(kSceneBuildOrder[0], "Startup");
    std::set<std::pair<std::string_view, std::string_view>> seen;
    std::set<std::string_view> reached;
    for (const Transition& t : transitions()) {
        EXPECT_TRUE(t.from == kAnyScene || scenes.count(t.from)) << t.from;
        // insert reports false in second when the pair is already present, which catches two rows
        // for one scene and handler.
        EXPECT_TRUE(seen.insert({t.from, t.handler}).second) << t.from << " / " << t.handler;
        // Holds both ways: a quitting row has no first target, and a row without one must quit.
        EXPECT_EQ(t.quits, t.to[0].empty()) << t.handler;
        for (std::string_view to : t.to)
            if (!to.empty()) {
                EXPECT_TRUE(scenes.count(to)) << to;
                // The startup scene counts too, so some row must lead back to it.
                reached.insert(to);
            }
        if (!t.to[1].empty()) {
            EXPECT_FALSE(t.condition.empty()) << t.handler;  // says how it picks
        }
    }
    // Every scene can be reached.
    EXPECT_EQ(reached, scenes);
}
