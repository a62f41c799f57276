// A painted map: every kind of land a noisy texture of its own colours, the
// edges between them blurred, water and roads laid on softly, and the whole
// dithered into the game palette as an imported painting would be.
#include "demo/styled_painting.h"
#include "demo/value_noise.h"

#include <cmath>

namespace hq::demo {

namespace {

constexpr std::uint32_t brushSeed = 431;
constexpr int groundBlur = 4;

struct Paint {
    Rgb base;
    Rgb blotch;       // the colour of the texture's patches
    float patchiness; // how much of the blotch colour shows, 0..1
    int patchCell;    // pixels across a patch
};

Paint paintOf(std::int16_t type) {
    switch (type) {
    case terrain::forest:
        return {rgb(0x4E7A3A), rgb(0x2E5028), 0.7f, 7};
    case terrain::hill:
        return {rgb(0xB09A62), rgb(0x8A7A4A), 0.5f, 18};
    case terrain::mountain:
        return {rgb(0x8C8278), rgb(0xC8C0B4), 0.6f, 10};
    case terrain::swamp:
        return {rgb(0x7A8E6E), rgb(0x4A5E6A), 0.6f, 9};
    case terrain::rough:
        return {rgb(0xA89270), rgb(0x7E6A4E), 0.55f, 5};
    case terrain::city:
        return {rgb(0x9A5A4A), rgb(0xC8B8A8), 0.6f, 4};
    case terrain::port:
        return {rgb(0x7A8A9A), rgb(0x3A4450), 0.6f, 4};
    case terrain::ocean:
        return {rgb(0x4A78A8), rgb(0x3A6494), 0.5f, 30};
    default:
        return {rgb(0xB4B46E), rgb(0x96A05A), 0.45f, 24};
    }
}

Rgb brushed(const Paint& paint, int x, int y) {
    const int patch = valueNoise(x, y, paint.patchCell, brushSeed) +
                      valueNoise(x, y, std::max(2, paint.patchCell / 3), brushSeed + 1) / 2;
    const float t = std::clamp(
        (static_cast<float>(patch) / (noiseOne * 1.5f) - 0.5f) * 2.2f * paint.patchiness + 0.3f,
        0.0f, 1.0f);
    const float grain = static_cast<float>(hashBelow(x, y, brushSeed + 2, 21) - 10) / 100.0f;
    return scaled(mix(paint.base, paint.blotch, t), 1.0f + grain);
}

// Towns are painted over the hex centre, soft at the rim, so they stay one hex.
bool inTown(const DemoScenario& scenario, int x, int y, std::int16_t& type) {
    const HexPosition hex = nearestOverlayHex(x, y);
    type = scenario.document.hex(hex.column, hex.row).terrain;
    if (type != terrain::city && type != terrain::port) return false;
    const PixelPoint centre = hexCentrePixel(hex);
    const int dx = x - centre.x;
    const int dy = y - centre.y;
    return dx * dx + dy * dy <= 18 * 18;
}

} // namespace

Canvas paintSoftColours(const DemoScenario& scenario) {
    const StyledLayout layout(scenario);
    const Painter& map = layout.map();
    ColourPicture picture;
    for (int y = 0; y < fullPictureSide; ++y) {
        for (int x = 0; x < fullPictureSide; ++x) {
            std::int16_t town = 0;
            const std::int16_t type =
                map.isLand(x, y) && inTown(scenario, x, y, town) ? town : layout.terrainAt(x, y);
            Rgb colour = brushed(paintOf(type), x, y);
            if (type == terrain::ocean)
                colour =
                    scaled(colour, std::clamp(1.0f + static_cast<float>(map.level(x, y)) / 400.0f,
                                              0.7f, 1.0f));
            picture.at(x, y) = colour;
        }
    }
    picture.blur(groundBlur);
    picture.blur(groundBlur / 2);

    const Rgb water = rgb(0x3A6AA8);
    const Rgb road = rgb(0x6E4A2E);
    for (int y = 0; y < fullPictureSide; ++y) {
        for (int x = 0; x < fullPictureSide; ++x) {
            Rgb& colour = picture.at(x, y);
            if (map.isLand(x, y) && map.onRiver(x, y))
                colour = mix(colour, water, map.river(x, y).bank ? 0.5f : 0.9f);
            const int distance = layout.roadDistance(x, y); // quarter pixels
            if (distance < 12) {
                // Full within a pixel of the line, fading out over two more.
                const float cover =
                    std::clamp(1.0f - static_cast<float>(distance - 4) / 8.0f, 0.0f, 1.0f);
                const float wobble =
                    static_cast<float>(valueNoise(x, y, 6, brushSeed + 5)) / noiseOne * 0.3f;
                colour = mix(colour, scaled(road, 0.85f + wobble), cover * 0.85f);
            }
        }
    }
    return picture.inGamePalette(true);
}

} // namespace hq::demo
