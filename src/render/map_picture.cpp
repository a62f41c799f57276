/*
 * Builds an 8-bit indexed QImage from the canvas bytes and the header's palette. A second function
 * converts such a picture once to 32-bit RGB for drawing.
 */
#include "render/map_picture.h"

#include <cstring>

namespace hq {

QImage pictureFromCanvas(const Canvas& canvas, const CompositeHeader& header) {
    QImage picture(canvas.width, canvas.height, QImage::Format_Indexed8);
    if (picture.isNull()) return picture;
    QList<QRgb> colours(256);
    for (int k = 0; k < 256; ++k)
        colours[k] = qRgb(header.palette[k][2], header.palette[k][1], header.palette[k][0]);
    picture.setColorTable(colours);
    for (int y = 0; y < canvas.height; ++y)
        std::memcpy(picture.scanLine(y), canvas.line(y), static_cast<std::size_t>(canvas.width));
    return picture;
}

QImage pictureForDrawing(const QImage& picture) {
    // An indexed picture is slow to draw; convert it once.
    return picture.convertToFormat(QImage::Format_RGB32);
}

} // namespace hq
