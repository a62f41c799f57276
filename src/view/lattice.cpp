#include "view/lattice.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace hq {

namespace {

using lattice::columnPitch;
using lattice::halfHex;

// Division rounding towards minus infinity: pixels left of or above the
// picture are negative, and their boxes must still be found.
constexpr int floorDiv(int a, int b) {
    return a / b - (a % b != 0 && (a < 0) != (b < 0) ? 1 : 0);
}
constexpr int ceilDiv(int a, int b) {
    return -floorDiv(-a, b);
}

// The flat sides span box columns 15..44 of an odd column's box; an even
// column's band lies one pixel further right. Column 0, almost wholly left of
// the picture, keeps only pixels 0..5.
constexpr int flatSideStart = 15;
constexpr int bandWidth = 30;
constexpr int firstColumnBandEnd = 5;

constexpr int lastColumn = overlayColumns - 1;
constexpr int lastRow = overlayRows - 1;

constexpr int rowShift(int column) {
    return column % 2 == 0 ? halfHex : 0;
}

// The hexagon's first and last box column on each row of its box, from its
// outline pixels.
struct RowSpan {
    int first = hexBoxWidth;
    int last = -1;
};
constexpr std::array<RowSpan, hexBoxHeight> hexRowSpans = [] {
    std::array<RowSpan, hexBoxHeight> spans{};
    for (const OutlinePixel& pixel : hexOutlinePixels) {
        RowSpan& span = spans[static_cast<std::size_t>(pixel.y)];
        span.first = std::min(span.first, pixel.x);
        span.last = std::max(span.last, pixel.x);
    }
    return spans;
}();

// Twice the squared distance from a pixel to the middle of a hex's box, in
// half pixels so that the middle (box.left + 30.5, box.top + 24.5) is whole.
std::int64_t doubledDistanceToMiddle(HexPosition hex, int x, int y) {
    const HexBox box = hexBox(hex.column, hex.row);
    const std::int64_t dx = 2 * std::int64_t{x} - (2 * std::int64_t{box.left} + hexBoxWidth - 1);
    const std::int64_t dy = 2 * std::int64_t{y} - (2 * std::int64_t{box.top} + hexBoxHeight - 1);
    return dx * dx + dy * dy;
}

} // namespace

HexRange hexesTouching(int left, int top, int right, int bottom) {
    HexRange range;
    if (right < left || bottom < top) return range;
    // Column c's box spans x = 45 (c - 1) .. 45 (c - 1) + 61.
    range.firstColumn = std::max(0, ceilDiv(left - (hexBoxWidth - 1), columnPitch) + 1);
    range.lastColumn = std::min(lastColumn, floorDiv(right, columnPitch) + 1);
    // Row r's box spans y = 50 r - shift .. 50 r - shift + 49, shift 0 or 25.
    range.firstRow = std::max(0, ceilDiv(top - (hexBoxHeight - 1), hexBoxHeight));
    range.lastRow = std::min(lastRow, floorDiv(bottom + halfHex, hexBoxHeight));
    return range;
}

BoxesAt overlayBoxesAt(int x, int y) {
    BoxesAt found;
    const int first = std::max(0, ceilDiv(x - (hexBoxWidth - 1), columnPitch) + 1);
    const int last = std::min(lastColumn, floorDiv(x, columnPitch) + 1);
    for (int column = first; column <= last; ++column) {
        const int row = floorDiv(y + rowShift(column), hexBoxHeight);
        if (row < 0 || row > lastRow || found.count == int(found.index.size())) continue;
        found.index[static_cast<std::size_t>(found.count++)] = overlayIndex(column, row);
    }
    if (found.count == 2 && found.index[0] > found.index[1])
        std::swap(found.index[0], found.index[1]);
    return found;
}

std::optional<int> bandColumnAt(int x) {
    if (x >= 0 && x <= firstColumnBandEnd) return 0;
    // Odd column c's band is box.left + 15 .. + 44, i.e. x + 30 in [45c, 45c + 29];
    // an even column's is one further right: x + 30 in [45c + 1, 45c + 30].
    const int shifted = x + columnPitch - flatSideStart;
    if (shifted < columnPitch) return std::nullopt;
    const int column = shifted / columnPitch;
    const int offset = shifted % columnPitch;
    if (column > lastColumn) return std::nullopt;
    const bool inBand = column % 2 == 1 ? offset < bandWidth : offset >= 1 && offset <= bandWidth;
    if (!inBand) return std::nullopt;
    return column;
}

std::optional<int> evenColumnRowAt(int y) {
    // Even columns sit half a hex higher: row 0 is only its lower half.
    const int lastY = hexBox(0, lastRow).bottom - 1;
    if (y < 0 || y > lastY) return std::nullopt;
    return (y + halfHex) / hexBoxHeight;
}

std::optional<int> oddColumnRowAt(int y) {
    const int lastY = hexBox(1, lastRow).bottom - 1;
    if (y < 0 || y > lastY) return std::nullopt;
    return y / hexBoxHeight;
}

HexPosition nearestOverlayHex(int x, int y) {
    // Centres are 45 pixels apart across and 50 down a column, so the nearest
    // lies among the three columns and rows around the pixel's own. Beyond a
    // side of the map it lies among those around the edge's column or row:
    // both of the edge's column heights are searched.
    const int nearColumn =
        std::clamp(floorDiv(x - hexBoxWidth / 2 + columnPitch / 2, columnPitch) + 1, 0, lastColumn);
    HexPosition best{};
    std::int64_t bestDistance = std::numeric_limits<std::int64_t>::max();
    for (int column = std::max(0, nearColumn - 1); column <= std::min(lastColumn, nearColumn + 1);
         ++column) {
        const int nearRow = std::clamp(
            floorDiv(y + rowShift(column) - hexBoxHeight / 2 + hexBoxHeight / 2, hexBoxHeight), 0,
            lastRow);
        for (int row = std::max(0, nearRow - 1); row <= std::min(lastRow, nearRow + 1); ++row) {
            const PixelPoint centre = hexCentrePixel({column, row});
            const std::int64_t dx = x - centre.x;
            const std::int64_t dy = y - centre.y;
            if (dx * dx + dy * dy < bestDistance) {
                bestDistance = dx * dx + dy * dy;
                best = {column, row};
            }
        }
    }
    return best;
}

bool hexagonHolds(HexPosition hex, int x, int y) {
    const HexBox box = hexBox(hex.column, hex.row);
    if (y < box.top || y >= box.bottom) return false;
    const RowSpan span = hexRowSpans[static_cast<std::size_t>(y - box.top)];
    return x - box.left >= span.first && x - box.left <= span.last;
}

std::optional<HexPosition> hexHoldingPixel(int x, int y) {
    if (x < 0 || y < 0 || x >= mapAreaSide || y >= mapAreaSide) return std::nullopt;
    // Every pixel of the map area lies in one or two overlay boxes.
    const BoxesAt boxes = overlayBoxesAt(x, y);
    std::optional<HexPosition> holding;
    std::optional<HexPosition> nearest;
    int holders = 0;
    for (int i = 0; i < boxes.count; ++i) {
        const int index = boxes.index[static_cast<std::size_t>(i)];
        const HexPosition hex{overlayColumn(index), overlayRow(index)};
        if (hexagonHolds(hex, x, y)) {
            holding = hex;
            ++holders;
        }
        if (!nearest ||
            doubledDistanceToMiddle(hex, x, y) < doubledDistanceToMiddle(*nearest, x, y))
            nearest = hex;
    }
    return holders == 1 ? holding : nearest;
}

} // namespace hq
