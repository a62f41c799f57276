#include "demo/terrain_fields.h"

#include "demo/value_noise.h"

#include <algorithm>

namespace hq::demo {

int landLevel(const TerrainFields& fields, int x, int y) {
    const int fromWestSea = x - fields.westCoast;
    // The south coast climbs towards the east and leaves the picture at about
    // x = 1100, so only the south-west has sea along the bottom.
    const int fromSouthSea = fields.southCoast + x * 3 / 10 - y;
    const int wobble = fractalNoise(x, y, 640, 6, fields.coastSeed) * 260 / 2048;
    return std::min(fromWestSea, fromSouthSea) + wobble;
}

int relief(const TerrainFields& fields, int x, int y) {
    const int towardsNorthEast = (x - y) * 700 / 1920;
    return std::clamp(2048 + fractalNoise(x, y, 520, 4, fields.reliefSeed) * 3 / 2 +
                          towardsNorthEast,
                      0, noiseOne - 1);
}

int vegetation(const TerrainFields& fields, int x, int y) {
    return fractalNoise(x, y, 360, 4, fields.vegetationSeed);
}

int rockiness(const TerrainFields& fields, int x, int y) {
    return fractalNoise(x, y, 240, 3, fields.rockinessSeed);
}

int wetness(const TerrainFields& fields, int x, int y) {
    return fractalNoise(x, y, 300, 3, fields.wetnessSeed);
}

} // namespace hq::demo
