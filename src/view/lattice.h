#pragma once

namespace hq {

// A hex box in picture pixels: left/top inclusive, right/bottom exclusive.
struct HexBox {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    friend bool operator==(const HexBox&, const HexBox&) = default;
};

inline constexpr int hexBoxWidth = 62;
inline constexpr int hexBoxHeight = 50;
inline constexpr int hexColumnPitch = 45;

// The 62 x 50 box of hex (column, row): left at 45 * (column - 1), top at
// 50 * row for odd columns and half a hex higher (50 * row - 25) for even ones.
constexpr HexBox hexBox(int column, int row) {
    const int left = hexColumnPitch * (column - 1);
    const int top = hexBoxHeight * row - (column % 2 == 0 ? 25 : 0);
    return {left, top, left + hexBoxWidth, top + hexBoxHeight};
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

struct PicturePoint {
    int x = 0;
    int y = 0;
    friend bool operator==(const PicturePoint&, const PicturePoint&) = default;
};

// The pixel at the middle of a hex's box, (31, 25) inside the box.
constexpr PicturePoint hexCentrePixel(HexPosition hex) {
    const HexBox box = hexBox(hex.column, hex.row);
    return {box.left + hexBoxWidth / 2, box.top + hexBoxHeight / 2};
}

} // namespace hq
