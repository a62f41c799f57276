#include "graphics/canvas.h"

namespace hq {

void clearCanvas(Canvas& canvas) {
    canvas.width = fullPictureSide;
    canvas.height = fullPictureSide;
    canvas.stride = fullPictureSide;
    // assign() both resizes and zeroes, so a larger imported canvas shrinks and
    // every old pixel is gone.
    canvas.pixels.assign(static_cast<std::size_t>(fullPictureSide) * fullPictureSide, 0);
}

} // namespace hq
