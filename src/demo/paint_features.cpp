// The second pass: what makes each kind of land recognisable: trees, shaded
// hills and mountains, scrub and stones, pools and reeds. Every pixel is drawn
// only on ground that belongs to a hex of that terrain.
#include "demo/painting.h"
#include "demo/terrain_fields.h"
#include "demo/value_noise.h"

#include <algorithm>

namespace hq::demo {

namespace {

constexpr std::uint32_t treeSeed = 151;
constexpr std::uint32_t hillSeed = 157;
constexpr std::uint32_t mountainSeed = 163;
constexpr std::uint32_t scrubSeed = 167;
constexpr std::uint32_t stoneSeed = 173;
constexpr std::uint32_t poolSeed = 179;
constexpr std::uint32_t reedSeed = 181;
constexpr std::uint32_t shadeSeed = 191;

// One point per square of `cell` pixels, at a place of its own inside it.
struct ScatteredPoint {
    int x;
    int y;
    int cellX;
    int cellY;
};

ScatteredPoint scatteredPoint(int cellX, int cellY, int cell, std::uint32_t seed) {
    return {cellX * cell + hashBelow(cellX, cellY, seed, cell),
            cellY * cell + hashBelow(cellX, cellY, seed + 1, cell), cellX, cellY};
}

// Visits the points row by row, so points further south are drawn over the
// ones behind them.
template <class Visit> void forEachScatteredPoint(int cell, std::uint32_t seed, Visit visit) {
    for (int cellY = -1; cellY <= fullPictureSide / cell + 1; ++cellY)
        for (int cellX = -1; cellX <= fullPictureSide / cell + 1; ++cellX)
            visit(scatteredPoint(cellX, cellY, cell, seed));
}

bool isGroundOf(const Painter& painter, int x, int y, std::int16_t type) {
    return Painter::inside(x, y) && painter.level(x, y) >= beachLevel &&
           painter.ownerTerrain(x, y) == type;
}

std::uint8_t pick(const PaletteIndices& shades, int x, int y, std::uint32_t seed) {
    return shades[static_cast<std::size_t>(hashBelow(x, y, seed, static_cast<int>(shades.size())))];
}

// Round crowns lit from the north-west, with a shadow cast to the south-east.
void paintForest(Painter& painter) {
    const TerrainStyle& style = terrainStyle(terrain::forest);
    const int shades = static_cast<int>(style.detail.size());
    forEachScatteredPoint(6, treeSeed, [&](ScatteredPoint tree) {
        if (!isGroundOf(painter, tree.x, tree.y, terrain::forest)) return;
        const int radius = 3 + hashBelow(tree.cellX, tree.cellY, treeSeed + 2, 3);
        const int inner = (radius - 1) * (radius - 1);
        for (int dy = -radius; dy <= radius; ++dy) {
            for (int dx = -radius; dx <= radius; ++dx) {
                const int d2 = dx * dx + dy * dy;
                if (d2 > radius * radius) continue;
                const int sx = tree.x + dx + 2;
                const int sy = tree.y + dy + 2;
                if (isGroundOf(painter, sx, sy, terrain::forest))
                    painter.put(sx, sy, style.outline.back());
            }
        }
        for (int dy = -radius; dy <= radius; ++dy) {
            for (int dx = -radius; dx <= radius; ++dx) {
                const int d2 = dx * dx + dy * dy;
                const int x = tree.x + dx;
                const int y = tree.y + dy;
                if (d2 > radius * radius || !isGroundOf(painter, x, y, terrain::forest)) continue;
                const int towardsShadow = dx + dy; // -2r (lit) .. 2r (shadowed)
                if (d2 > inner && towardsShadow > 0) {
                    painter.put(x, y, style.outline.front());
                    continue;
                }
                const int shade = (towardsShadow + 2 * radius) * (shades - 1) / (4 * radius);
                painter.put(
                    x, y, style.detail[static_cast<std::size_t>(std::clamp(shade, 0, shades - 1))]);
            }
        }
    });
}

// Rounded knolls (hills) or peaks (mountains) on a scattered grid; the slope
// towards the north-west is lit, the other one shadowed.
struct Relief {
    std::int16_t terrain;
    int cell;
    int smallestRadius;
    int radiusSpread;
    bool peaked;
    int slopePerShade;
    std::uint32_t seed;
};

// The knolls of one terrain, one per grid cell at most, found once.
class ReliefBumps {
  public:
    ReliefBumps(const Painter& painter, const Relief& relief) : relief_(relief) {
        cells_ = fullPictureSide / relief.cell + 3;
        bumps_.resize(static_cast<std::size_t>(cells_) * cells_);
        for (int cellY = -1; cellY < cells_ - 1; ++cellY) {
            for (int cellX = -1; cellX < cells_ - 1; ++cellX) {
                const ScatteredPoint top = scatteredPoint(cellX, cellY, relief.cell, relief.seed);
                if (!isGroundOf(painter, top.x, top.y, relief.terrain)) continue;
                const int radius = relief.smallestRadius +
                                   hashBelow(cellX, cellY, relief.seed + 2, relief.radiusSpread);
                bumps_[index(cellX, cellY)] = {top.x, top.y, radius};
            }
        }
    }

    // The summed height of the knolls reaching (x, y). A knoll is no wider
    // than a cell, so only the cells around the pixel's own can reach it.
    int height(int x, int y) const {
        const int cellX = x / relief_.cell;
        const int cellY = y / relief_.cell;
        int total = 0;
        for (int cy = cellY - 1; cy <= cellY + 1; ++cy) {
            for (int cx = cellX - 1; cx <= cellX + 1; ++cx) {
                if (cx < -1 || cy < -1 || cx >= cells_ - 1 || cy >= cells_ - 1) continue;
                const Bump& bump = bumps_[index(cx, cy)];
                const int dx = x - bump.x;
                const int dy = y - bump.y;
                const int d2 = dx * dx + dy * dy;
                const int r2 = bump.radius * bump.radius;
                if (d2 >= r2) continue;
                const int rise = r2 - d2;
                total += relief_.peaked ? rise * 4 / bump.radius : rise * rise / (r2 * 2);
            }
        }
        return total;
    }

  private:
    struct Bump {
        int x = 0;
        int y = 0;
        int radius = 0; // 0: no knoll in this cell
    };
    std::size_t index(int cellX, int cellY) const {
        return static_cast<std::size_t>(cellY + 1) * static_cast<std::size_t>(cells_) +
               static_cast<std::size_t>(cellX + 1);
    }

    Relief relief_;
    int cells_ = 0;
    std::vector<Bump> bumps_;
};

void paintRelief(Painter& painter, const Relief& relief) {
    const TerrainStyle& style = terrainStyle(relief.terrain);
    const int shades = static_cast<int>(style.ground.size());
    const int snowLine = relief.peaked ? 95 : -1;
    const ReliefBumps bumps(painter, relief);
    for (int y = 0; y < fullPictureSide; ++y) {
        for (int x = 0; x < fullPictureSide; ++x) {
            if (!isGroundOf(painter, x, y, relief.terrain)) continue;
            const int slope = bumps.height(x + 1, y) - bumps.height(x - 1, y) +
                              bumps.height(x, y + 1) - bumps.height(x, y - 1);
            if (snowLine > 0 && bumps.height(x, y) > snowLine && slope > -4) {
                painter.put(x, y, pick(style.detail, x, y, shadeSeed));
                continue;
            }
            const int grain = hashBelow(x, y, shadeSeed, 3) - 1;
            const int shade = shades / 2 - slope / relief.slopePerShade + grain;
            painter.put(x, y,
                        style.ground[static_cast<std::size_t>(std::clamp(shade, 0, shades - 1))]);
        }
    }
}

struct PixelOffset {
    int dx;
    int dy;
    int part;
};

// Rough ground: dark scrub and small stones with a shadow below.
void paintRough(Painter& painter) {
    const TerrainStyle& style = terrainStyle(terrain::rough);
    forEachScatteredPoint(5, scrubSeed, [&](ScatteredPoint scrub) {
        if (hashBelow(scrub.cellX, scrub.cellY, scrubSeed + 3, 100) >= 55) return;
        const std::uint8_t colour = pick(style.detail, scrub.cellX, scrub.cellY, scrubSeed + 4);
        constexpr PixelOffset bush[] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {-1, 0, 0}};
        for (const auto [dx, dy, part] : bush)
            if (isGroundOf(painter, scrub.x + dx, scrub.y + dy, terrain::rough))
                painter.put(scrub.x + dx, scrub.y + dy, colour);
    });
    forEachScatteredPoint(9, stoneSeed, [&](ScatteredPoint stone) {
        if (hashBelow(stone.cellX, stone.cellY, stoneSeed + 3, 100) >= 35) return;
        // The stone on top, its shadow one row lower and one pixel further east.
        constexpr PixelOffset shape[] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 1}, {1, 1, 1}, {2, 1, 1}};
        for (const auto [dx, dy, part] : shape)
            if (isGroundOf(painter, stone.x + dx, stone.y + dy, terrain::rough))
                painter.put(stone.x + dx, stone.y + dy,
                            style.outline[static_cast<std::size_t>(part)]);
    });
}

// Marsh: flat dark pools among tufts of reed.
void paintSwamp(Painter& painter) {
    const TerrainStyle& style = terrainStyle(terrain::swamp);
    forEachScatteredPoint(4, reedSeed, [&](ScatteredPoint reed) {
        if (hashBelow(reed.cellX, reed.cellY, reedSeed + 3, 100) >= 45) return;
        const std::uint8_t colour = pick(style.outline, reed.cellX, reed.cellY, reedSeed + 4);
        for (int dy = 0; dy < 3; ++dy)
            if (isGroundOf(painter, reed.x, reed.y - dy, terrain::swamp))
                painter.put(reed.x, reed.y - dy, colour);
    });
    forEachScatteredPoint(13, poolSeed, [&](ScatteredPoint pool) {
        if (hashBelow(pool.cellX, pool.cellY, poolSeed + 3, 100) >= 50) return;
        const int rx = 3 + hashBelow(pool.cellX, pool.cellY, poolSeed + 4, 3);
        const int ry = 1 + hashBelow(pool.cellX, pool.cellY, poolSeed + 5, 2);
        for (int dy = -ry; dy <= ry; ++dy) {
            for (int dx = -rx; dx <= rx; ++dx) {
                // Inside the ellipse (dx/rx)^2 + (dy/ry)^2 <= 1, darker inwards.
                const int reach = dx * dx * ry * ry + dy * dy * rx * rx;
                const int whole = rx * rx * ry * ry;
                if (reach > whole || !isGroundOf(painter, pool.x + dx, pool.y + dy, terrain::swamp))
                    continue;
                const std::size_t shade = reach * 3 > whole * 2 ? 0 : reach * 3 > whole ? 1 : 2;
                painter.put(pool.x + dx, pool.y + dy, style.detail[shade]);
            }
        }
    });
}

} // namespace

void paintTerrainFeatures(Painter& painter) {
    paintForest(painter);
    paintRelief(painter, {terrain::hill, 26, 14, 12, false, 5, hillSeed});
    paintRelief(painter, {terrain::mountain, 22, 15, 8, true, 6, mountainSeed});
    paintRough(painter);
    paintSwamp(painter);
}

} // namespace hq::demo
