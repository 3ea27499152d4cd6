/*
 * Steps a path follower and the main camera lookup through small scenes built in code. The path
 * fixture lays out two waypoints, a director that logs arrivals and a car whose follower starts
 * disabled. Its tests enable the follower, run frames of a fixed length and compare position,
 * facing and logged arrivals. The camera test builds its own scene and checks which camera is
 * chosen as it is switched off and on.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/animation/PathFollower.h"
#include "platform/scene/Camera.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneBuilder.h"

using namespace tb;

namespace {

class ArrivalLog : public Component {
  public:
    // The waypoints name their operation by string, so the name registered here has to match the
    // "Reached" used in the fixture.
    TB_OPS(Component, ArrivalLog, t.add("Reached", &Self::Reached);)
    std::vector<int> reached;
    void Reached(int i) { reached.push_back(i); }
};

struct PathFixture : ::testing::Test {
    Engine engine;
    Entity* car = nullptr;
    PathFollower* path = nullptr;
    ArrivalLog* log = nullptr;

    // Call this before using car, path or log, which stay null until the scene builder has run. It
    // returns void because ASSERT_TRUE needs that.
    void make(float speed, bool loop) {
        engine.registerScene("p", [&, speed, loop](Scene& s) {
            SceneBuilder b(s);
            Entity& a = b.entity("WP0").at({0, 0, 2});
            Entity& c = b.entity("WP1").at({2, 0, 2});
            auto director = b.entity("Director");
            log = &director.add<ArrivalLog>();
            auto carB = b.entity("Car");
            path = &carB.add<PathFollower>([&](PathFollower& p) {
                p.waypoints = {{a.ref(), "Reached", OpArg::ofInt(0)},
                               {c.ref(), "Reached", OpArg::ofInt(1)}};
                p.speed = speed;
                p.loop = loop;
                p.receiver = director.entity().ref();
                p.setEnabled(false);  // set off by a script
            });
            car = &carB.entity();
        });
        ASSERT_TRUE(engine.loadSceneNow("p"));
    }
    Vec3 pos() const { return car->transform().position(); }
};

}  // namespace

TEST_F(PathFixture, WaitsUntilEnabledThenVisitsEachWaypointFacingItsWay) {
    make(2.0f, false);
    // One second at speed 2 would reach WP0, so staying at the origin shows that a disabled
    // follower does not move.
    for (int i = 0; i < 4; ++i) engine.runFrame(0.25f);
    EXPECT_EQ(pos(), Vec3(0.0f));
    path->setEnabled(true);
    for (int i = 0; i < 4; ++i) engine.runFrame(0.25f);
    EXPECT_NEAR(glm::length(pos() - Vec3(0, 0, 2)), 0.0f, 1e-4f);
    EXPECT_EQ(log->reached, std::vector<int>{0});
    EXPECT_NEAR(glm::dot(car->transform().forward(), Vec3(0, 0, 1)), 1.0f, 1e-4f);
    engine.runFrame(0.25f);
    EXPECT_NEAR(glm::dot(car->transform().forward(), Vec3(1, 0, 0)), 1.0f, 1e-4f);
    // These frames are worth 5 m with 1.5 m left to WP1, so the car must stop there and not report
    // it again.
    for (int i = 0; i < 10; ++i) engine.runFrame(0.25f);
    EXPECT_NEAR(glm::length(pos() - Vec3(2, 0, 2)), 0.0f, 1e-4f);
    EXPECT_TRUE(path->finished());
    EXPECT_EQ(log->reached, (std::vector<int>{0, 1})) << "the end is reported once";
}

TEST_F(PathFixture, ALongStepPassesSeveralWaypointsInOrderAndLoops) {
    make(20.0f, true);
    path->setEnabled(true);
    engine.runFrame(0.25f);  // 5 m: 2 to WP0, 2 to WP1, 1 back towards WP0
    EXPECT_EQ(log->reached, (std::vector<int>{0, 1}));
    EXPECT_FALSE(path->finished());
    EXPECT_EQ(path->nextWaypoint(), 0);
    EXPECT_NEAR(glm::length(pos() - Vec3(1, 0, 2)), 0.0f, 1e-4f);
}

TEST(CameraTest, MainIsTheEnabledCameraTaggedMainCamera) {
    Engine engine;
    engine.registerScene("c", [](Scene& s) {
        SceneBuilder b(s);
        // This camera is enabled but untagged: it must not be picked, even once the tagged one is
        // off.
        b.entity("Side").with<Camera>();
        b.entity("Main").tag(Camera::kMainCameraTag).at({0, 1, -5}).with<Camera>([](Camera& c) {
            c.aspect = 2.0f;
        });
    });
    ASSERT_TRUE(engine.loadSceneNow("c"));
    Scene& s = *engine.scene();
    Camera* main = Camera::main(s);
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(&main->entity(), s.find("Main"));
    // The camera looks down its +Z: a point ahead lands in the middle of the picture.
    const Vec4 clip = main->projectionMatrix() * main->viewMatrix() * Vec4(0, 1, 5, 1);
    EXPECT_NEAR(clip.x / clip.w, 0.0f, 1e-5f);
    EXPECT_NEAR(clip.y / clip.w, 0.0f, 1e-5f);
    // x and y would also be zero for a point straight behind the camera; the positive w shows it
    // is in front.
    EXPECT_GT(clip.w, 0.0f);
    main->setEnabled(false);
    EXPECT_EQ(Camera::main(s), nullptr);
    main->setEnabled(true);
    s.find("Main")->SetActive(false);
    EXPECT_EQ(Camera::main(s), nullptr);
}
