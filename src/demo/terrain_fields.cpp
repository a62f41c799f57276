#include "demo/terrain_fields.h"

#include "demo/value_noise.h"

#include <algorithm>

namespace hq::demo {

namespace {

constexpr std::uint32_t coastSeed = 11;
constexpr std::uint32_t reliefSeed = 23;
constexpr std::uint32_t vegetationSeed = 37;
constexpr std::uint32_t wetnessSeed = 41;
constexpr std::uint32_t rockinessSeed = 43;

} // namespace

int landLevel(int x, int y) {
    const int fromWestSea = x - 330;
    // The south coast climbs towards the east and leaves the picture at about
    // x = 1100, so only the south-west has sea along the bottom.
    const int fromSouthSea = 1560 + x * 3 / 10 - y;
    const int wobble = fractalNoise(x, y, 640, 6, coastSeed) * 260 / 2048;
    return std::min(fromWestSea, fromSouthSea) + wobble;
}

int relief(int x, int y) {
    const int towardsNorthEast = (x - y) * 700 / 1920;
    return std::clamp(2048 + fractalNoise(x, y, 520, 4, reliefSeed) * 3 / 2 + towardsNorthEast, 0,
                      noiseOne - 1);
}

int vegetation(int x, int y) {
    return fractalNoise(x, y, 360, 4, vegetationSeed);
}

int rockiness(int x, int y) {
    return fractalNoise(x, y, 240, 3, rockinessSeed);
}

int wetness(int x, int y) {
    return fractalNoise(x, y, 300, 3, wetnessSeed);
}

} // namespace hq::demo
