/*
 * Implements integer-only hashing and value noise. hashPoint mixes a grid point with a seed, and
 * hashBelow reduces that to a range. valueNoise blends four hashed lattice heights with a
 * fixed-point smoothstep, and fractalNoise averages octaves of it. Intermediate products use
 * 64-bit integers so the larger products stay exact.
 */
#include "demo/value_noise.h"

namespace hq::demo {

namespace {

// 3t^2 - 2t^3 in fixed point: t and the result run from 0 to noiseOne.
constexpr std::int64_t smoothstep(std::int64_t t) {
    // With t = 2048 the result is 2048² * 8192 / 4096² = 2048. The product reaches about 4096³,
    // which is why it is computed in 64 bits.
    return t * t * (3 * noiseOne - 2 * t) / (std::int64_t{noiseOne} * noiseOne);
}

int latticeHeight(int x, int y, std::uint32_t seed) {
    // The top 12 bits of the hash give a height of 0..noiseOne - 1.
    return static_cast<int>(hashPoint(x, y, seed) >> 20);
}

} // namespace

std::uint32_t hashPoint(int x, int y, std::uint32_t seed) {
    std::uint32_t h = seed * 0x9E3779B1u;
    h ^= static_cast<std::uint32_t>(x) * 0x85EBCA77u;
    h = (h << 13) | (h >> 19);
    h ^= static_cast<std::uint32_t>(y) * 0xC2B2AE3Du;
    // The finaliser of a well-known 32-bit hash: every input bit reaches every
    // output bit.
    h ^= h >> 16;
    h *= 0x7FEB352Du;
    h ^= h >> 15;
    h *= 0x846CA68Bu;
    h ^= h >> 16;
    return h;
}

int hashBelow(int x, int y, std::uint32_t seed, int range) {
    // Also avoids a modulo by zero or a negative range.
    if (range <= 1) return 0;
    return static_cast<int>(hashPoint(x, y, seed) % static_cast<std::uint32_t>(range));
}

int valueNoise(int x, int y, int cell, std::uint32_t seed) {
    // floorDiv sends negative coordinates to the cell on their left. x = -1 with cell 24 gives
    // cellX -1 and offset 23.
    const int cellX = floorDiv(x, cell);
    const int cellY = floorDiv(y, cell);
    // Converts the offset within the cell to 0..noiseOne. Offset 12 of 24 gives 2048, which
    // smoothstep keeps at 2048.
    const std::int64_t sx = smoothstep(std::int64_t{x - cellX * cell} * noiseOne / cell);
    const std::int64_t sy = smoothstep(std::int64_t{y - cellY * cell} * noiseOne / cell);
    const std::int64_t h00 = latticeHeight(cellX, cellY, seed);
    const std::int64_t h10 = latticeHeight(cellX + 1, cellY, seed);
    const std::int64_t h01 = latticeHeight(cellX, cellY + 1, seed);
    const std::int64_t h11 = latticeHeight(cellX + 1, cellY + 1, seed);
    // Blends along x on both lattice rows, then along y. At offset zero the result is exactly h00.
    const std::int64_t top = h00 + (h10 - h00) * sx / noiseOne;
    const std::int64_t bottom = h01 + (h11 - h01) * sx / noiseOne;
    return static_cast<int>(top + (bottom - top) * sy / noiseOne);
}

int fractalNoise(int x, int y, int cell, int octaves, std::uint32_t seed) {
    std::int64_t total = 0;
    std::int64_t weights = 0;
    int weight = 1 << 10;
    // Stops early once the cell would drop below 2 or the weight has halved to zero. Cell 520 with
    // 4 octaves uses cells 520, 260, 130 and 65 with weights 1024, 512, 256 and 128.
    for (int octave = 0; octave < octaves && cell >= 2 && weight > 0; ++octave) {
        // Each octave gets its own seed so octaves do not repeat the same lattice.
        total += std::int64_t{valueNoise(x, y, cell, seed + 977u * octave) - noiseOne / 2} * weight;
        weights += weight;
        cell /= 2;
        weight /= 2;
    }
    // Dividing by the summed weights keeps the result in -2048..2047. With no octaves the result
    // is 0.
    return weights == 0 ? 0 : static_cast<int>(total / weights);
}

} // namespace hq::demo
