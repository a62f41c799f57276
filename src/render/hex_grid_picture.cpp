/*
 * Draws the hex grid in two forms. drawHexGridPicture sets black at each pixel that
 * forEachHexGridPixel reports, on a cleared premultiplied ARGB image. drawHexGridPiece draws one
 * odd column hex's outline, and optionally the even hex's flat side, onto a transparent piece at a
 * device scale.
 */
#include "render/hex_grid_picture.h"

#include "render/lattice_drawing.h"
#include "view/lattice.h"

#include <cstring>

namespace hq {

namespace {

constexpr QRgb black = 0xff000000;

} // namespace

QImage drawHexGridPicture() {
    QImage picture(mapAreaSide, mapAreaSide, QImage::Format_ARGB32_Premultiplied);
    if (picture.isNull()) return picture;
    // Zero bytes are transparent in the premultiplied format, so this clears every pixel, padding
    // included.
    std::memset(picture.bits(), 0, static_cast<std::size_t>(picture.sizeInBytes()));
    // Straight into the pixel buffer: 3.7 million pixels, black where the lattice says.
    uchar* const bits = picture.bits();
    const qsizetype bytesPerLine = picture.bytesPerLine();
    forEachHexGridPixel([&](int x, int y) {
        // Row y starts y times bytesPerLine into the buffer; x then indexes that row as 32-bit
        // pixels.
        reinterpret_cast<QRgb*>(bits + static_cast<qsizetype>(y) * bytesPerLine)[x] = black;
    });
    return picture;
}

QImage drawHexGridPiece(double scale, bool withEvenRun) {
    // With the even run the piece must reach the run's last pixel, which lies past the plain box
    // width.
    const int width = withEvenRun ? evenRunEndInOddBox.x + 1 : hexBoxWidth;
    QImage piece = blankPiece(width, hexBoxHeight, scale);
    drawHexOutline(piece, scale, black, withEvenRun);
    return piece;
}

} // namespace hq
