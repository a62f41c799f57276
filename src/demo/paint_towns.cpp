// The fourth pass: cities as clusters of roofed buildings on paving, and the
// port's quay, piers, warehouses and boats.
#include "demo/hex_paths.h"
#include "demo/painting.h"
#include "demo/value_noise.h"

#include <algorithm>
#include <cstdlib>

namespace hq::demo {

namespace {

constexpr std::uint32_t citySeed = 241;
constexpr std::uint32_t buildingSeed = 251;
constexpr std::uint32_t portSeed = 257;
// Base town radius in pixels; noise moves it by up to 4 either way.
constexpr int cityRadius = 19;
// Pitch of the building plots; a building is 5 or 6 pixels across and 4 or 5 down, leaving lanes
// between.
constexpr int blockWidth = 7;
constexpr int blockHeight = 6;
constexpr int quayRadius = 15;

// City paving and buildings go only where this holds, so they stop at the picture's edge, the
// coast and the river.
bool isFreeLand(const Painter& painter, int x, int y) {
    return Painter::inside(x, y) && painter.isLand(x, y) && !painter.onRiver(x, y);
}

// A building: lit roof edge along the top and left, its darker outline along
// the bottom and right.
void paintBuilding(Painter& painter, int left, int top, int width, int height,
                   const TerrainStyle& style, std::uint32_t seed, bool overWater) {
    // Colours come from a hash of the top-left corner, so a building keeps them wherever it is
    // painted; the lit colour is the detail entry two before the body's, clamped at the first. The
    // rectangle is inclusive, width + 1 by height + 1 pixels, and where lit and shadow sides meet,
    // as at the top-right corner, shadow wins because it is tested first. With overWater set the
    // land test is skipped.
    const int roofs = static_cast<int>(style.detail.size());
    const int roof = hashBelow(left, top, seed, roofs);
    const std::uint8_t lit = style.detail[static_cast<std::size_t>(std::max(0, roof - 2))];
    const std::uint8_t body = style.detail[static_cast<std::size_t>(roof)];
    const std::uint8_t edge = style.outline[static_cast<std::size_t>(
        hashBelow(left, top, seed + 1, static_cast<int>(style.outline.size())))];
    for (int y = top; y <= top + height; ++y) {
        for (int x = left; x <= left + width; ++x) {
            if (!overWater && !isFreeLand(painter, x, y)) continue;
            const bool shadowSide = x == left + width || y == top + height;
            const bool litSide = x == left || y == top;
            painter.put(x, y, shadowSide ? edge : litSide ? lit : body);
        }
    }
}

// Paves a noisy disc first, then sets buildings on it, so every building sits on paving.
void paintCity(Painter& painter, HexPosition hex) {
    const TerrainStyle& style = terrainStyle(terrain::city);
    const PixelPoint centre = hexCentrePixel(hex);
    const auto inTown = [&](int x, int y, int shrink) {
        // Centred on noiseOne / 2, the noise becomes a wobble of about ±4 pixels that changes
        // smoothly with position, giving a ragged but continuous edge; shrink pulls the test
        // inward.
        const int wobble = (valueNoise(x, y, 9, citySeed) - noiseOne / 2) * 4 / (noiseOne / 2);
        const int radius = cityRadius + wobble - shrink;
        const int dx = x - centre.x;
        const int dy = y - centre.y;
        return dx * dx + dy * dy <= radius * radius;
    };
    // Five pixels past the base radius covers the largest wobbled radius, 23.
    const int reach = cityRadius + 5;
    for (int y = centre.y - reach; y <= centre.y + reach; ++y)
        for (int x = centre.x - reach; x <= centre.x + reach; ++x)
            if (inTown(x, y, 0) && isFreeLand(painter, x, y))
                painter.put(x, y, textured(style.ground, x, y, citySeed));

    // Blocks on a grid around the centre, a few left open as squares.
    const int blocks = reach / blockHeight + 1;
    // blocks is 5, so plots reach 35 pixels out, past reach; inTown decides which of them stay.
    for (int j = -blocks; j <= blocks; ++j) {
        for (int i = -blocks; i <= blocks; ++i) {
            // Plot (0, 0) is centred on the hex: its test point, left + 3 and top + 3, is the
            // centre itself.
            const int left = centre.x - 3 + i * blockWidth;
            const int top = centre.y - 3 + j * blockHeight;
            if (!inTown(left + 3, top + 3, 2)) continue;
            // About one plot in ten is left empty as an open square.
            if (hashBelow(left, top, buildingSeed, 100) < 10) continue;
            const int width = 4 + hashBelow(left, top, buildingSeed + 1, 2);
            const int height = 3 + hashBelow(left, top, buildingSeed + 2, 2);
            paintBuilding(painter, left, top, width, height, style, buildingSeed + 3, false);
        }
    }
}

// Port drawing keeps within this distance of the port's centre, short of every
// other hex centre (50 pixels or more away).
constexpr int portReach = 44;

bool nearPort(PixelPoint port, int x, int y) {
    const int dx = x - port.x;
    const int dy = y - port.y;
    return dx * dx + dy * dy <= portReach * portReach;
}

// A straight stone bar (quay road, pier): light top, darker edges.
void paintBar(Painter& painter, PixelPoint port, PixelPoint from, PixelPoint to,
              const TerrainStyle& style) {
    // Squared fine distance up to 20² (1.25 pixels) gets the light top and out to 36² (2.25
    // pixels) the darker edge, about 2.5 pixels of top with a pixel of rim each side; river pixels
    // and anything past portReach are left alone.
    const FinePoint a = finePoint(from);
    const FinePoint b = finePoint(to);
    for (int y = std::min(from.y, to.y) - 3; y <= std::max(from.y, to.y) + 3; ++y) {
        for (int x = std::min(from.x, to.x) - 3; x <= std::max(from.x, to.x) + 3; ++x) {
            if (!nearPort(port, x, y) || painter.onRiver(x, y)) continue;
            const std::int64_t d2 = squaredDistanceToSegment(x, y, a, b);
            if (d2 <= 20 * 20)
                painter.put(x, y, style.ground.front());
            else if (d2 <= 36 * 36)
                painter.put(x, y, style.ground.back());
        }
    }
}

void paintBoat(Painter& painter, PixelPoint port, PixelPoint at, bool alongX,
               const TerrainStyle& style) {
    // A diamond of half size 5 cut to 5 pixels across: 11 pixels long, a 7 by 3 deck in detail
    // colour inside an outline hull; alongX lays it along x.
    for (int dy = -5; dy <= 5; ++dy) {
        for (int dx = -5; dx <= 5; ++dx) {
            const int along = alongX ? dx : dy;
            const int across = alongX ? dy : dx;
            const int x = at.x + dx;
            const int y = at.y + dy;
            if (std::abs(across) > 2 || std::abs(along) + std::abs(across) > 5 ||
                !nearPort(port, x, y))
                continue;
            const bool deck = std::abs(across) <= 1 && std::abs(along) <= 3;
            painter.put(x, y, deck ? style.detail.front() : style.outline.front());
        }
    }
}

// The port: a round quay, towards every neighbouring sea hex a quay road to the
// shore with two piers and a boat moored between them, and two warehouses.
void paintPort(Painter& painter, HexPosition hex) {
    const TerrainStyle& style = terrainStyle(terrain::port);
    const MapDocument& document = painter.scenario().document;
    const PixelPoint centre = hexCentrePixel(hex);
    // The paved quay disc goes down first; bars, boats and warehouses then draw over it.
    for (int y = centre.y - quayRadius; y <= centre.y + quayRadius; ++y) {
        for (int x = centre.x - quayRadius; x <= centre.x + quayRadius; ++x) {
            const int dx = x - centre.x;
            const int dy = y - centre.y;
            if (dx * dx + dy * dy <= quayRadius * quayRadius && !painter.onRiver(x, y))
                painter.put(x, y, textured(style.ground, x, y, portSeed));
        }
    }
    for (HexSide side : hexSides) {
        const HexPosition next = hexNeighbour(hex, side);
        // Only sea neighbours inside the overlay get a quay road; a port with none gets just the
        // disc and warehouses.
        if (!isOverlayHex(next) || document.hex(next.column, next.row).terrain != terrain::ocean)
            continue;
        const PixelPoint sea = hexCentrePixel(next);
        const int vx = sea.x - centre.x;
        const int vy = sea.y - centre.y;
        // A step of (30, 40) stops at 50; a length that is not whole rounds up, so along() lands
        // slightly short.
        int length = 1; // the distance between the centres, rounded up
        while (length * length < vx * vx + vy * vy)
            ++length;
        // along(p, a) is p pixels towards the sea hex's centre and a pixels aside, scaling the
        // step by p / length and its perpendicular (-vy, vx) by a / length.
        const auto along = [&](int pixels, int aside) {
            return PixelPoint{centre.x + (vx * pixels - vy * aside) / length,
                              centre.y + (vy * pixels + vx * aside) / length};
        };
        // The shore is the first step on the centre line that lands in the picture off land; with
        // none within portReach, the road runs the full reach.
        int shore = portReach;
        for (int step = 0; step < portReach; ++step) {
            const PixelPoint at = along(step, 0);
            if (Painter::inside(at.x, at.y) && !painter.isLand(at.x, at.y)) {
                shore = step;
                break;
            }
        }
        paintBar(painter, centre, centre, along(shore, 0), style);
        // Piers lie 6 pixels either side of the road, from 4 pixels inland to 18 out; the boat
        // sits 10 pixels out between them, along x when the step is more horizontal than vertical.
        for (int aside : {-6, 6})
            paintBar(painter, centre, along(shore - 4, aside), along(shore + 18, aside), style);
        paintBoat(painter, centre, along(shore + 10, 0), std::abs(vx) > std::abs(vy), style);
    }
    // Two warehouses at fixed offsets from the centre, drawn with overWater set so they skip the
    // land test.
    paintBuilding(painter, centre.x - 12, centre.y - 11, 11, 5, style, portSeed, true);
    paintBuilding(painter, centre.x + 2, centre.y + 4, 10, 5, style, portSeed + 5, true);
}

} // namespace

// Visits hexes row by row; a later hex draws over an earlier one where their drawing overlaps.
void paintTowns(Painter& painter) {
    const MapDocument& document = painter.scenario().document;
    for (int row = 0; row < overlayRows; ++row) {
        for (int column = 0; column < overlayColumns; ++column) {
            const std::int16_t type = document.hex(column, row).terrain;
            if (type == terrain::city) paintCity(painter, {column, row});
            if (type == terrain::port) paintPort(painter, {column, row});
        }
    }
}

} // namespace hq::demo
