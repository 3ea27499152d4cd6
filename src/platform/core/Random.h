#pragma once
// Seeded random numbers with our own distributions, so a seed gives the same draws on every
// compiler and on the web.
#include <cstdint>

namespace tb {

class Random {
public:
    explicit Random(std::uint64_t seed = 1) { reseed(seed); }
    void reseed(std::uint64_t seed);
    std::uint64_t next();
    // Uniform over [lo, hi], both ends included; hi < lo is treated as lo.
    int rangeInclusive(int lo, int hi);
    // Uniform over [lo, hi).
    float range(float lo, float hi);
    float value01();

private:
    std::uint64_t s_[4];
};

}  // namespace tb
