/*
 * Expands one seed into four words of state and derives all draws from next(), so the sequence of
 * calls decides the values.
 */
#include "platform/core/Random.h"

namespace tb {
namespace {
std::uint64_t splitmix(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}
std::uint64_t rotl(std::uint64_t x, int k) {
    return (x << k) | (x >> (64 - k));
}
}  // namespace

void Random::reseed(std::uint64_t seed) {
    // splitmix advances seed through its reference, so each word comes from a different counter
    // value.
    for (auto& s : s_) s = splitmix(seed);
}

// xoshiro256**
std::uint64_t Random::next() {
    const std::uint64_t result = rotl(s_[1] * 5, 7) * 9;
    const std::uint64_t t = s_[1] << 17;
    s_[2] ^= s_[0];
    s_[3] ^= s_[1];
    s_[1] ^= s_[2];
    s_[0] ^= s_[3];
    s_[2] ^= t;
    s_[3] = rotl(s_[3], 45);
    return result;
}

int Random::rangeInclusive(int lo, int hi) {
    if (hi <= lo) return lo;
    // Widened first, because the full int range holds 2^32 values.
    const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(hi) - lo) + 1;
    // Rejection keeps every value equally likely.
    const std::uint64_t limit = UINT64_MAX - UINT64_MAX % span;
    std::uint64_t r;
    do r = next();
    while (r >= limit);
    return static_cast<int>(static_cast<std::int64_t>(lo) + static_cast<std::int64_t>(r % span));
}

float Random::value01() {
    // Keeps the top 24 bits, which a float holds exactly; the largest result is 1 - 2^-24.
    return static_cast<float>(next() >> 40) / static_cast<float>(1ull << 24);
}

float Random::range(float lo, float hi) {
    return lo + (hi - lo) * value01();
}

}  // namespace tb
