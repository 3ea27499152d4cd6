// The side-view follow camera: bounds on x (lower first), the snap on the first frame and the
// damped easing after it, following the roster's player body, and doing nothing without a
// "Player" at start.
#include <gtest/gtest.h>

#include <cmath>

#include "fight/core/LevelManager.h"
#include "platform/core/Time.h"
#include "platform/physics/BoxCollider.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneBuilder.h"
#include "presentation/CameraFollow.h"

using namespace tb;

namespace {

constexpr float kEps = 1e-4f;

class CameraFollowTest : public ::testing::Test {
  protected:
    Engine engine;
    Entity* player = nullptr;
    CameraFollow* follow = nullptr;

    void SetUp() override { LevelManager::level_Manager.reset(); }

    // One "Player" at `playerPos` (none when `tagged` is false) and the camera at (0, 0, -3).
    void build(Vec3 playerPos, std::function<void(CameraFollow&)> configure = {},
               bool tagged = true) {
        engine.registerScene("Side", [=, this](Scene& s) {
            SceneBuilder b(s);
            player = &b.entity("P1").tag(tagged ? "Player" : "Untagged").at(playerPos).entity();
            follow = &b.entity("Cam").at({0, 0, -3}).add<CameraFollow>([&](CameraFollow& f) {
                if (configure) configure(f);
            });
        });
        engine.loadSceneNow("Side");
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine.runFrame(kHeadlessFrameSec);
    }
    Vec3 camPos() const { return follow->entity().transform().position(); }
};

TEST_F(CameraFollowTest, XStaysInsideBoundsWithTheLowerBoundTestedFirst) {
    const struct {
        float minLeft, maxRight, targetX, expectX;
    } cases[] = {
        {0, 0, 5, 0},                          // defaults pin x to 0
        {0, 0, -5, 0},       {10, -10, 4, 4},  // inside the bounds
        {10, -10, 20, 10},                     // above the upper bound
        {10, -10, -20, -10},                   // below the lower bound
        {-2, 3, 1, 3},                         // bounds crossed: below MaxRight wins
        {-2, 3, 10, -2},                       // at or above MaxRight the upper bound applies
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "MinLeft " << c.minLeft << " MaxRight " << c.maxRight
                                        << " target x " << c.targetX);
        build({c.targetX, 1, 0}, [&](CameraFollow& f) {
            f.MinLeft = c.minLeft;
            f.MaxRight = c.maxRight;
            f.AdditionalOffset = Vec3(0.5f, 0.25f, 1.0f);
        });
        frames(1);
        EXPECT_NEAR(camPos().x, c.expectX + 0.5f, kEps);
        EXPECT_NEAR(camPos().y, 1.0f + 2.0f + 0.25f, kEps);  // height minus heightOffset (-2)
        EXPECT_NEAR(camPos().z, 10.0f + 1.0f, kEps);         // absolute distanceToTarget
    }
}

TEST_F(CameraFollowTest, FirstFrameSnapsThenEachAxisEasesByDampTimesFrameTime) {
    build({2, 1, 4}, [](CameraFollow& f) {
        f.MinLeft = 100;
        f.MaxRight = -100;
        f.FollowZAxis = true;
    });
    frames(1);
    EXPECT_NEAR(camPos().x, 2.0f, kEps);
    EXPECT_NEAR(camPos().y, 3.0f, kEps);
    EXPECT_NEAR(camPos().z, 14.0f, kEps);
    EXPECT_FALSE(follow->firstFrameActive);

    player->transform().setPosition({8, 3, 0});
    frames(1);
    const float dt = kHeadlessFrameSec;
    EXPECT_NEAR(camPos().x, 2.0f + 6.0f * 3.0f * dt, kEps);
    EXPECT_NEAR(camPos().y, 3.0f + 2.0f * 2.0f * dt, kEps);
    EXPECT_NEAR(camPos().z, 14.0f - 4.0f * 3.0f * dt, kEps);

    // Paused game time holds the camera; a re-scan of the targets snaps again.
    engine.setTimeScale(0.0f);
    const Vec3 held = camPos();
    frames(5);
    EXPECT_NEAR(glm::length(camPos() - held), 0.0f, kEps);
    follow->UpdatePlayerTargets();
    frames(1);
    EXPECT_NEAR(camPos().x, 8.0f, kEps);
    engine.setTimeScale(1.0f);
}

TEST_F(CameraFollowTest, LooksAlongMinusZTippedDownByTheViewAngle) {
    build({0, 0, 0});
    frames(1);
    const Vec3 fwd = follow->entity().transform().forward();
    EXPECT_LT(fwd.z, -0.99f);
    const float pitchDownDeg = std::asin(-fwd.y) * kRadToDeg;
    EXPECT_NEAR(pitchDownDeg, 3.8f, 0.1f);
}

TEST_F(CameraFollowTest, NoPlayerAtStartDoesNothingInAnyFrame) {
    build({5, 1, 0}, {}, /*tagged=*/false);
    const Quat rot = follow->entity().transform().rotation();
    frames(3);
    player->setTag("Player");  // tagged too late: targets are found only at start
    frames(3);
    EXPECT_TRUE(follow->targets.empty());
    EXPECT_NEAR(glm::length(camPos() - Vec3(0, 0, -3)), 0.0f, kEps);
    EXPECT_NEAR(std::fabs(glm::dot(follow->entity().transform().rotation(), rot)), 1.0f, kEps);
}

TEST_F(CameraFollowTest, FollowsTheRostersPlayerBodyAndAveragesLiveTargets) {
    Entity* body = nullptr;
    Entity* second = nullptr;
    engine.registerScene("Roster", [&](Scene& s) {
        SceneBuilder b(s);
        // The tagged selector is not what the camera should watch: the roster's body is.
        b.entity("P1").tag("Player").at({-20, 0, 0});
        second = &b.entity("Buddy").tag("Player").at({6, 0, 0}).entity();
        body = &b.entity("PlayerFree1").at({2, 0, 0}).entity();
        b.entity("Roster").with<LevelManager>([&](LevelManager& lm) { lm.players = {body}; });
        follow = &b.entity("Cam").add<CameraFollow>([](CameraFollow& f) {
            f.MinLeft = 100;
            f.MaxRight = -100;
        });
    });
    engine.loadSceneNow("Roster");
    frames(1);
    ASSERT_EQ(follow->targets.size(), 2u);
    EXPECT_NEAR(follow->MiddlePosition.x, 4.0f, kEps);
    EXPECT_NEAR(camPos().x, 4.0f, kEps);

    engine.scene()->destroy(*second);
    frames(2);  // destroyed at the end of the first frame: the second sees only the body
    EXPECT_NEAR(follow->MiddlePosition.x, 2.0f, kEps);
}

TEST_F(CameraFollowTest, AreaBoxGivesTheLowerBoundOnlyWhenAsked) {
    const struct {
        bool useArea, withBox;
        float expectX;
    } cases[] = {{true, true, 5.0f}, {false, true, -1.0f}, {true, false, -1.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "use " << c.useArea << " box " << c.withBox);
        engine.registerScene("Area", [&](Scene& s) {
            SceneBuilder b(s);
            b.entity("P1").tag("Player").at({-3, 0, 0});
            auto box = b.entity("Wave").at({4, 0, 0});
            BoxCollider& collider =
                box.add<BoxCollider>([](BoxCollider& bc) { bc.isTrigger = true; });
            follow = &b.entity("Cam").add<CameraFollow>([&](CameraFollow& f) {
                f.MinLeft = 100;
                f.MaxRight = -1;
                f.UseWaveAreaCollider = c.useArea;
                if (c.withBox) f.CurrentAreaCollider = collider.refAs<BoxCollider>();
                f.AreaColliderViewOffset = 1.0f;
            });
        });
        engine.loadSceneNow("Area");
        frames(1);
        EXPECT_NEAR(camPos().x, c.expectX, kEps);
        EXPECT_EQ(follow->UseWaveAreaCollider, c.useArea && c.withBox);
    }
}

}  // namespace
