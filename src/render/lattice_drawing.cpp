/*
 * Helpers that turn lattice coordinates into device pixels and draw the hex outline into a piece.
 * At scale 1, drawHexOutline sets the listed outline pixels directly. At any other scale it
 * strokes the corner polygon with an aliased cosmetic pen whose width follows the scale.
 */
#include "render/lattice_drawing.h"

#include <QPainter>
#include <QPolygonF>
#include <cmath>

namespace hq {

QImage blankPiece(int width, int height, double scale) {
    // Rounded up so the last scaled pixel still fits: a piece 3 wide at scale 1.5 needs 4.5, so it
    // gets 5 device pixels.
    QImage piece(static_cast<int>(std::ceil(width * scale)),
                 static_cast<int>(std::ceil(height * scale)), QImage::Format_ARGB32_Premultiplied);
    piece.fill(Qt::transparent);
    return piece;
}

QPointF scaledPixel(PixelPoint point, double scale) {
    // The pixel's centre, scaled. Aliased lines one pixel wide take the device
    // pixel that holds it; wider ones the pixels whose centres they cover.
    return {(point.x + 0.5) * scale, (point.y + 0.5) * scale};
}

QPointF scaledPoint(PixelPoint point, double scale) {
    return {point.x * scale, point.y * scale};
}

int scaledLineWidth(double width, double scale) {
    // Rounded to the nearest whole pixel, never below one: width 1 at scale 0.4 gives 0 and is
    // raised to 1, while at 2.6 it gives 3.
    return std::max(1, static_cast<int>(std::lround(width * scale)));
}

void drawHexOutline(QImage& piece, double scale, QRgb colour, bool evenRun) {
    if (scale == 1.0) {
        auto put = [&](int x, int y) {
            // Pixels that fall outside the piece, such as the even run in a piece drawn without
            // it, are skipped rather than written out of range.
            if (piece.rect().contains(x, y)) piece.setPixel(x, y, colour);
        };
        for (const OutlinePixel& pixel : hexOutlinePixels)
            put(pixel.x, pixel.y);
        if (evenRun)
            for (int x = evenRunStartInOddBox.x; x <= evenRunEndInOddBox.x; ++x)
                put(x, evenRunStartInOddBox.y);
        return;
    }
    QPainter painter(&piece);
    painter.setRenderHint(QPainter::Antialiasing, false);
    QPen pen{QColor::fromRgba(colour)};
    // Cosmetic, so the width set below counts in device pixels whatever the painter's transform.
    pen.setCosmetic(true);
    pen.setWidth(scaledLineWidth(1, scale));
    pen.setJoinStyle(Qt::MiterJoin);
    painter.setPen(pen);
    QPolygonF hexagon;
    for (const PixelPoint& corner : hexCornersInBox)
        hexagon << scaledPixel(corner, scale);
    painter.drawPolygon(hexagon);
    if (evenRun)
        painter.drawLine(scaledPixel(evenRunStartInOddBox, scale),
                         scaledPixel(evenRunEndInOddBox, scale));
}

} // namespace hq
