#include "assets/hex_grid_picture.h"

#include "view/lattice.h"

#include <cstring>

namespace hq {

QImage drawHexGridPicture() {
    constexpr int gridSide = 1920;
    constexpr QRgb black = 0xff000000;
    QImage picture(gridSide, gridSide, QImage::Format_ARGB32_Premultiplied);
    if (picture.isNull()) return picture;
    std::memset(picture.bits(), 0, static_cast<std::size_t>(picture.sizeInBytes()));
    // Straight into the pixel buffer: the grid is drawn at every start-up.
    uchar* const bits = picture.bits();
    const qsizetype bytesPerLine = picture.bytesPerLine();
    forEachHexGridPixel([&](int x, int y) {
        reinterpret_cast<QRgb*>(bits + static_cast<qsizetype>(y) * bytesPerLine)[x] = black;
    });
    return picture;
}

} // namespace hq
