/*
 * Checks the deterministic maths functions in two ways: dense sweeps against the double-precision
 * standard library, and a table of exact points at domain edges and quadrant borders. Sweep errors
 * are counted in float steps by a helper that orders floats by their bit patterns, with an
 * absolute bound as the fallback near zeros. Rotation helpers are compared with glm, or with their
 * own inverse for Euler angles. The tests share no state, so they can run in any order.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <limits>

#include "platform/core/Math.h"

namespace tb {
namespace {

// Distance between two floats in units in the last place.
long ulpsApart(float a, float b) {
    // Also makes +0 and -0 equal before their differing bit patterns are looked at.
    if (a == b) return 0;
    const auto ordered = [](float f) {
        std::int32_t i;
        std::memcpy(&i, &f, sizeof i);
        // Float bits with the sign set grow as the value falls, so they are mirrored to give one
        // rising integer scale. The bits of -0.0f equal the int32 minimum and map to 0, and the
        // next float below maps to -1, so counting across zero works.
        return i < 0 ? std::numeric_limits<std::int32_t>::min() - i : i;
    };
    return std::labs(static_cast<long>(ordered(a)) - static_cast<long>(ordered(b)));
}

struct Sweep {
    const char* name;
    std::function<float(float)> ours;
    std::function<double(double)> truth;
    float lo, hi;
};

// The game's own functions must stay as close to the true value as a C library is, over the
// ranges the fight feeds them (angles of a few turns, both signs, the edges of asin and acos).
TEST(DeterministicMath, StaysWithinAnUlpOfTheTrueValue) {
    // The ranges stay inside what a float can hold: tan stops at 1.5, short of pi/2, and exp at
    // 80, below the overflow near 88.7. For pow the reference widens 0.3f rather than using 0.3,
    // so both sides start from the same base.
    const Sweep sweeps[] = {
        {"sin", dmath::sin, [](double x) { return std::sin(x); }, -40.0f, 40.0f},
        {"cos", dmath::cos, [](double x) { return std::cos(x); }, -40.0f, 40.0f},
        {"tan", dmath::tan, [](double x) { return std::tan(x); }, -1.5f, 1.5f},
        {"asin", dmath::asin, [](double x) { return std::asin(x); }, -1.0f, 1.0f},
        {"acos", dmath::acos, [](double x) { return std::acos(x); }, -1.0f, 1.0f},
        {"exp", dmath::exp, [](double x) { return std::exp(x); }, -80.0f, 80.0f},
        {"log", dmath::log, [](double x) { return std::log(x); }, 1e-6f, 1e6f},
        {"atan2(x,1)", [](float x) { return dmath::atan2(x, 1.0f); },
         [](double x) { return std::atan2(x, 1.0); }, -100.0f, 100.0f},
        {"atan2(1,x)", [](float x) { return dmath::atan2(1.0f, x); },
         [](double x) { return std::atan2(1.0, x); }, -100.0f, 100.0f},
        {"atan2(-1,x)", [](float x) { return dmath::atan2(-1.0f, x); },
         [](double x) { return std::atan2(-1.0, x); }, -100.0f, 100.0f},
        {"pow(0.3,x)", [](float x) { return dmath::pow(0.3f, x); },
         [](double x) { return std::pow(static_cast<double>(0.3f), x); }, 0.0f, 0.1f},
    };
    // Both ends of a range are sampled, since i runs from 0 to kSteps inclusive. The odd count
    // puts no sample at the middle of a symmetric range, so zero itself is left to the edge table.
    constexpr int kSteps = 20011;
    for (const Sweep& s : sweeps) {
        for (int i = 0; i <= kSteps; ++i) {
            const float x = s.lo + (s.hi - s.lo) * static_cast<float>(i) / kSteps;
            const float truth = static_cast<float>(s.truth(x));
            // Near a zero of the function an ulp is tiny: an absolute bound says more there.
            if (ulpsApart(s.ours(x), truth) > 1) {
                // An assertion rather than an expectation: the first bad sample ends the test
                // instead of printing thousands of failures.
                ASSERT_NEAR(s.ours(x), truth, 1e-7f) << s.name << "(" << x << ")";
            }
        }
    }
}

TEST(DeterministicMath, EdgesAndQuadrants) {
    struct Case {
        const char* name;
        float got, want;
    };
    const float inf = std::numeric_limits<float>::infinity();
    const Case cases[] = {
        {"sin 0", dmath::sin(0.0f), 0.0f},
        {"cos 0", dmath::cos(0.0f), 1.0f},
        {"sin pi/2", dmath::sin(kPi / 2), 1.0f},
        {"cos pi", dmath::cos(kPi), -1.0f},
        {"asin 1", dmath::asin(1.0f), kPi / 2},
        {"asin -1", dmath::asin(-1.0f), -kPi / 2},
        {"acos 1", dmath::acos(1.0f), 0.0f},
        {"acos -1", dmath::acos(-1.0f), kPi},
        {"atan2 +y axis", dmath::atan2(1.0f, 0.0f), kPi / 2},
        {"atan2 -y axis", dmath::atan2(-1.0f, 0.0f), -kPi / 2},
        {"atan2 -x axis", dmath::atan2(0.0f, -1.0f), kPi},
        {"atan2 third quadrant", dmath::atan2(-1.0f, -1.0f), -3 * kPi / 4},
        {"atan2 origin", dmath::atan2(0.0f, 0.0f), 0.0f},
        {"exp 0", dmath::exp(0.0f), 1.0f},
        {"exp overflow", dmath::exp(200.0f), inf},
        {"exp underflow", dmath::exp(-200.0f), 0.0f},
        {"log 1", dmath::log(1.0f), 0.0f},
        {"log 0", dmath::log(0.0f), -inf},
        {"pow x^0", dmath::pow(0.0f, 0.0f), 1.0f},
        {"pow 0^2", dmath::pow(0.0f, 2.0f), 0.0f},
        {"pow (-2)^3", dmath::pow(-2.0f, 3.0f), -8.0f},
        {"pow 2^10", dmath::pow(2.0f, 10.0f), 1024.0f},
    };
    for (const Case& c : cases) {
        // Infinity minus infinity is NaN, so a tolerance means nothing for infinite results and
        // they are compared exactly.
        if (std::isinf(c.want))
            EXPECT_EQ(c.got, c.want) << c.name;
        else
            EXPECT_NEAR(c.got, c.want, 1e-6f) << c.name;
    }
    EXPECT_TRUE(std::isnan(dmath::asin(1.5f)));
    EXPECT_TRUE(std::isnan(dmath::log(-1.0f)));
    EXPECT_TRUE(std::isnan(dmath::pow(-2.0f, 0.5f)));
    EXPECT_TRUE(std::isnan(dmath::sin(inf)));
}

TEST(DeterministicMath, RotationsMatchGlm) {
    const Vec3 axis = glm::normalize(Vec3(0.3f, 1.0f, -0.2f));
    for (float deg = -720.0f; deg <= 720.0f; deg += 7.5f) {
        const Quat ours = angleAxis(deg * kDegToRad, axis);
        const Quat theirs = glm::angleAxis(deg * kDegToRad, axis);
        // A quaternion and its negative are the same rotation, so the sign of the dot product is
        // dropped. For unit quaternions a magnitude of 1 means equal rotations.
        EXPECT_NEAR(std::fabs(glm::dot(ours, theirs)), 1.0f, 1e-6f) << deg;
    }
    const Quat a = quatFromEulerDeg({10, 20, 30}), b = quatFromEulerDeg({-40, 170, 5});
    for (float t : {0.0f, 0.1f, 0.5f, 0.9f, 1.0f}) {
        const Quat ours = slerp(a, b, t), theirs = glm::slerp(a, b, t);
        // Compared component by component, so the sign chosen for the shorter arc must match glm's
        // too.
        for (int i = 0; i < 4; ++i) EXPECT_NEAR(ours[i], theirs[i], 1e-5f) << t;
    }
    // Nearly equal rotations take the straight path instead of dividing by sin(0).
    const Quat near = slerp(a, a, 0.5f);
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(near[i], a[i], 1e-6f);
    // The yaw of 250 lies past 180 on purpose: it must come back as 250, not as the equivalent
    // -110.
    const Vec3 back = eulerDegFromQuat(quatFromEulerDeg({12.0f, 250.0f, 33.0f}));
    EXPECT_NEAR(back.x, 12.0f, 1e-3f);
    EXPECT_NEAR(back.y, 250.0f, 1e-3f);
    EXPECT_NEAR(back.z, 33.0f, 1e-3f);
}

}  // namespace
}  // namespace tb
