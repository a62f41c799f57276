// The first pass: sea by depth, beach, and each hex's ground.
#include "demo/painting.h"
#include "demo/terrain_fields.h"
#include "demo/value_noise.h"

#include <algorithm>

namespace hq::demo {

namespace {

constexpr std::uint32_t groundSeed = 131;
constexpr std::uint32_t waterSeed = 137;
constexpr std::uint32_t beachSeed = 139;
constexpr int depthPerShade = 18; // pixels of distance from the shore per shade of blue
constexpr int surfDepth = 2;

// Water, cities, the port and the river draw on a meadow where their own
// drawing leaves land showing.
const PaletteIndices& groundOf(std::int16_t type) {
    switch (type) {
    case terrain::ocean:
    case terrain::river:
    case terrain::stream:
    case terrain::city:
    case terrain::port:
        return terrainStyle(terrain::clear).ground;
    default:
        return terrainStyle(type).ground;
    }
}

std::uint8_t seaColour(int depth, int x, int y) {
    const TerrainStyle& sea = terrainStyle(terrain::ocean);
    if (depth < surfDepth) return sea.detail.front();
    const int ripple = (valueNoise(x, y, 14, waterSeed) - noiseOne / 2) * 10 / noiseOne;
    const int count = static_cast<int>(sea.ground.size());
    const int shade = std::clamp((depth + ripple) / depthPerShade, 0, count - 1);
    return sea.ground[static_cast<std::size_t>(shade)];
}

} // namespace

void paintGround(Painter& painter) {
    const PaletteIndices& sand = terrainStyle(terrain::clear).detail;
    for (int y = 0; y < fullPictureSide; ++y) {
        for (int x = 0; x < fullPictureSide; ++x) {
            const int level = painter.level(x, y);
            if (level < 0)
                painter.put(x, y, seaColour(-1 - level, x, y));
            else if (level < beachLevel)
                painter.put(x, y,
                            sand[static_cast<std::size_t>(hashBelow(x, y, beachSeed, 3) / 2)]);
            else
                painter.put(x, y, textured(groundOf(painter.ownerTerrain(x, y)), x, y, groundSeed));
        }
    }
}

} // namespace hq::demo
