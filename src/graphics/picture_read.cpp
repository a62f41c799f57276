/*
 * Shrinks an oversized picture's size by one scale, maxSide over the longer side, rounding each
 * side and keeping it within 1..maxSide.
 */
#include "graphics/picture_read.h"

#include <algorithm>
#include <cmath>

namespace hq {

PictureSize fitPictureSize(PictureSize size, int maxSide) {
    if (size.width <= maxSide && size.height <= maxSide) return size;
    const double scale = static_cast<double>(maxSide) / std::max(size.width, size.height);
    auto side = [&](int length) {
        // For example, 1000 x 500 with maxSide 640 scales by 0.64 to 640 x 320, and 3000 x 1
        // rounds its short side 0.21 up to 1.
        return std::clamp(static_cast<int>(std::nearbyint(length * scale)), 1, maxSide);
    };
    return {side(size.width), side(size.height)};
}

} // namespace hq
