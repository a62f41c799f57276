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

} // namespace hq
