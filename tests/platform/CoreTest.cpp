/*
 * Takes an engine with one scene and one entity through a single headless frame and counts the
 * entities.
 */
#include <gtest/gtest.h>

#include "platform/Engine.h"
#include "platform/SceneBuilder.h"

using namespace tb;

TEST(Smoke, Builds) {
    Engine e;
    e.registerScene("a", [](Scene& s) { s.create("x"); });
    ASSERT_TRUE(e.loadSceneNow("a"));
    e.runFrame(kHeadlessFrameSec);
    EXPECT_EQ(e.scene()->entityCount(), 1u);
}
