#pragma once
// Noise of our own in whole numbers only, so the demo map comes out the same
// byte for byte with every compiler and standard library.
#include <cstdint>

namespace hq::demo {

// value / divisor rounded down, also for negative values; divisor above 0.
constexpr int floorDiv(int value, int divisor) {
    const int quotient = value / divisor;
    return quotient * divisor > value ? quotient - 1 : quotient;
}

// A well-mixed 32-bit number for a grid point and a seed.
std::uint32_t hashPoint(int x, int y, std::uint32_t seed);

// A number from 0 to range - 1 for a grid point (0 when range is below 2).
int hashBelow(int x, int y, std::uint32_t seed, int range);

inline constexpr int noiseOne = 4096; // noise values run from 0 to noiseOne - 1

// Smooth value noise: random heights on a square lattice `cell` pixels apart,
// blended with a smoothstep. 0..4095.
int valueNoise(int x, int y, int cell, std::uint32_t seed);

// Octaves of value noise, each half the cell size and half the weight of the
// one before, centred on zero: -2048..2047.
int fractalNoise(int x, int y, int cell, int octaves, std::uint32_t seed);

} // namespace hq::demo
