// The fight camera's framing: for two wrestlers anywhere in a cage-sized box the chosen shot
// stands inside the bounds and shows both heads and feet on a 16:9 screen; a post between the
// lens and a wrestler is avoided when another shot can do without it; a pose standing outside
// the bounds is brought in along its own view line.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "presentation/CameraFraming.h"

using namespace tb;

namespace {

constexpr float kFovDeg = 45.0f;
constexpr float kAspect = 16.0f / 9.0f;
constexpr float kHeadM = 1.95f;

CameraFraming::Problem twoWrestlers(const Vec3& a, const Vec3& b) {
    CameraFraming::Problem p;
    p.fovDeg = kFovDeg;
    p.aspect = kAspect;
    p.boundsMin = {-3.6f, 0.8f, -3.6f};
    p.boundsMax = {3.6f, 3.0f, 3.6f};
    p.nearestM = 3.2f;
    for (const Vec3& feet : {a, b}) {
        p.points.push_back(feet);
        p.points.push_back(feet + Vec3(0.0f, kHeadM, 0.0f));
        p.sights.push_back(feet + Vec3(0.0f, 1.3f, 0.0f));
    }
    p.aim = (a + b) * 0.5f + Vec3(0.0f, 1.0f, 0.0f);
    const Vec3 line = b - a;
    p.lineYawDeg = std::atan2(line.x, line.z) * kRadToDeg;
    p.lineWeight = 1.6f;
    return p;
}

bool onScreen(const CameraFraming::Shot& s, const Vec3& q, float aspect) {
    const Vec3 local = glm::inverse(s.rotation) * (q - s.eye);
    if (local.z <= 0.3f) return false;
    const float tanV = std::tan(0.5f * kFovDeg * kDegToRad);
    return std::abs(local.y) <= local.z * tanV && std::abs(local.x) <= local.z * tanV * aspect;
}

bool within(const Vec3& p, const Vec3& lo, const Vec3& hi) {
    for (int i = 0; i < 3; ++i)
        if (p[i] < lo[i] - 1e-3f || p[i] > hi[i] + 1e-3f) return false;
    return true;
}

struct Placement {
    const char* name;
    Vec3 a, b;
};

}  // namespace

class FramingPlacements : public ::testing::TestWithParam<Placement> {};

TEST_P(FramingPlacements, ShowsBothFromInsideTheBoundsWhicheverWayItStarted) {
    const Placement c = GetParam();
    const CameraFraming::Problem p = twoWrestlers(c.a, c.b);
    for (float startYaw : {0.0f, 90.0f, 180.0f, 270.0f}) {
        SCOPED_TRACE("starting yaw " + std::to_string(startYaw));
        const CameraFraming::Shot s = CameraFraming::solve(p, startYaw);
        EXPECT_TRUE(s.fits);
        EXPECT_TRUE(within(s.eye, p.boundsMin, p.boundsMax))
            << s.eye.x << " " << s.eye.y << " " << s.eye.z;
        for (const Vec3& q : p.points)
            EXPECT_TRUE(onScreen(s, q, kAspect)) << q.x << " " << q.y << " " << q.z;
        // Looking at the aim point, from at least the distance every point asks for.
        EXPECT_NEAR(glm::length(s.eye - p.aim), s.distanceM, 1e-3f);
        EXPECT_GE(s.distanceM, s.neededM - 1e-4f);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Ring, FramingPlacements,
    ::testing::Values(Placement{"Centre", {-0.6f, 0, 0}, {0.6f, 0, 0}},
                      Placement{"AgainstTheNearRopes", {-0.5f, 0, -2.7f}, {0.5f, 0, -2.7f}},
                      Placement{"InACorner", {-2.7f, 0, -2.7f}, {-1.9f, 0, -2.2f}},
                      Placement{"AlongARope", {2.7f, 0, -2.0f}, {2.7f, 0, 2.0f}},
                      Placement{"AcrossTheRing", {-2.6f, 0, 0.3f}, {2.6f, 0, -0.3f}},
                      Placement{"OneThrownFar", {0.0f, 0, 0.0f}, {2.5f, 0, 2.5f}}),
    [](const auto& placement) { return std::string(placement.param.name); });

// Degrees between a shot's view and the fighters' line, 0 to 90.
float offLineDeg(const CameraFraming::Shot& s, const CameraFraming::Problem& p) {
    return std::abs(std::asin(std::abs(std::sin((s.yawDeg - p.lineYawDeg) * kDegToRad)))) *
           kRadToDeg;
}

struct LineCase {
    const char* name;
    Vec3 a, b;
};

class FramingAcrossTheLine : public ::testing::TestWithParam<LineCase> {};

// Looking along the line puts one wrestler's back over the other: wherever they stand, even
// close together and against the ropes, and from a start straight along their line, the shot
// turns to cross it from inside the bounds.
TEST_P(FramingAcrossTheLine, CrossesTheLineFromInsideTheBounds) {
    const LineCase c = GetParam();
    const CameraFraming::Problem p = twoWrestlers(c.a, c.b);
    for (float startOff : {0.0f, 180.0f, 30.0f, -30.0f}) {
        SCOPED_TRACE("starting " + std::to_string(startOff) + " off the line");
        const CameraFraming::Shot s = CameraFraming::solve(p, p.lineYawDeg + startOff);
        EXPECT_TRUE(s.fits);
        EXPECT_TRUE(within(s.eye, p.boundsMin, p.boundsMax));
        EXPECT_GE(offLineDeg(s, p), 60.0f) << "yaw " << s.yawDeg << " line " << p.lineYawDeg;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Ring, FramingAcrossTheLine,
    ::testing::Values(LineCase{"CloseInTheMiddle", {0.0f, 0, 0.0f}, {0.0f, 0, 0.5f}},
                      LineCase{"AlongTheNearRope", {1.5f, 0, -2.7f}, {0.6f, 0, -2.7f}},
                      LineCase{"OutOfACorner", {2.45f, 0, -2.0f}, {2.7f, 0, -2.7f}},
                      LineCase{"IntoACorner", {-2.2f, 0, 2.2f}, {-2.7f, 0, 2.7f}},
                      LineCase{"AlongTheFarRope", {-1.0f, 0, 2.7f}, {0.0f, 0, 2.7f}}),
    [](const auto& c) { return std::string(c.param.name); });

TEST(Framing, TurnsLittleWhenTheCurrentViewIsGood) {
    const CameraFraming::Problem p = twoWrestlers({-0.6f, 0, 0}, {0.6f, 0, 0});
    // Both views across the line are as good; the one the camera already has wins.
    EXPECT_NEAR(std::cos(CameraFraming::solve(p, 0.0f).yawDeg * kDegToRad), 1.0f, 1e-3f);
    const CameraFraming::Shot back = CameraFraming::solve(p, 180.0f);
    EXPECT_NEAR(std::cos(back.yawDeg * kDegToRad), -1.0f, 1e-3f)
        << back.yawDeg << " " << back.pitchDeg << " " << back.distanceM << " fits " << back.fits;
}

TEST(Framing, KeepsToTheWishedDirectionWhenItFits) {
    CameraFraming::Problem p = twoWrestlers({-0.4f, 0, 0.5f}, {0.4f, 0, 0.5f});
    p.lineWeight = 0.0f;
    p.wishYawDeg = 60.0f;
    p.wishWeight = 1.5f;
    const CameraFraming::Shot s = CameraFraming::solve(p, 0.0f);
    EXPECT_TRUE(s.fits);
    EXPECT_NEAR(s.yawDeg, 60.0f, 7.5f);
}

TEST(Framing, AvoidsAPostBetweenTheLensAndAWrestler) {
    CameraFraming::Problem p = twoWrestlers({-0.5f, 0, 0}, {0.5f, 0, 0});
    p.lineWeight = 0.0f;
    // A tall post straight behind the aim along the current view: every shot from that side
    // looks through it.
    const CameraFraming::Shot blocked = CameraFraming::measure(p, 0.0f, 15.0f);
    p.obstacles.push_back(
        {blocked.eye + Vec3(-0.4f, -3.0f, 0.6f), blocked.eye + Vec3(0.4f, 3.0f, 1.2f)});
    ASSERT_FALSE(CameraFraming::measure(p, 0.0f, 15.0f).clear);
    const CameraFraming::Shot s = CameraFraming::solve(p, 0.0f);
    EXPECT_TRUE(s.clear);
    EXPECT_TRUE(s.fits);
}

TEST(Framing, RoomBehindStopsAtTheNearestWall) {
    const Vec3 lo(-3.0f, 0.0f, -3.0f), hi(3.0f, 3.0f, 3.0f);
    EXPECT_NEAR(CameraFraming::roomBehind({0, 1, 0}, {0, 0, 1}, lo, hi), 3.0f, 1e-4f);
    EXPECT_NEAR(CameraFraming::roomBehind({1, 1, 0}, {-1, 0, 0}, lo, hi), 2.0f, 1e-4f);
    // Looking down, the ceiling comes first: 2 m up over a 45-degree line.
    const Vec3 down = glm::normalize(Vec3(0.0f, -1.0f, 1.0f));
    EXPECT_NEAR(CameraFraming::roomBehind({0, 1, 0}, down, lo, hi), 2.0f * std::sqrt(2.0f), 1e-4f);
    EXPECT_EQ(CameraFraming::roomBehind({5, 1, 0}, {0, 0, 1}, lo, hi), 0.0f) << "aim outside";
}

TEST(Framing, KeepInsideSlidesAlongTheViewLineOrClampsWhenThatCannotHelp) {
    const Vec3 lo(-3.0f, 0.0f, -3.0f), hi(3.0f, 3.0f, 3.0f);
    const Vec3 inside(1.0f, 1.0f, 1.0f);
    EXPECT_EQ(CameraFraming::keepInside(inside, {0, 0, 1}, lo, hi), inside);
    // Behind the south wall looking north: forwards onto the wall, same line.
    const Vec3 slid = CameraFraming::keepInside({0.5f, 1.5f, -5.0f}, {0, 0, 1}, lo, hi);
    EXPECT_NEAR(slid.z, -3.0f, 1e-4f);
    EXPECT_NEAR(slid.x, 0.5f, 1e-4f);
    // Outside and looking away: the view line never enters, so straight in.
    const Vec3 clamped = CameraFraming::keepInside({0.5f, 1.5f, -5.0f}, {0, 0, -1}, lo, hi);
    EXPECT_TRUE(within(clamped, lo, hi));
}
