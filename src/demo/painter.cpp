/*
 * Builds the per-pixel lookup tables that the demo picture passes read, and supplies their shared
 * fixed-point geometry and shading helpers. The Painter constructor visits every pixel of the
 * fullPictureSide square once. It shifts each pixel by two noise-driven offsets before asking
 * nearestOverlayHex for its hex, and stores that hex's terrain and the pixel's clamped landLevel.
 * The river table starts with default entries for paintRiver to fill. Segment distances are
 * measured in sixteenths of a pixel, the units finePoint converts to.
 */
#include "demo/painting.h"
#include "demo/terrain_fields.h"
#include "demo/value_noise.h"

#include <algorithm>
#include <limits>

namespace hq::demo {

namespace {

constexpr std::uint32_t warpSeedX = 101;
constexpr std::uint32_t warpSeedY = 103;
constexpr int warpCell = 24;
constexpr int warpPixels = 8;

int warp(int x, int y, std::uint32_t seed) {
    // valueNoise gives 0..4095, so the centred value is -2048..2047 and the result is -8..7
    // pixels, since integer division truncates toward zero.
    return (valueNoise(x, y, warpCell, seed) - noiseOne / 2) * warpPixels / (noiseOne / 2);
}

} // namespace

FinePoint finePoint(PixelPoint point) {
    return {std::int64_t{point.x} * subpixel, std::int64_t{point.y} * subpixel};
}

std::int64_t squaredDistanceToSegment(int x, int y, FinePoint a, FinePoint b) {
    const std::int64_t px = std::int64_t{x} * subpixel - a.x;
    const std::int64_t py = std::int64_t{y} * subpixel - a.y;
    const std::int64_t dx = b.x - a.x;
    const std::int64_t dy = b.y - a.y;
    const std::int64_t length = dx * dx + dy * dy;
    const std::int64_t along = px * dx + py * dy;
    // A zero-length segment, or a pixel whose projection falls before a, measures to a itself.
    if (length == 0 || along <= 0) return px * px + py * py;
    // The projection lies past b, so the nearest point is b.
    if (along >= length) {
        const std::int64_t qx = px - dx;
        const std::int64_t qy = py - dy;
        return qx * qx + qy * qy;
    }
    // |p|^2 - (p.d)^2 / |d|^2, the squared distance to the line. Callers pass
    // pixels near short segments, far from overflowing.
    return px * px + py * py - along * along / length;
}

Painter::Painter(const DemoScenario& scenario, Canvas& canvas)
    : scenario_(scenario), canvas_(canvas) {
    const std::size_t pixels = static_cast<std::size_t>(fullPictureSide) * fullPictureSide;
    ownerTerrains_.resize(pixels);
    levels_.resize(pixels);
    river_.resize(pixels);
    for (int y = 0; y < fullPictureSide; ++y) {
        for (int x = 0; x < fullPictureSide; ++x) {
            const HexPosition hex =
                nearestOverlayHex(x + warp(x, y, warpSeedX), y + warp(x, y, warpSeedY));
            ownerTerrains_[at(x, y)] = scenario.document.hex(hex.column, hex.row).terrain;
            // Clamping first keeps the value inside the int16 range before it is narrowed.
            levels_[at(x, y)] = static_cast<std::int16_t>(
                std::clamp(landLevel(scenario.recipe.fields, x, y), -30000, 30000));
        }
    }
}

std::uint8_t textured(const PaletteIndices& shades, int x, int y, std::uint32_t seed) {
    if (shades.empty()) return 0;
    const int patches = valueNoise(x, y, 56, seed) * 3 + valueNoise(x, y, 11, seed + 1);
    const int grain = hashBelow(x, y, seed + 2, 5) - 2; // -2..2 in 1/8 of a shade step
    const int count = static_cast<int>(shades.size());
    // patches runs 0..about 4 noiseOne, so patches*count/4 spans about count noiseOne. With 6
    // shades, patches 8190 and grain 0, this gives 12285 / 4096 = 2. Results past the ends,
    // including negative sums truncated toward zero, are clamped below.
    const int shade = (patches * count / 4 + grain * noiseOne / 8) / noiseOne;
    return shades[static_cast<std::size_t>(std::clamp(shade, 0, count - 1))];
}

} // namespace hq::demo
