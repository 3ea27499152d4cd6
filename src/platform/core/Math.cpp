/*
 * Computes trigonometry, exponentials and logarithms in double from basic arithmetic, and builds
 * the rotation helpers on top of them. The dmath functions widen their argument, call a kernel
 * from the unnamed namespace and narrow the result to float; input outside a function's domain
 * gives NaN. The kernels shrink the argument to a short interval, sum a fixed polynomial there and
 * undo the shrinking. Nothing here keeps state, so results depend on the arguments alone.
 */
#include "platform/core/Math.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace tb {

namespace {

// Worked in double and rounded once to float, so every result is within an ulp of the true
// value. Range reductions split their constants in two (a short head whose products are exact,
// and the remainder) so the reduced argument keeps its low bits.
constexpr double kPiD = 3.14159265358979323846;
constexpr double kHalfPiD = 1.57079632679489661923;
constexpr double kTwoOverPiD = 0.63661977236758134308;
constexpr double kHalfPiHi = 1.57079632673412561417;  // 33 bits: k * head is exact
constexpr double kHalfPiLo = 6.07710050650619224932e-11;
constexpr double kLn2D = 0.69314718055994530942;
constexpr double kLn2Hi = 6.93147180369123816490e-01;  // 32 bits
constexpr double kLn2Lo = 1.90821492927058770002e-10;
constexpr double kLog2eD = 1.44269504088896340736;
constexpr double kSqrtHalfD = 0.70710678118654752440;
constexpr double kTwoPiD = 6.28318530717958647692;

// sin and cos of r in [-pi/4, pi/4]: Taylor series, last term far below a float's ulp.
double sinKernel(double r) {
    const double r2 = r * r;
    double p = 1.0 / 355687428096000.0;  // 1/17!
    p = p * r2 - 1.0 / 1307674368000.0;  // 1/15!
    p = p * r2 + 1.0 / 6227020800.0;
    p = p * r2 - 1.0 / 39916800.0;
    p = p * r2 + 1.0 / 362880.0;
    p = p * r2 - 1.0 / 5040.0;
    p = p * r2 + 1.0 / 120.0;
    p = p * r2 - 1.0 / 6.0;
    // The leading r is added last, so a small angle keeps its full precision.
    return r + r * r2 * p;
}

double cosKernel(double r) {
    const double r2 = r * r;
    double p = 1.0 / 6402373705728000.0;  // 1/18!
    p = p * r2 - 1.0 / 20922789888000.0;
    p = p * r2 + 1.0 / 87178291200.0;
    p = p * r2 - 1.0 / 479001600.0;
    p = p * r2 + 1.0 / 3628800.0;
    p = p * r2 - 1.0 / 40320.0;
    p = p * r2 + 1.0 / 720.0;
    p = p * r2 - 1.0 / 24.0;
    p = p * r2 + 0.5;
    return 1.0 - r2 * p;
}

// Quarter turns in x and the remainder in [-pi/4, pi/4].
double reduceQuarter(double x, int& quadrant) {
    // Below this bound k stays under 2^20, and 20 bits times the 33-bit head still fit a double's
    // 53. Larger arguments lose their whole turns first.
    if (std::fabs(x) > 1e6) x = std::fmod(x, kTwoPiD);  // fmod is exact everywhere
    // Rounds to the nearest quarter turn. For x = 3, 1.91 + 0.5 floors to k = 2, which leaves r =
    // 3 - 3.14159 = -0.14159; sinD then returns -sinKernel(r) = 0.14112.
    const double k = std::floor(x * kTwoOverPiD + 0.5);
    // The mask also serves negative k: -1 & 3 is 3, since a quarter turn back equals three
    // forward.
    quadrant = static_cast<int>(k) & 3;
    return (x - k * kHalfPiHi) - k * kHalfPiLo;
}

double sinD(double x) {
    int q = 0;
    const double r = reduceQuarter(x, q);
    // Uses sin(r + q * pi/2): each quarter turn swaps sine and cosine, and the sign flips for the
    // second half turn.
    switch (q) {
        case 0:
            return sinKernel(r);
        case 1:
            return cosKernel(r);
        case 2:
            return -sinKernel(r);
        default:
            return -cosKernel(r);
    }
}

double cosD(double x) {
    int q = 0;
    const double r = reduceQuarter(x, q);
    switch (q) {
        case 0:
            return cosKernel(r);
        case 1:
            return -sinKernel(r);
        case 2:
            return -cosKernel(r);
        default:
            return sinKernel(r);
    }
}

double atanD(double x) {
    if (std::isnan(x)) return x;
    const bool negative = x < 0.0;
    x = std::fabs(x);
    const bool inverted = x > 1.0;
    // Uses atan(x) = pi/2 - atan(1/x). An infinite x becomes 0 here and so ends as exactly
    // kHalfPiD.
    if (inverted) x = 1.0 / x;
    // Three half-angle steps bring |x| under tan(pi/32), where the series is short.
    for (int i = 0; i < 3; ++i) x = x / (1.0 + std::sqrt(1.0 + x * x));
    const double x2 = x * x;
    double p = 1.0 / 17.0;
    // Negating p at each step produces the alternating signs of the series 1/3 - x2/5 + x2^2/7 and
    // so on.
    p = -p * x2 + 1.0 / 15.0;
    p = -p * x2 + 1.0 / 13.0;
    p = -p * x2 + 1.0 / 11.0;
    p = -p * x2 + 1.0 / 9.0;
    p = -p * x2 + 1.0 / 7.0;
    p = -p * x2 + 1.0 / 5.0;
    p = -p * x2 + 1.0 / 3.0;
    // The factor 8 undoes the three halvings. For x = 1 the steps give 0.41421, 0.19891 and
    // 0.09849, whose arctangent 0.0981748 times 8 is pi/4.
    double r = 8.0 * (x - x * x2 * p);
    if (inverted) r = kHalfPiD - r;
    return negative ? -r : r;
}

double expD(double x) {
    if (std::isnan(x)) return x;
    // Both cut-offs lie far outside the range where a float result is finite and nonzero. They
    // also stop infinities before k is cast to int.
    if (x > 709.0) return HUGE_VAL;
    if (x < -745.0) return 0.0;
    // Splits x into k * ln 2 + r with |r| at most about 0.347. For x = 1, k = 1 and r = 0.30685;
    // the series gives 1.35914, and doubling it gives 2.71828.
    const double k = std::floor(x * kLog2eD + 0.5);
    const double r = (x - k * kLn2Hi) - k * kLn2Lo;
    double p = 1.0 / 87178291200.0;  // 1/14!
    // Runs from 13! down to 0!, so the order matters and the last two ones are 1! and 0!.
    const double factorials[] = {6227020800.0, 479001600.0, 39916800.0, 3628800.0, 362880.0,
                                 40320.0,      5040.0,      720.0,      120.0,     24.0,
                                 6.0,          2.0,         1.0,        1.0};
    for (double f : factorials) p = p * r + 1.0 / f;
    return std::ldexp(p, static_cast<int>(k));  // scaling by a power of two is exact
}

double logD(double x) {
    if (std::isnan(x) || x < 0.0) return std::numeric_limits<double>::quiet_NaN();
    if (x == 0.0) return -HUGE_VAL;
    if (std::isinf(x)) return x;
    int e = 0;
    double m = std::frexp(x, &e);  // exact: x = m * 2^e, m in [0.5, 1)
    // Moves m into [sqrt(1/2), sqrt(2)), centred on 1, so that s stays small. For x = 8, frexp
    // gives 0.5 and 4, which become 1 and 3; s is then 0 and the result 3 ln 2.
    if (m < kSqrtHalfD) {
        m *= 2.0;
        --e;
    }
    // log m = 2 atanh(s), |s| < 0.172.
    const double s = (m - 1.0) / (m + 1.0), s2 = s * s;
    double p = 1.0 / 21.0;
    for (double d : {19.0, 17.0, 15.0, 13.0, 11.0, 9.0, 7.0, 5.0, 3.0, 1.0}) p = p * s2 + 1.0 / d;
    return 2.0 * s * p + e * kLn2D;
}

}  // namespace

namespace dmath {

float sin(float rad) {
    if (!std::isfinite(rad)) return std::numeric_limits<float>::quiet_NaN();
    return static_cast<float>(sinD(rad));
}
float cos(float rad) {
    if (!std::isfinite(rad)) return std::numeric_limits<float>::quiet_NaN();
    return static_cast<float>(cosD(rad));
}
float tan(float rad) {
    if (!std::isfinite(rad)) return std::numeric_limits<float>::quiet_NaN();
    return static_cast<float>(sinD(rad) / cosD(rad));
}
float asin(float x) {
    // Written as a negated comparison so that NaN is refused too.
    if (!(std::fabs(x) <= 1.0f)) return std::numeric_limits<float>::quiet_NaN();
    const double d = x;
    const double c = std::sqrt((1.0 - d) * (1.0 + d));
    // asin(x) is atan(x / sqrt(1 - x^2)). For 0.5 that is atan(0.57735), or 30 degrees; at either
    // end the root is zero, so the quarter turn is returned directly.
    return static_cast<float>(c == 0.0 ? (d > 0 ? kHalfPiD : -kHalfPiD) : atanD(d / c));
}
float acos(float x) {
    if (!(std::fabs(x) <= 1.0f)) return std::numeric_limits<float>::quiet_NaN();
    const double d = x;
    // The half-angle form keeps its precision near 1, where acos is small.
    if (d == -1.0) return static_cast<float>(kPiD);
    // For x = 0.5 the root is 0.57735, whose arctangent is 30 degrees, and twice that is 60.
    return static_cast<float>(2.0 * atanD(std::sqrt((1.0 - d) / (1.0 + d))));
}
float atan2(float y, float x) {
    if (std::isnan(x) || std::isnan(y)) return std::numeric_limits<float>::quiet_NaN();
    const double dy = y, dx = x;
    if (dx == 0.0) {
        // Signed zeros count: x = -0 gives pi with the sign of y, while x = +0 returns y itself,
        // sign included.
        if (dy == 0.0) return std::signbit(x) ? (std::signbit(y) ? -kPi : kPi) : y;
        return static_cast<float>(dy > 0.0 ? kHalfPiD : -kHalfPiD);
    }
    double a = atanD(dy / dx);
    // The quotient cannot tell opposite quadrants apart. For y = 1, x = -1 it gives -pi/4, and
    // adding pi gives 3pi/4. Testing the sign bit sends y = -0 to -pi.
    if (dx < 0.0) a += std::signbit(y) ? -kPiD : kPiD;
    return static_cast<float>(a);
}
float exp(float x) {
    return static_cast<float>(expD(x));
}
float log(float x) {
    return static_cast<float>(logD(x));
}
float pow(float base, float exponent) {
    // Must precede the NaN test: a zero exponent or a base of 1 gives 1 even when the other
    // argument is NaN.
    if (exponent == 0.0f || base == 1.0f) return 1.0f;
    if (std::isnan(base) || std::isnan(exponent)) return std::numeric_limits<float>::quiet_NaN();
    const double b = base, e = exponent;
    if (b == 0.0) return e > 0.0 ? 0.0f : HUGE_VALF;
    if (b < 0.0) {
        // Only whole powers of a negative base are real.
        if (std::floor(e) != e) return std::numeric_limits<float>::quiet_NaN();
        const double m = expD(e * logD(-b));
        // The power is taken of -b, and an odd exponent restores the sign: (-2)^3 computes 8 and
        // returns -8.
        const bool odd = std::fmod(std::fabs(e), 2.0) == 1.0;
        return static_cast<float>(odd ? -m : m);
    }
    return static_cast<float>(expD(e * logD(b)));
}

}  // namespace dmath

Quat angleAxis(float rad, const Vec3& unitAxis) {
    // A quaternion holds half the angle, so a 90 degree turn has w = cos 45 = 0.7071. The result
    // has unit length only if the axis has.
    const float half = rad * 0.5f;
    return Quat(dmath::cos(half), unitAxis * dmath::sin(half));
}

Quat slerp(const Quat& a, const Quat& b, float t) {
    // The same steps as glm's slerp, with the trigonometry above.
    Quat z = b;
    float cosTheta = glm::dot(a, b);
    if (cosTheta < 0.0f) {
        // z and -z are the same rotation; the negated one lies on the shorter arc from a.
        z = -b;
        cosTheta = -cosTheta;
    }
    // Nearly equal rotations make sin(angle) vanish, so this branch blends linearly and avoids the
    // division below.
    if (cosTheta > 1.0f - std::numeric_limits<float>::epsilon())
        return Quat(lerp(a.w, z.w, t), lerp(a.x, z.x, t), lerp(a.y, z.y, t), lerp(a.z, z.z, t));
    const float angle = dmath::acos(cosTheta);
    return (dmath::sin((1.0f - t) * angle) * a + dmath::sin(t * angle) * z) / dmath::sin(angle);
}

Quat quatFromEulerDeg(const Vec3& deg) {
    const Quat qx = angleAxis(deg.x * kDegToRad, Vec3(1, 0, 0));
    const Quat qy = angleAxis(deg.y * kDegToRad, Vec3(0, 1, 0));
    const Quat qz = angleAxis(deg.z * kDegToRad, Vec3(0, 0, 1));
    // eulerDegFromQuat inverts exactly this product, so the order must change in both or in
    // neither.
    return glm::normalize(qy * qx * qz);
}

Vec3 eulerDegFromQuat(const Quat& qIn) {
    const Quat q = glm::normalize(qIn);
    // Inverse of Y * X * Z: pitch from the rotated forward's Y, yaw and roll from the rest.
    const Mat4 m = glm::mat4_cast(q);
    // Rounding can push the element slightly past 1, for which asin would return NaN.
    const float sx = std::clamp(-m[2][1], -1.0f, 1.0f);
    float x = dmath::asin(sx);
    float y, z;
    // Within about 0.8 degrees of straight up or down, yaw and roll turn about nearly the same
    // axis. The other branch therefore sets roll to zero and puts the whole turn into yaw.
    if (std::abs(sx) < 0.9999f) {
        y = dmath::atan2(m[2][0], m[2][2]);
        z = dmath::atan2(m[0][1], m[1][1]);
    } else {
        y = dmath::atan2(-m[0][2], m[0][0]);
        z = 0.0f;
    }
    auto wrap = [](float d) {
        // fmod keeps the sign of its argument, so -30 stays -30 and the next line makes it 330.
        d = std::fmod(d, 360.0f);
        return d < 0 ? d + 360.0f : d;
    };
    return Vec3(wrap(x * kRadToDeg), wrap(y * kRadToDeg), wrap(z * kRadToDeg));
}

Quat lookRotation(const Vec3& dirIn, const Vec3& up) {
    const float len = glm::length(dirIn);
    // A direction this short cannot be normalised reliably, so it yields no rotation.
    if (len < 1e-6f) return identityQuat();
    const Vec3 f = dirIn / len;
    Vec3 r = glm::cross(up, f);
    // With dir parallel to up the cross product vanishes; X is perpendicular to the default up and
    // takes its place.
    if (glm::length(r) < 1e-6f) r = Vec3(1, 0, 0);
    r = glm::normalize(r);
    const Vec3 u = glm::cross(f, r);
    // The columns are the images of X, Y and Z, so +Z lands on f. Taking u as f cross r keeps the
    // basis right-handed, as quat_cast needs.
    glm::mat3 m(r, u, f);
    return glm::normalize(glm::quat_cast(m));
}

float distance(const Vec3& a, const Vec3& b) {
    return glm::length(a - b);
}
float clamp01(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}
float lerp(float a, float b, float t) {
    // t is not clamped, so values outside [0, 1] extrapolate.
    return a + (b - a) * t;
}
float moveTowards(float current, float target, float maxDelta) {
    // Returning the target itself prevents overshoot and lets callers arrive at an exact value.
    if (std::abs(target - current) <= maxDelta) return target;
    return current + (target > current ? maxDelta : -maxDelta);
}

}  // namespace tb
