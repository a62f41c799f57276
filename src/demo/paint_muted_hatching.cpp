// Paper and ink: muted greys that differ little, each kind of land told apart
// by its hatching (woods by close diagonals, hills by wide ones, mountains by
// cross-hatching, marsh by dashes, rough ground by stipple), water as grey
// with wave lines, towns as dark blocks, roads as cased double lines.
#include "demo/styled_painting.h"
#include "demo/value_noise.h"

#include <cstdlib>

namespace hq::demo {

namespace {

// The picture's only colours: paper grounds, inks for hatching, waves, casings and town blocks,
// and greys for sea, river and paving.
constexpr Rgb paper = rgb(0xE6E0D0);
constexpr Rgb greyPaper = rgb(0xD8D6CC);
constexpr Rgb seaGrey = rgb(0xC4C8CC);
constexpr Rgb riverGrey = rgb(0xA0A8B0);
constexpr Rgb ink = rgb(0x5A5650);
constexpr Rgb softInk = rgb(0x8C877C);
constexpr Rgb townGrey = rgb(0xB4B0A8);
constexpr Rgb blockInk = rgb(0x6E6A64);

// Seeds the rough-ground stipple; one above it seeds the sea's wave noise.
constexpr std::uint32_t stippleSeed = 461;

// Remainder that is never negative, because x - y goes below zero: wrap(-3, 4) is 1 where -3 % 4
// is -3, so hatching keeps its spacing where x - y changes sign.
int wrap(int value, int period) {
    return ((value % period) + period) % period;
}

// Picks the hatch from pixel position alone, so a pattern runs on unbroken across neighbouring
// hexes of the same kind. Swamp dashes lie on every fifth row, four pixels on and three off, each
// dash row shifted three pixels further so they stagger; rough ground inks about one pixel in nine
// from a position hash; every other kind, clear ground included, is plain paper.
Rgb landPixel(std::int16_t type, int x, int y) {
    switch (type) {
    case terrain::forest:
        return wrap(x + y, 4) == 0 ? ink : greyPaper;
    case terrain::hill:
        return wrap(x - y, 7) == 0 ? softInk : paper;
    case terrain::mountain:
        return wrap(x + y, 4) == 0 || wrap(x - y, 4) == 0 ? ink : greyPaper;
    case terrain::swamp:
        return wrap(y, 5) == 0 && wrap(x + (y / 5) * 3, 7) < 4 ? softInk : greyPaper;
    case terrain::rough:
        return hashBelow(x, y, stippleSeed, 9) == 0 ? ink : paper;
    default:
        return paper;
    }
}

} // namespace

// Paints in three passes, each over the last: sea, river and land per pixel, then a disc for each
// city or port hex, then roads, so roads cross town blocks.
Canvas paintMutedHatching(const DemoScenario& scenario) {
    const StyledLayout layout(scenario);
    const Painter& map = layout.map();
    const MapDocument& document = scenario.document;
    ColourPicture picture;
    for (int y = 0; y < fullPictureSide; ++y) {
        for (int x = 0; x < fullPictureSide; ++x) {
            Rgb colour;
            if (!map.isLand(x, y)) {
                // Noise shifts each wave row by a few pixels, so the wave dashes, on every sixth
                // row and six pixels in nine, wobble instead of running straight.
                const int wave = valueNoise(x, y, 16, stippleSeed + 1) * 3 / noiseOne;
                colour = wrap(y + wave, 6) == 0 && wrap(x, 9) < 6 ? softInk : seaGrey;
            } else if (map.onRiver(x, y)) {
                colour = map.river(x, y).bank ? ink : riverGrey;
            } else {
                colour = landPixel(layout.terrainAt(x, y), x, y);
            }
            picture.at(x, y) = colour;
        }
    }
    // Each city or port is a disc of radius 16 around its hex centre, clipped to the picture and
    // to land so the coast still shows.
    for (int row = 0; row < overlayRows; ++row) {
        for (int column = 0; column < overlayColumns; ++column) {
            const std::int16_t type = document.hex(column, row).terrain;
            if (type != terrain::city && type != terrain::port) continue;
            const PixelPoint centre = hexCentrePixel({column, row});
            for (int dy = -16; dy <= 16; ++dy) {
                for (int dx = -16; dx <= 16; ++dx) {
                    const int x = centre.x + dx;
                    const int y = centre.y + dy;
                    const int reach = dx * dx + dy * dy;
                    if (!Painter::inside(x, y) || !map.isLand(x, y) || reach > 16 * 16) continue;
                    if (type == terrain::city) {
                        // Blocks of houses between lanes.
                        const bool block = wrap(dx + 16, 7) < 5 && wrap(dy + 16, 6) < 4;
                        picture.at(x, y) = block ? blockInk : townGrey;
                    } else {
                        // A round quay ringed in ink, piers across it.
                        const bool ring = reach > 13 * 13 || (reach > 6 * 6 && reach <= 8 * 8);
                        const bool pier = std::abs(dx) <= 1 || std::abs(dy) <= 1;
                        picture.at(x, y) = ring || pier ? ink : townGrey;
                    }
                }
            }
        }
    }
    // roadDistance is in quarter pixels: 8 to 14 (2 to 3.5 pixels) is the ink casing, and below 8
    // is the road's fill, softInk where it lies on the river.
    for (int y = 0; y < fullPictureSide; ++y) {
        for (int x = 0; x < fullPictureSide; ++x) {
            const int distance = layout.roadDistance(x, y); // quarter pixels
            if (distance <= 14)
                picture.at(x, y) = distance >= 8 ? ink : map.onRiver(x, y) ? softInk : paper;
        }
    }
    return picture.inGamePalette(false);
}

} // namespace hq::demo
