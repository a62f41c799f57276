// The last pass: roads from hex centre to hex centre, so they line up with the
// editor's road pictures. Each hex draws its half of every road in its own
// road colours, so a road passing a hex centre keeps the hex's colour family;
// on a river hex the half that crosses water is a bridge.
#include "demo/hex_paths.h"
#include "demo/painting.h"
#include "demo/value_noise.h"

#include <algorithm>

namespace hq::demo {

namespace {

constexpr std::uint32_t plankSeed = 271;

// Half widths in sixteenths of a pixel: a dark track with a light verge, and a
// wider deck with rails where a road crosses water.
constexpr std::int64_t verge = 32;
constexpr std::int64_t track = 16;
constexpr std::int64_t bridgeRail = 48;
constexpr std::int64_t bridgeDeck = 32;

enum class Layer { Verges, Tracks };

void paintHalfRoad(Painter& painter, HexPosition hex, HexPosition next, Layer layer) {
    const std::int16_t type = painter.scenario().document.hex(hex.column, hex.row).terrain;
    const TerrainStyle& style = terrainStyle(type);
    if (style.road.size() < 2) return;
    const bool crossesWater = type == terrain::river || type == terrain::stream;
    const PixelPoint start = hexCentrePixel(hex);
    const PixelPoint end = hexCentrePixel(next);
    const FinePoint from = finePoint(start);
    const FinePoint middle{(from.x + finePoint(end).x) / 2, (from.y + finePoint(end).y) / 2};
    const int left = std::min(start.x, (start.x + end.x) / 2) - 4;
    const int right = std::max(start.x, (start.x + end.x) / 2) + 4;
    const int top = std::min(start.y, (start.y + end.y) / 2) - 4;
    const int bottom = std::max(start.y, (start.y + end.y) / 2) + 4;
    for (int y = std::max(0, top); y <= std::min(fullPictureSide - 1, bottom); ++y) {
        for (int x = std::max(0, left); x <= std::min(fullPictureSide - 1, right); ++x) {
            const std::int64_t d2 = squaredDistanceToSegment(x, y, from, middle);
            const bool bridge = crossesWater && painter.onRiver(x, y);
            if (layer == Layer::Verges) {
                const std::int64_t reach = bridge ? bridgeRail : verge;
                if (d2 <= reach * reach)
                    painter.put(x, y, bridge ? style.outline.back() : style.road[0]);
            } else {
                const std::int64_t reach = bridge ? bridgeDeck : track;
                if (d2 > reach * reach) continue;
                if (!bridge) {
                    painter.put(x, y, style.road[1]);
                    continue;
                }
                const int planks = static_cast<int>(style.detail.size());
                painter.put(
                    x, y,
                    style.detail[static_cast<std::size_t>(hashBelow(x, y, plankSeed, planks))]);
            }
        }
    }
}

} // namespace

void paintRoads(Painter& painter) {
    const MapDocument& document = painter.scenario().document;
    for (Layer layer : {Layer::Verges, Layer::Tracks}) {
        for (int row = 0; row < overlayRows; ++row) {
            for (int column = 0; column < overlayColumns; ++column) {
                const int roads = document.hex(column, row).roads;
                for (HexSide side : hexSides) {
                    const HexPosition next = hexNeighbour({column, row}, side);
                    if ((roads & roadBit(side)) != 0 && isOverlayHex(next))
                        paintHalfRoad(painter, {column, row}, next, layer);
                }
            }
        }
    }
}

} // namespace hq::demo
