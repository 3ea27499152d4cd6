// The orbit camera: the focus point's drag and lock, the wait before automatic alignment and
// the stand-still threshold, alignment along the shorter way, the pull-in when a wall blocks
// the view, and unscaled time (it works while paused).
#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/Time.h"
#include "platform/physics/BoxCollider.h"
#include "platform/scene/Camera.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneBuilder.h"
#include "presentation/OrbitCamera.h"

using namespace tb;

namespace {

constexpr float kEps = 1e-3f;

class OrbitCameraTest : public ::testing::TestWithParam<float> {
  protected:
    Engine engine;
    Entity* focus = nullptr;
    OrbitCamera* orbit = nullptr;

    void build(std::function<void(OrbitCamera&)> configure = {}, bool wall = false) {
        engine.registerScene("Orbit", [=, this](Scene& s) {
            SceneBuilder b(s);
            focus = &b.entity("Focus").entity();
            if (wall)  // a wall behind the focus, across the camera's line of sight
                b.entity("Wall").at({0, 0, -2}).with<BoxCollider>([](BoxCollider& c) {
                    c.size = Vec3(20, 20, 0.2f);
                });
            auto cam = b.entity("Cam");
            cam.with<Camera>();
            orbit = &cam.add<OrbitCamera>([&](OrbitCamera& o) {
                o.focus = focus;
                o.orbitAngles = Vec2(0.0f, 0.0f);  // level, looking along +z
                if (configure) configure(o);
            });
        });
        engine.loadSceneNow("Orbit");
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine.runFrame(kHeadlessFrameSec);
    }
    // Moves the focus by `step` every frame for `n` frames.
    void walk(Vec3 step, int n) {
        for (int i = 0; i < n; ++i) {
            focus->transform().setPosition(focus->transform().position() + step);
            engine.runFrame(kHeadlessFrameSec);
        }
    }
    Vec3 camPos() const { return orbit->entity().transform().position(); }
};

TEST_P(OrbitCameraTest, WaitsAlignDelayOfUnscaledTimeThenTurnsBehindTheMotion) {
    engine.setTimeScale(GetParam());  // 0: paused, the camera goes on all the same
    build([](OrbitCamera& o) { o.focusRadius = 0.0f; });
    const int delayFrames = int(std::floor(5.0f / kHeadlessFrameSec)) - 2;
    walk({0.05f, 0, 0}, delayFrames);
    EXPECT_FLOAT_EQ(orbit->orbitAngles.y, 0.0f);
    // The camera still trails the focus at its distance while it waits.
    EXPECT_NEAR(glm::length(camPos() - focus->transform().position()), 5.0f, kEps);

    walk({0.05f, 0, 0}, 10);
    // Heading +x is 90 degrees; far outside the smoothing range the step is the full
    // rotationSpeed × min(frame time, move²) = 90 × 0.0025 degrees a frame.
    EXPECT_GT(orbit->orbitAngles.y, 0.5f);
    EXPECT_LT(orbit->orbitAngles.y, 10 * 90.0f * 0.0025f + kEps);
    const Vec3 fwd = orbit->entity().transform().forward();
    EXPECT_GT(fwd.x, 0.0f);  // turning towards +x
}
INSTANTIATE_TEST_SUITE_P(TimeScale, OrbitCameraTest, ::testing::Values(1.0f, 0.0f));

TEST_F(OrbitCameraTest, FocusMovingUnderOneCentimetreAFrameNeverTurnsIt) {
    build([](OrbitCamera& o) { o.focusRadius = 0.0f; });
    frames(int(6.0f / kHeadlessFrameSec));  // past alignDelay
    walk({0.0099f, 0, 0}, 120);
    EXPECT_FLOAT_EQ(orbit->orbitAngles.y, 0.0f);
    walk({0.0f, 0.5f, 0.0f}, 10);  // vertical motion does not count
    EXPECT_FLOAT_EQ(orbit->orbitAngles.y, 0.0f);
    walk({0.0101f, 0, 0}, 10);
    EXPECT_GT(orbit->orbitAngles.y, 0.0f);
}

TEST_F(OrbitCameraTest, TurnsTheShorterWayAndWrapsYawInto0To360) {
    build([](OrbitCamera& o) { o.focusRadius = 0.0f; });
    frames(int(6.0f / kHeadlessFrameSec));
    walk({-0.05f, 0, 0.05f}, 20);  // heading 315: shorter through 0 than through 180
    EXPECT_GT(orbit->orbitAngles.y, 340.0f);
    EXPECT_LT(orbit->orbitAngles.y, 360.0f);
}

TEST_F(OrbitCameraTest, ZeroFocusRadiusLocksTheFocusPointAndARadiusBoundsTheLag) {
    build([](OrbitCamera& o) { o.focusRadius = 0.0f; });
    for (const Vec3 p : {Vec3(3, 0, 1), Vec3(-7, 2, 4), Vec3(0.001f, 0, 0)}) {
        focus->transform().setPosition(p);
        frames(1);
        EXPECT_NEAR(glm::length(orbit->focusPoint - p), 0.0f, 1e-6f);
    }

    build([](OrbitCamera& o) { o.focusRadius = 2.0f; });
    focus->transform().setPosition({20, 0, 0});
    frames(1);
    // Dragged along to the radius, then eased in by half the offset per second.
    EXPECT_NEAR(glm::length(orbit->focusPoint - Vec3(20, 0, 0)), 2.0f, kEps);
    frames(60);
    EXPECT_NEAR(glm::length(orbit->focusPoint - Vec3(20, 0, 0)), 1.0f, kEps);
}

TEST_F(OrbitCameraTest, WallBetweenFocusAndCameraPullsTheCameraIn) {
    build({}, /*wall=*/true);
    frames(1);
    const Vec3 p = camPos();
    // Unblocked it would sit 5 m behind at z -5. Blocked, its near plane (0.3 m in front of
    // it) rests on the wall's face at z -1.9.
    EXPECT_NEAR(p.z, -1.9f - 0.3f, kEps);
    EXPECT_NEAR(p.x, 0.0f, kEps);

    build({}, /*wall=*/false);
    frames(1);
    EXPECT_NEAR(camPos().z, -5.0f, kEps);
}

TEST_F(OrbitCameraTest, PitchIsClampedWhenItRotatesAndBadLimitsAreRaised) {
    build([](OrbitCamera& o) {
        o.focusRadius = 0.0f;
        o.orbitAngles = Vec2(80.0f, 0.0f);
        o.minVerticalAngle = 10.0f;
        o.maxVerticalAngle = -30.0f;  // below the minimum: raised to it
    });
    EXPECT_FLOAT_EQ(orbit->maxVerticalAngle, 10.0f);
    frames(int(6.0f / kHeadlessFrameSec));
    EXPECT_FLOAT_EQ(orbit->orbitAngles.x, 80.0f);  // no rotation yet: untouched
    walk({0.05f, 0, 0}, 2);
    EXPECT_FLOAT_EQ(orbit->orbitAngles.x, 10.0f);
}

TEST(OrbitCameraAngles, HeadingOfUnitDirections) {
    const struct {
        Vec2 dir;
        float deg;
    } cases[] = {{{0, 1}, 0},
                 {{1, 0}, 90},
                 {{0, -1}, 180},
                 {{-1, 0}, 270},
                 {{-0.7071068f, 0.7071068f}, 315}};
    for (const auto& c : cases) EXPECT_NEAR(OrbitCamera::GetAngle(c.dir), c.deg, 1e-3f);
}

}  // namespace
