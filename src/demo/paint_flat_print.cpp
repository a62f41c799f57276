// A printed map: flat colours with crisp edges, each kind of land marked by
// its symbols (trees, hill arcs, peaks, marsh tufts, stones) on a few shared
// ground colours, blue water, red roads, towns as red blocks.
#include "demo/styled_painting.h"
#include "demo/value_noise.h"

#include <cmath>
#include <cstdlib>

namespace hq::demo {

namespace {

constexpr Rgb paper = rgb(0xEEF0D0);
constexpr Rgb woods = rgb(0xA8D08C);
constexpr Rgb highland = rgb(0xD8C8A8);
constexpr Rgb marsh = rgb(0xD4E8E0);
constexpr Rgb shallowSea = rgb(0x9CC8EC);
constexpr Rgb deepSea = rgb(0x84B4E0);
constexpr Rgb water = rgb(0x3070C0);
constexpr Rgb coastLine = rgb(0x204C90);
constexpr Rgb treeInk = rgb(0x2E6B2A);
constexpr Rgb brownInk = rgb(0x8C6A3C);
constexpr Rgb peakInk = rgb(0x5A3C20);
constexpr Rgb tuftInk = rgb(0x3C78B4);
constexpr Rgb stoneInk = rgb(0x7C6C54);
constexpr Rgb townRed = rgb(0xD05848);
constexpr Rgb black = rgb(0x202020);
constexpr Rgb roadRed = rgb(0xC83C28);
constexpr Rgb quayGrey = rgb(0xA0A0A0);

// Each symbol kind adds its own even offset to this seed, so the scatter grids of the kinds
// differ.
constexpr std::uint32_t symbolSeed = 401;

// Only woods, mountains and marsh get a ground tint of their own. Every other terrain relies on
// its symbols.
Rgb groundOf(std::int16_t type) {
    switch (type) {
    case terrain::forest:
        return woods;
    case terrain::mountain:
        return highland;
    case terrain::swamp:
        return marsh;
    default:
        return paper; // clear, hill, rough, towns and river banks share the paper
    }
}

void paintGroundAndSea(const StyledLayout& layout, ColourPicture& picture) {
    const Painter& map = layout.map();
    for (int y = 0; y < fullPictureSide; ++y) {
        for (int x = 0; x < fullPictureSide; ++x) {
            const int level = map.level(x, y);
            // Negative levels are sea. A sea pixel with land in one of its four neighbours becomes
            // coast line. Otherwise, for example, level -70 gives deep sea and -30 shallow sea.
            if (level < 0) {
                const bool coast = (x + 1 < fullPictureSide && map.isLand(x + 1, y)) ||
                                   (y + 1 < fullPictureSide && map.isLand(x, y + 1)) ||
                                   (x > 0 && map.isLand(x - 1, y)) ||
                                   (y > 0 && map.isLand(x, y - 1));
                picture.at(x, y) = coast ? coastLine : level < -60 ? deepSea : shallowSea;
                continue;
            }
            const std::int16_t type = layout.terrainAt(x, y);
            Rgb colour = groundOf(type);
            // The woods' edge is inked.
            if (type == terrain::forest)
                for (const auto& [dx, dy] : {std::pair{1, 0}, {0, 1}, {-1, 0}, {0, -1}})
                    if (Painter::inside(x + dx, y + dy) &&
                        layout.terrainAt(x + dx, y + dy) != terrain::forest)
                        colour = treeInk;
            picture.at(x, y) = colour;
        }
    }
}

// Excluding river pixels keeps symbols off the rivers painted later.
bool isGround(const StyledLayout& layout, int x, int y, std::int16_t type) {
    return Painter::inside(x, y) && layout.map().level(x, y) >= beachLevel &&
           layout.terrainAt(x, y) == type && !layout.map().onRiver(x, y);
}

// Each symbol is anchored only on its own ground, and every pixel is clipped to that ground, so
// symbols are cut at terrain edges.
void paintSymbols(const StyledLayout& layout, ColourPicture& picture) {
    // Trees: a dark crown on a trunk.
    forEachScattered(9, symbolSeed, [&](int x, int y, int, int) {
        if (!isGround(layout, x, y, terrain::forest)) return;
        // Integer offsets with dx² + dy² ≤ 8 fill the whole 5 by 5 square around the point. The
        // trunk takes the two pixels below it.
        for (int dy = -3; dy <= 3; ++dy)
            for (int dx = -3; dx <= 3; ++dx)
                if (dx * dx + dy * dy <= 8 && isGround(layout, x + dx, y + dy, terrain::forest))
                    picture.put(x + dx, y + dy, treeInk);
        for (int dy = 4; dy <= 5; ++dy)
            if (isGround(layout, x, y + dy, terrain::forest)) picture.put(x, y + dy, peakInk);
    });
    // Hills: brown arcs open to the south.
    forEachScattered(12, symbolSeed + 2, [&](int x, int y, int, int) {
        if (!isGround(layout, x, y, terrain::hill)) return;
        for (int dx = -6; dx <= 6; ++dx) {
            // The upper half of a circle of radius 6. dx 0 gives dy -6, and dx ±6 gives 0. Each
            // point is two pixels thick downwards.
            const int dy = -static_cast<int>(std::lround(std::sqrt(36.0 - dx * dx)));
            for (int thick = 0; thick <= 1; ++thick)
                if (isGround(layout, x + dx, y + dy + thick, terrain::hill))
                    picture.put(x + dx, y + dy + thick, brownInk);
        }
    });
    // Mountains: peaks, the east slope shaded.
    forEachScattered(13, symbolSeed + 4, [&](int x, int y, int, int) {
        if (!isGround(layout, x, y, terrain::mountain)) return;
        // A triangle 8 rows deep hanging below the apex. Both edges, where |dx| equals dy, get
        // peak ink. Only the east interior is filled, and the west interior shows plain ground.
        for (int dy = 0; dy <= 7; ++dy) {
            for (int dx = -dy; dx <= dy; ++dx) {
                const bool edge = std::abs(dx) == dy;
                if (!edge && dx <= 0) continue;
                if (isGround(layout, x + dx, y + dy, terrain::mountain))
                    picture.put(x + dx, y + dy, edge ? peakInk : brownInk);
            }
        }
    });
    // Marsh: short blue tufts.
    forEachScattered(8, symbolSeed + 6, [&](int x, int y, int, int) {
        if (!isGround(layout, x, y, terrain::swamp)) return;
        // A 7-pixel base line with three single-pixel marks two rows above, at -2, 0 and 2.
        for (int dx = -3; dx <= 3; ++dx)
            if (isGround(layout, x + dx, y, terrain::swamp)) picture.put(x + dx, y, tuftInk);
        for (int dx : {-2, 0, 2})
            if (isGround(layout, x + dx, y - 2, terrain::swamp))
                picture.put(x + dx, y - 2, tuftInk);
    });
    // Rough ground: clusters of three stones.
    forEachScattered(7, symbolSeed + 8, [&](int x, int y, int, int) {
        if (!isGround(layout, x, y, terrain::rough)) return;
        // Three two-pixel stones offset down and to the right.
        for (const auto& [dx, dy] : {std::pair{0, 0}, {1, 0}, {3, 2}, {4, 2}, {1, 3}, {2, 3}})
            if (isGround(layout, x + dx, y + dy, terrain::rough))
                picture.put(x + dx, y + dy, stoneInk);
    });
}

void paintWater(const StyledLayout& layout, ColourPicture& picture) {
    const Painter& map = layout.map();
    // Drawn after the symbols so river pixels cover them. River banks take the coast-line colour.
    for (int y = 0; y < fullPictureSide; ++y)
        for (int x = 0; x < fullPictureSide; ++x)
            if (map.isLand(x, y) && map.onRiver(x, y))
                picture.at(x, y) = map.river(x, y).bank ? coastLine : water;
}

void paintTownsAndPorts(const DemoScenario& scenario, const StyledLayout& layout,
                        ColourPicture& picture) {
    const MapDocument& document = scenario.document;
    for (int row = 0; row < overlayRows; ++row) {
        for (int column = 0; column < overlayColumns; ++column) {
            const std::int16_t type = document.hex(column, row).terrain;
            if (type != terrain::city && type != terrain::port) continue;
            const PixelPoint centre = hexCentrePixel({column, row});
            // A city covers 29 by 29 pixels and a port 19 by 19. Only land pixels are covered, so
            // the coast stays visible through them.
            const int half = type == terrain::city ? 14 : 9;
            for (int dy = -half; dy <= half; ++dy) {
                for (int dx = -half; dx <= half; ++dx) {
                    const int x = centre.x + dx;
                    const int y = centre.y + dy;
                    if (!Painter::inside(x, y) || !layout.map().isLand(x, y)) continue;
                    const bool rim = std::abs(dx) == half || std::abs(dy) == half;
                    if (type == terrain::city) {
                        // For a city, offsets -14, -7, 0, 7 and 14 are streets, so the outer
                        // streets coincide with the rim.
                        const bool street = (dx + half) % 7 == 0 || (dy + half) % 7 == 0;
                        picture.at(x, y) = rim || street ? black : townRed;
                    } else {
                        // A quay with an anchor.
                        const bool anchor = (dx == 0 && dy >= -6 && dy <= 6) ||
                                            (dy == -4 && std::abs(dx) <= 3) ||
                                            (dy == 5 - std::abs(dx) / 2 && std::abs(dx) <= 5);
                        picture.at(x, y) = rim || anchor ? black : quayGrey;
                    }
                }
            }
        }
    }
}

void paintRoadLines(const StyledLayout& layout, ColourPicture& picture) {
    for (int y = 0; y < fullPictureSide; ++y) {
        for (int x = 0; x < fullPictureSide; ++x) {
            const int distance = layout.roadDistance(x, y);
            if (distance > 6) continue; // within 1.5 pixels of the centre line
            // Roads go last, over towns and water. Where a road crosses river pixels it is drawn
            // black.
            picture.at(x, y) = layout.map().onRiver(x, y) ? black : roadRed;
        }
    }
}

} // namespace

Canvas paintFlatPrint(const DemoScenario& scenario) {
    const StyledLayout layout(scenario);
    ColourPicture picture;
    // The layers are drawn in order: ground and sea, then symbols, rivers, towns, and roads. Each
    // later layer overwrites the earlier ones.
    paintGroundAndSea(layout, picture);
    paintSymbols(layout, picture);
    paintWater(layout, picture);
    paintTownsAndPorts(scenario, layout, picture);
    paintRoadLines(layout, picture);
    // The flat colours are converted to the game palette only at the end.
    return picture.inGamePalette(false);
}

} // namespace hq::demo
