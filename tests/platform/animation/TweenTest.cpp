/*
 * Drives position, rotation and field of view tweens frame by frame and compares the animated
 * values with ones worked out by hand. The fixture loads a scene with one camera entity, and run()
 * turns seconds into engine frames. Tests attach a tween through Begin() or add(), advance time,
 * and sometimes change the tween's fields midway to see that progress is kept.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/animation/TweenFOV.h"
#include "platform/animation/TweenPosition.h"
#include "platform/animation/TweenRotation.h"
#include "platform/scene/Camera.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneBuilder.h"

using namespace tb;

namespace {

// Same rotation, either sign of the quaternion.
::testing::AssertionResult sameRotation(const Quat& a, const Quat& b) {
    // For unit quaternions the dot product is the cosine of half the angle between the rotations,
    // and q and -q are the same rotation, hence the absolute value. The limit of 1e-5 lets through
    // a difference of about half a degree.
    const float d = std::abs(glm::dot(glm::normalize(a), glm::normalize(b)));
    if (d > 1.0f - 1e-5f) return ::testing::AssertionSuccess();
    const Vec3 ea = eulerDegFromQuat(a), eb = eulerDegFromQuat(b);
    return ::testing::AssertionFailure() << "euler (" << ea.x << ", " << ea.y << ", " << ea.z
                                         << ") vs (" << eb.x << ", " << eb.y << ", " << eb.z << ")";
}

struct TweenFixture : ::testing::Test {
    Engine engine;
    Entity* cam = nullptr;

    void SetUp() override {
        engine.registerScene("t", [&](Scene& s) {
            SceneBuilder b(s);
            // The starting 45 degrees is none of the values the field of view test expects, so a
            // tween that never wrote to the camera would fail there.
            cam = &b.entity("Cam")
                       .tag(Camera::kMainCameraTag)
                       .with<Camera>([](Camera& c) { c.fieldOfViewDeg = 45.0f; })
                       .entity();
        });
        ASSERT_TRUE(engine.loadSceneNow("t"));
    }
    void run(float sec, float frameSec = 0.125f) {
        // Rounding keeps a quotient just under a whole number from losing a frame. The default
        // step of 0.125 is exact in binary, so sums of frames hit quarter and half seconds without
        // drift.
        for (int i = 0, n = static_cast<int>(std::lround(sec / frameSec)); i < n; ++i)
            engine.runFrame(frameSec);
    }
};

}  // namespace

TEST_F(TweenFixture, EulerComponentsInterpolateOnTheirOwnTheLongWayByValue) {
    // Y runs down from 350 to 10 through 180, not the short 20 degrees across zero. A quarter of
    // the way in it is 350 - 0.25 * 340 = 265, which a quaternion blend would not give.
    TweenRotation& rot = TweenRotation::Begin(*cam, 1.0f, Vec3(10, 350, 0), Vec3(30, 10, 90));
    struct Sample {
        float atSec;
        Vec3 euler;
    };
    float now = 0.0f;
    for (const Sample& s : {Sample{0.25f, {15, 265, 22.5f}}, Sample{0.5f, {20, 180, 45}},
                            Sample{0.75f, {25, 95, 67.5f}}, Sample{1.0f, {30, 10, 90}}}) {
        SCOPED_TRACE(s.atSec);
        // Sample times count from the start of the tween, so only the difference from the last
        // sample is run.
        run(s.atSec - now);
        now = s.atSec;
        EXPECT_TRUE(sameRotation(cam->transform().localRotation, quatFromEulerDeg(s.euler)));
    }
    EXPECT_TRUE(rot.finished());
    EXPECT_FALSE(rot.enabled()) << "a finished one-shot tween disables itself";
}

TEST_F(TweenFixture, RetargetCarriesOnFromTheCurrentProgress) {
    TweenPosition& pos = TweenPosition::Begin(*cam, 1.0f, Vec3(0), Vec3(10, 0, 0));
    run(0.5f);
    EXPECT_NEAR(cam->transform().localPosition.x, 5.0f, 1e-4f);
    // The position is worked out from the two ends and the progress, not from where the entity is
    // now: x drops from 5 to 0 and z reaches 0.75 * 10 = 7.5.
    pos.to = Vec3(0, 0, 10);
    run(0.25f);
    EXPECT_NEAR(glm::length(cam->transform().localPosition - Vec3(0, 0, 7.5f)), 0.0f, 1e-4f);
    run(0.25f);
    EXPECT_NEAR(glm::length(cam->transform().localPosition - Vec3(0, 0, 10)), 0.0f, 1e-4f);
    EXPECT_TRUE(pos.finished());

    // Enabling a finished tween with a new target replays it from its start.
    pos.to = Vec3(0, 4, 0);
    pos.setEnabled(true);
    run(0.5f);
    EXPECT_NEAR(glm::length(cam->transform().localPosition - Vec3(0, 2, 0)), 0.0f, 1e-4f);
}

TEST_F(TweenFixture, RunsOnGameTimeAndHoldsWhilePaused) {
    TweenPosition& pos = TweenPosition::Begin(*cam, 2.0f, Vec3(0), Vec3(2, 0, 0));
    run(0.5f);
    engine.setTimeScale(0.0f);
    run(1.0f);
    EXPECT_NEAR(pos.factor(), 0.25f, 1e-5f);
    engine.setTimeScale(0.5f);
    // One second at half speed adds 0.5 s of game time, a quarter of the 2 s tween, to the 0.25
    // held during the pause.
    run(1.0f);
    EXPECT_NEAR(pos.factor(), 0.5f, 1e-5f);
    EXPECT_NEAR(cam->transform().localPosition.x, 1.0f, 1e-4f);
}

TEST_F(TweenFixture, FieldOfViewFollowsItsTweenAndItsOverwrittenFields) {
    TweenFOV& fov = cam->add<TweenFOV>([](TweenFOV& t) {
        t.from = 40.0f;
        t.to = 60.0f;
        t.durationSec = 1.0f;
        t.style = TweenStyle::Loop;
    });
    run(0.5f);
    EXPECT_NEAR(Camera::main(*engine.scene())->fieldOfViewDeg, 50.0f, 1e-3f);
    // A camera move overwrites start, end and duration without restarting: progress carries on.
    fov.from = 50.0f;
    fov.to = 40.0f;
    // Progress stays at 0.5 and the new duration sets the pace from here: 0.5 s of 2 s adds 0.25,
    // and 50 - 0.75 * 10 gives 42.5.
    fov.durationSec = 2.0f;
    run(0.5f);
    EXPECT_NEAR(fov.factor(), 0.75f, 1e-5f);
    EXPECT_NEAR(cam->get<Camera>()->fieldOfViewDeg, 42.5f, 1e-3f);
    run(0.5f);  // a looping tween wraps back to its start
    EXPECT_NEAR(fov.factor(), 0.0f, 1e-5f);
    EXPECT_NEAR(cam->get<Camera>()->fieldOfViewDeg, 50.0f, 1e-3f);
}

TEST_F(TweenFixture, PingPongAndEasesStayBetweenTheEnds) {
    struct Case {
        TweenStyle style;
        TweenEase ease;
        float afterSec;
        float expectX;
    };
    // The cases set neither start nor duration, so the numbers depend on the defaults being the
    // origin and one second. PingPong at 1.5 s is halfway back, and at 2.25 s a quarter into its
    // third pass. EaseIn is behind linear at the midpoint and EaseOut ahead by as much; the last
    // case runs well past the end and must hold there.
    const Case cases[] = {{TweenStyle::PingPong, TweenEase::Linear, 1.5f, 5.0f},
                          {TweenStyle::PingPong, TweenEase::Linear, 2.25f, 2.5f},
                          {TweenStyle::Once, TweenEase::EaseIn, 0.5f, 2.5f},
                          {TweenStyle::Once, TweenEase::EaseOut, 0.5f, 7.5f},
                          {TweenStyle::Once, TweenEase::EaseInOut, 0.5f, 5.0f},
                          {TweenStyle::Once, TweenEase::EaseInOut, 3.0f, 10.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.afterSec);
        Entity& e = engine.scene()->create("mover");
        e.add<TweenPosition>([&](TweenPosition& t) {
            t.to = Vec3(10, 0, 0);
            t.style = c.style;
            t.ease = c.ease;
        });
        run(c.afterSec);
        EXPECT_NEAR(e.transform().localPosition.x, c.expectX, 1e-3f);
        engine.scene()->destroy(e);
    }
}
