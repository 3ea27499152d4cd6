// The spacing of two free-fight bodies on a bare mat: whichever walks into whom, from the middle
// of the ring to a corner, they end their radii apart, never through the ropes, and a body held
// by the ropes stays put while the other gives way.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>

#include "content/BodySpacing.h"
#include "platform/core/Time.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Entity.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneBuilder.h"

using namespace tb;

namespace {

constexpr float kMinM = 0.6f;
constexpr float kHoldM = 2.7f;
constexpr float kEps = 1e-4f;

float flatDistance(const Vec3& a, const Vec3& b) {
    return std::hypot(a.x - b.x, a.z - b.z);
}

struct WalkCase {
    const char* name;
    Vec3 walker, stander;
    Vec3 stepPerFrame;  // the walker's move before each frame
    int frames;
    bool standerHeld;  // the ropes keep the stander where it stood
};

void PrintTo(const WalkCase& c, std::ostream* os) {
    *os << c.name;
}

class BodySpacingWalk : public ::testing::TestWithParam<WalkCase> {};

}  // namespace

TEST_P(BodySpacingWalk, BodiesEndTheirRadiiApartInsideTheRopes) {
    const WalkCase c = GetParam();
    Engine engine;
    Entity* walker = nullptr;
    Entity* stander = nullptr;
    engine.registerScene("Mat", [&](Scene& s) {
        SceneBuilder b(s);
        walker = &b.entity("Walker").at(c.walker).entity();
        stander = &b.entity("Stander").at(c.stander).entity();
        b.entity("Spacing").add<content::BodySpacing>([&](content::BodySpacing& sp) {
            sp.minM = kMinM;
            sp.halfM = kHoldM;
            sp.setBodies({walker, stander});
        });
    });
    engine.loadSceneNow("Mat");
    for (int i = 0; i < c.frames; ++i) {
        Transform& t = walker->transform();
        t.setPosition(t.position() + c.stepPerFrame);
        engine.runFrame(kHeadlessFrameSec);
        const Vec3 a = walker->transform().position(), b = stander->transform().position();
        SCOPED_TRACE("frame " + std::to_string(i));
        ASSERT_GE(flatDistance(a, b), kMinM - kEps);
        for (const Vec3& p : {a, b}) {
            EXPECT_LE(std::abs(p.x), kHoldM + kEps);
            EXPECT_LE(std::abs(p.z), kHoldM + kEps);
        }
        EXPECT_FLOAT_EQ(a.y, c.walker.y) << "heights stay";
        EXPECT_FLOAT_EQ(b.y, c.stander.y);
    }
    const Vec3 a = walker->transform().position(), b = stander->transform().position();
    // Pushed apart, not thrown apart.
    EXPECT_NEAR(flatDistance(a, b), kMinM, 1e-3f);
    const float standerMoved = flatDistance(b, c.stander);
    if (c.standerHeld)
        EXPECT_LT(standerMoved, kEps) << "the one against the ropes does not give way";
    else
        EXPECT_GT(standerMoved, 0.05f) << "in the open both give way";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BodySpacingWalk,
    ::testing::Values(
        WalkCase{"IntoOneStandingInTheMiddle", {-1.0f, 0, 0}, {0, 0, 0}, {0.05f, 0, 0}, 40, false},
        WalkCase{"IntoOneInTheCorner",
                 {1.5f, 0.1f, 1.5f},
                 {kHoldM, 0.1f, kHoldM},
                 {0.04f, 0, 0.04f},
                 60,
                 true},
        WalkCase{"IntoOneOnTheRopesHeadOn", {1.5f, 0, 0}, {kHoldM, 0, 0}, {0.05f, 0, 0}, 40, true},
        // Along the ropes the one against them is pushed along, not through them.
        WalkCase{"AlongTheRopes", {kHoldM, 0, -1.0f}, {kHoldM, 0, 0}, {0, 0, 0.05f}, 40, false},
        WalkCase{"BothOnOneSpotInTheCorner",
                 {kHoldM, 0, kHoldM},
                 {kHoldM, 0, kHoldM},
                 {0, 0, 0},
                 2,
                 true},
        WalkCase{"BothOnOneSpotInTheMiddle", {0, 0, 0}, {0, 0, 0}, {0, 0, 0}, 2, false}),
    [](const auto& walk) { return std::string(walk.param.name); });

TEST(BodySpacing, ABodySwitchedOffIsLeftWhereItIs) {
    Engine engine;
    Entity* on = nullptr;
    Entity* off = nullptr;
    engine.registerScene("Mat", [&](Scene& s) {
        SceneBuilder b(s);
        on = &b.entity("On").at({0.0f, 0.0f, 0.0f}).entity();
        off = &b.entity("Off").at({0.1f, 0.0f, 0.0f}).entity();
        b.entity("Spacing").add<content::BodySpacing>([&](content::BodySpacing& sp) {
            sp.setBodies({on, off});
        });
    });
    engine.loadSceneNow("Mat");
    off->SetActive(false);
    engine.runFrame(kHeadlessFrameSec);
    // An exchange's combo bodies stand in for them; the free-fight ones wait where they were.
    EXPECT_FLOAT_EQ(on->transform().position().x, 0.0f);
    EXPECT_FLOAT_EQ(off->transform().position().x, 0.1f);
}
