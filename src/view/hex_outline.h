#pragma once
#include <array>
#include <cstddef>

namespace hq {

// The one-pixel outline of a flat-topped hexagon in its 62 x 50 box: top side
// x = 15..44 on row 0, bottom side x = 15..44 on row 49, corners (0, 24) and
// (61, 24), joined by slanted sides. The road pictures and the hex grid share
// it, so both line up pixel for pixel with the overlay lattice.
struct OutlinePixel {
    int x;
    int y;
};

namespace detail {

// A steep line from (x0, y0) to (x1, y1) with one pixel per row, x rounded to
// the nearest column (halves away from x0).
template <std::size_t N>
constexpr void appendSlantedSide(std::array<OutlinePixel, N>& pixels, std::size_t& count, int x0,
                                 int y0, int x1, int y1) {
    const int dx = x1 - x0;
    const int dy = y1 - y0;
    const int rows = dy < 0 ? -dy : dy;
    const int yStep = dy < 0 ? -1 : 1;
    for (int step = 0; step <= rows; ++step) {
        const int numerator = 2 * step * dx;
        const int offset =
            numerator >= 0 ? (numerator + rows) / (2 * rows) : -((-numerator + rows) / (2 * rows));
        pixels[count++] = {x0 + offset, y0 + yStep * step};
    }
}

constexpr std::size_t outlinePixelCount = 30 + 30 + 25 + 26 + 26 + 25;

constexpr std::array<OutlinePixel, outlinePixelCount> makeHexOutline() {
    std::array<OutlinePixel, outlinePixelCount> pixels{};
    std::size_t count = 0;
    for (int x = 15; x <= 44; ++x)
        pixels[count++] = {x, 0};
    for (int x = 15; x <= 44; ++x)
        pixels[count++] = {x, 49};
    appendSlantedSide(pixels, count, 44, 0, 61, 24);  // upper right
    appendSlantedSide(pixels, count, 61, 24, 44, 49); // lower right
    appendSlantedSide(pixels, count, 0, 24, 15, 49);  // lower left
    appendSlantedSide(pixels, count, 0, 24, 15, 0);   // upper left
    return pixels;
}

} // namespace detail

inline constexpr std::array<OutlinePixel, detail::outlinePixelCount> hexOutlinePixels =
    detail::makeHexOutline();

} // namespace hq
