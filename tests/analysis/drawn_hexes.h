#pragma once
// Pictures drawn by hand for the guess tests: every pixel in the colour of the
// hex whose centre is nearest (so each hex is one flat hexagon of colour), and
// roads as lines of one colour from centre to centre.
#include "graphics/canvas.h"
#include "view/lattice.h"

#include <cmath>
#include <cstdint>
#include <functional>

namespace hq::test {

inline Canvas drawnHexes(const std::function<std::uint8_t(HexPosition)>& colourOf) {
    Canvas canvas;
    clearCanvas(canvas);
    for (int y = 0; y < canvas.height; ++y)
        for (int x = 0; x < canvas.width; ++x)
            canvas.line(y)[x] = colourOf(nearestOverlayHex(x, y));
    return canvas;
}

// A road `halfWidth` pixels either side of the line between the two centres.
inline void drawRoad(Canvas& canvas, HexPosition from, HexPosition to, std::uint8_t colour,
                     double halfWidth = 1.5) {
    const PixelPoint a = hexCentrePixel(from);
    const PixelPoint b = hexCentrePixel(to);
    const double dx = b.x - a.x;
    const double dy = b.y - a.y;
    const double length2 = dx * dx + dy * dy;
    for (int y = std::min(a.y, b.y) - 4; y <= std::max(a.y, b.y) + 4; ++y) {
        for (int x = std::min(a.x, b.x) - 4; x <= std::max(a.x, b.x) + 4; ++x) {
            if (x < 0 || y < 0 || x >= canvas.width || y >= canvas.height) continue;
            const double t = std::clamp(((x - a.x) * dx + (y - a.y) * dy) / length2, 0.0, 1.0);
            const double px = a.x + t * dx - x;
            const double py = a.y + t * dy - y;
            if (px * px + py * py <= halfWidth * halfWidth) canvas.line(y)[x] = colour;
        }
    }
}

} // namespace hq::test
