// Disabler (one hide per component lifetime) and RotateArounds (a turntable about a target
// that may move, in game time).
#include <gtest/gtest.h>

#include <cmath>

#include "platform/scene/Engine.h"
#include "platform/scene/SceneBuilder.h"
#include "presentation/Disabler.h"
#include "presentation/RotateArounds.h"

using namespace tb;

namespace {

// Two small scene components are stepped through fixed-length frames and checked by what the
// entity shows or where it stands. The hiding test counts frames around the expected moment, while
// the turning tests compare positions with circle geometry. Sixty frames make one second of game
// time, so frame counts convert directly to seconds and degrees. Each scene must be loaded before
// its entity pointers are used, since the build callback fills them in.
void frames(Engine& e, int n) {
    for (int i = 0; i < n; ++i) e.runFrame(kHeadlessFrameSec);
}

TEST(Disabler, HidesOnceAfterItsTimeAndNeverAgain) {
    struct Case {
        float timeSec;         // negative: keep the component's default
        int framesStillShown;  // frames after which the entity must still be shown
        int framesHidden;      // frames after which it must be hidden
    };
    // The two counts bracket the hide instead of fixing its exact frame: 0.5 s is 30 frames, so
    // the entity must still show after 29 and be gone after 33.
    for (const Case c : {Case{0.0f, 0, 1}, Case{-1.0f, 66, 70}, Case{0.5f, 29, 33}}) {
        SCOPED_TRACE(testing::Message() << "time " << c.timeSec);
        Engine engine;
        Entity* notice = nullptr;
        engine.registerScene("s", [&](Scene& s) {
            SceneBuilder b(s);
            notice = &b.entity("Notice")
                          .with<Disabler>([&](Disabler& d) {
                              if (c.timeSec >= 0.0f) d.time = c.timeSec;
                          })
                          .entity();
        });
        engine.loadSceneNow("s");
        frames(engine, c.framesStillShown);
        EXPECT_TRUE(notice->activeSelf());
        // Only the remainder is run, so the total since loading equals framesHidden, such as 29 +
        // 4 = 33.
        frames(engine, c.framesHidden - c.framesStillShown);
        EXPECT_FALSE(notice->activeSelf());

        notice->SetActive(true);
        // Four seconds is longer than any delay in the table, so a second scheduled hide would
        // have fired by now.
        frames(engine, 240);
        EXPECT_TRUE(notice->activeSelf()) << "a re-activation schedules no second hide";
    }
}

class RotateAroundsTest : public ::testing::Test {
  protected:
    Engine engine;
    Entity* target = nullptr;
    Entity* rider = nullptr;
    RotateArounds* turn = nullptr;

    void SetUp() override {
        engine.registerScene("s", [this](Scene& s) {
            SceneBuilder b(s);
            target = &b.entity("Target").at({0, 0, 0}).entity();
            auto r = b.entity("Rider").at({2, 1.5f, 0});
            rider = &r.entity();
            // The target must be built before the rider, because this callback copies the pointer
            // stored above.
            turn = &r.add<RotateArounds>([this](RotateArounds& t) { t.target = target; });
        });
        engine.loadSceneNow("s");
    }
    Vec3 pos() const { return rider->transform().position(); }
};

TEST_F(RotateAroundsTest, TurnsFiftyDegreesPerSecondAboutTheVerticalAxis) {
    frames(engine, 60);
    // One second turns the rider by 50 degrees, from (2, 1.5, 0) to about (1.286, 1.5, -1.532).
    const float a = 50.0f * kDegToRad;
    // Positive sense of the vertical axis: +x swings towards -z.
    EXPECT_NEAR(glm::length(pos() - Vec3(2 * std::cos(a), 1.5f, -2 * std::sin(a))), 0.0f, 1e-3f);
    EXPECT_NEAR(rider->transform().eulerAngles().y, 50.0f, 0.05f)
        << "orientation turns with position";
}

TEST_F(RotateAroundsTest, FollowsAMovingTargetWithTheRadiusItFindsThere) {
    frames(engine, 10);
    target->transform().setPosition({5, 0, 0});
    // The centre takes the rider's height, so the distance measured from it is the horizontal
    // radius alone.
    const Vec3 centre(5, 1.5f, 0);
    // Measured after the target has jumped: about 3.04, not the original 2. The rider must keep
    // this new distance.
    const float radius = glm::length(pos() - centre);
    const Vec3 before = pos();
    frames(engine, 90);
    EXPECT_GT(glm::length(pos() - before), 1.0f);
    EXPECT_NEAR(glm::length(pos() - centre), radius, 1e-3f) << "circles the target where it is now";
    EXPECT_NEAR(pos().y, 1.5f, 1e-4f);
}

TEST_F(RotateAroundsTest, StopsAtTimeScaleZeroAndWithoutTarget) {
    engine.setTimeScale(0.0f);
    frames(engine, 60);
    EXPECT_NEAR(glm::length(pos() - Vec3(2, 1.5f, 0)), 0.0f, 1e-5f);
    // Time runs again, so in the second half only the missing target can hold the rider still.
    engine.setTimeScale(1.0f);
    turn->target = nullptr;
    frames(engine, 60);
    EXPECT_NEAR(glm::length(pos() - Vec3(2, 1.5f, 0)), 0.0f, 1e-5f);
}

}  // namespace
