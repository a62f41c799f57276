#pragma once
// The hex lattice in picture pixels: every geometric fact of the hex grid lives
// here. Painting, hit testing, the grid picture and any scaling ask these
// functions; no other file knows the lattice's numbers.
#include "document/catalogues.h"
#include "document/map_document.h"
#include "view/hex_outline.h"

#include <array>
#include <cstdint>
#include <optional>

namespace hq {

// A rectangle of picture pixels: left/top inclusive, right/bottom exclusive.
struct HexBox {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    friend bool operator==(const HexBox&, const HexBox&) = default;
};

struct PixelPoint {
    int x = 0;
    int y = 0;
    friend bool operator==(const PixelPoint&, const PixelPoint&) = default;
};

inline constexpr int hexBoxWidth = 62;
inline constexpr int hexBoxHeight = 50;

namespace lattice {
inline constexpr int columnPitch = 45; // columns are this far apart
inline constexpr int halfHex = 25;     // even columns sit this much higher
} // namespace lattice

// The 62 x 50 box of hex (column, row): left at 45 * (column - 1), top at
// 50 * row for odd columns and half a hex higher (50 * row - 25) for even ones.
// A hex's outline, marker and road picture all lie on this box.
constexpr HexBox hexBox(int column, int row) {
    const int left = lattice::columnPitch * (column - 1);
    const int top = hexBoxHeight * row - (column % 2 == 0 ? lattice::halfHex : 0);
    return {left, top, left + hexBoxWidth, top + hexBoxHeight};
}

constexpr HexBox overlayBox(int index) {
    return hexBox(overlayColumn(index), overlayRow(index));
}

// The ring of the terrain outline and of the selection marker: the circle
// inscribed in the box, 50 pixels across, as a box relative to the hex box.
inline constexpr HexBox hexCircleInBox{6, 0, 56, 50};

// The corners of the hexagon in its box, clockwise from the top left: the flat
// top and bottom sides run from x 15 to 44, the side corners are at y 24.
inline constexpr std::array<PixelPoint, 6> hexCornersInBox{
    {{15, 0}, {44, 0}, {61, 24}, {44, 49}, {15, 49}, {0, 24}}};

// Where the road picture's segments run, relative to the hex box: from the
// centre to the middle of each side, in the order of the picture number's bits
// (N, NE, SE, S, SW, NW).
inline constexpr PixelPoint hexCentreInBox{30, 24};
inline constexpr std::array<PixelPoint, 6> sideMiddlesInBox{{
    {30, 1},  // N
    {51, 12}, // NE
    {52, 36}, // SE
    {30, 48}, // S
    {8, 37},  // SW
    {8, 12},  // NW
}};

// The overlay hexes whose boxes may touch the pixels left..right, top..bottom
// (inclusive); empty when none can.
struct HexRange {
    int firstColumn = 0;
    int lastColumn = -1;
    int firstRow = 0;
    int lastRow = -1;
    bool empty() const { return firstColumn > lastColumn || firstRow > lastRow; }
};
HexRange hexesTouching(int left, int top, int right, int bottom);

// The overlay indices whose boxes hold the pixel, lowest first. Neighbouring
// columns overlap, so a pixel lies in at most two boxes.
struct BoxesAt {
    std::array<int, 2> index{};
    int count = 0;
};
BoxesAt overlayBoxesAt(int x, int y);

// The hit test's bands: only the pixels under a column's flat top and bottom
// sides belong to it. The column whose band holds x, if any.
std::optional<int> bandColumnAt(int x);
// The row of an even or odd column that holds y, if any.
std::optional<int> evenColumnRowAt(int y);
std::optional<int> oddColumnRowAt(int y);

// The map area, and with it the hex grid picture, is this many pixels square.
inline constexpr int mapAreaSide = 1920;

// The hex grid is drawn in pieces, one per odd column hex: the odd hexes, drawn
// whole, carry every slanted side of the lattice (each even hex is ringed by odd
// neighbours and shares its slanted sides with them). An odd hex also carries
// the flat side of the even hex to its right and below, from its own right
// corner to the next odd hex's left corner: one pixel right of that even box's
// own flat side, as the hit test's band for even columns is.
inline constexpr PixelPoint evenRunStartInOddBox{61, 24};
inline constexpr PixelPoint evenRunEndInOddBox{90, 24};
// Even columns 2..42 have such runs on rows 0..37; further down they would lie
// below the picture.
constexpr bool carriesEvenRun(int oddColumn, int row) {
    return oddColumn + 1 < overlayColumns - 1 && row + 1 < overlayRows;
}

// The black pixels of the 1920 x 1920 hex grid picture: the flat sides are the
// hit test's bands, the slanted sides join them. put(x, y) is called for each,
// clipped to the picture.
template <typename Put> void forEachHexGridPixel(Put put) {
    auto clipped = [&](int x, int y) {
        if (x >= 0 && y >= 0 && x < mapAreaSide && y < mapAreaSide) put(x, y);
    };
    for (int column = 1; column < overlayColumns; column += 2) {
        for (int row = 0; row < overlayRows; ++row) {
            const HexBox box = hexBox(column, row);
            for (const OutlinePixel& pixel : hexOutlinePixels)
                clipped(box.left + pixel.x, box.top + pixel.y);
            if (!carriesEvenRun(column, row)) continue;
            for (int x = evenRunStartInOddBox.x; x <= evenRunEndInOddBox.x; ++x)
                clipped(box.left + x, box.top + evenRunStartInOddBox.y);
        }
    }
}

struct HexPosition {
    int column = 0;
    int row = 0;
    friend bool operator==(const HexPosition&, const HexPosition&) = default;
};

// The six sides of a flat-topped hex, clockwise from the top. E and W are
// corners, not sides, so no neighbour lies there.
enum class HexSide { N, NE, SE, S, SW, NW };
inline constexpr HexSide hexSides[] = {HexSide::N, HexSide::NE, HexSide::SE,
                                       HexSide::S, HexSide::SW, HexSide::NW};

constexpr HexSide oppositeSide(HexSide side) {
    switch (side) {
    case HexSide::N:
        return HexSide::S;
    case HexSide::NE:
        return HexSide::SW;
    case HexSide::SE:
        return HexSide::NW;
    case HexSide::S:
        return HexSide::N;
    case HexSide::SW:
        return HexSide::NE;
    case HexSide::NW:
        return HexSide::SE;
    }
    return side;
}

// The road mask bit and name of a hex side (HexSide follows the naming order).
constexpr std::int16_t roadBit(HexSide side) {
    return static_cast<std::int16_t>(roadSides[static_cast<std::size_t>(side)].maskBit);
}
constexpr const char* roadSideName(HexSide side) {
    return roadSides[static_cast<std::size_t>(side)].name;
}
static_assert(roadBit(HexSide::SE) == 8 && roadBit(HexSide::NW) == 128);

// One bit per side, for sets of sides: bit 0 N, bit 1 NE, ... bit 5 NW.
constexpr std::uint8_t sideFlag(HexSide side) {
    return static_cast<std::uint8_t>(1u << static_cast<unsigned>(side));
}

// The hex across the given side. Odd columns sit half a hex lower, so the
// diagonal neighbours of an odd column share its row (NE, NW) or the next one
// (SE, SW); those of an even column the row above (NE, NW) or its own (SE, SW).
constexpr HexPosition hexNeighbour(HexPosition hex, HexSide side) {
    const int upperRow = hex.row - (hex.column % 2 == 0 ? 1 : 0);
    switch (side) {
    case HexSide::N:
        return {hex.column, hex.row - 1};
    case HexSide::NE:
        return {hex.column + 1, upperRow};
    case HexSide::SE:
        return {hex.column + 1, upperRow + 1};
    case HexSide::S:
        return {hex.column, hex.row + 1};
    case HexSide::SW:
        return {hex.column - 1, upperRow + 1};
    case HexSide::NW:
        return {hex.column - 1, upperRow};
    }
    return hex;
}

// Whether a hex has overlay elements: columns 0..43, rows 0..38.
constexpr bool isOverlayHex(HexPosition hex) {
    return hex.column >= 0 && hex.column < overlayColumns && hex.row >= 0 && hex.row < overlayRows;
}

// Where a hex's record lies in the document's grid: row * 45 + column.
constexpr int gridIndexOf(HexPosition hex) {
    return hex.row * gridColumns + hex.column;
}

// The pixel at the middle of a hex's box, (31, 25) inside it; the road
// picture's segments meet one pixel up and left of it, at hexCentreInBox.
constexpr PixelPoint hexCentrePixel(HexPosition hex) {
    const HexBox box = hexBox(hex.column, hex.row);
    return {box.left + hexBoxWidth / 2, box.top + hexBoxHeight / 2};
}

// The overlay hex whose centre pixel is nearest to a pixel (ties go to the
// lower column, then the lower row).
HexPosition nearestOverlayHex(int x, int y);

// Whether the hexagon of a hex, its outline included, holds the pixel.
bool hexagonHolds(HexPosition hex, int x, int y);

// The overlay hex whose outline holds a pixel of the map area. Neighbouring
// outlines, drawn a pixel apart on the two lattices of odd and even columns,
// share some pixels and leave others to neither; those go to the hex whose
// hexagon's middle (30.5, 24.5 in its box) is nearer. Nothing outside the map area.
std::optional<HexPosition> hexHoldingPixel(int x, int y);

} // namespace hq
