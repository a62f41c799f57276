/*
 * Draws hex-shaped terrain pieces on transparent box-sized images at the device scale. Both
 * functions start from hexPiece, which fills the hexagon with a brush and edge pen. Accepted
 * terrain gets a half-transparent fill inside a dark edge. A proposal gets a faint wash, diagonal
 * hatching clipped to the hexagon and a dashed edge, all stronger as the percent rises.
 */
#include "render/terrain_fill.h"

#include "render/lattice_drawing.h"
#include "view/lattice.h"

#include <QPainter>
#include <QPolygonF>
#include <algorithm>

namespace hq {

namespace {

QPolygonF hexagonAt(double scale) {
    QPolygonF hexagon;
    for (const PixelPoint& corner : hexCornersInBox)
        hexagon << QPointF((corner.x + 0.5) * scale, (corner.y + 0.5) * scale);
    return hexagon;
}

QImage hexPiece(double scale, const QBrush& brush, const QPen& pen) {
    QImage piece = blankPiece(hexBoxWidth, hexBoxHeight, scale);
    QPainter painter(&piece);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(pen);
    painter.setBrush(brush);
    painter.drawPolygon(hexagonAt(scale));
    return piece;
}

} // namespace

QImage drawTerrainFill(const QColor& colour, double scale) {
    QColor fill = colour;
    // Alpha 128 of 255 is about half transparent.
    fill.setAlpha(128);
    // Inside the hex's own edge: a hex beside it keeps its own.
    const double edge = std::max(1.0, 1.5 * scale);
    return hexPiece(scale, fill, QPen(QColor(0, 0, 0, 150), edge));
}

QImage drawProposedTerrain(const QColor& colour, int percent, double scale) {
    // Percent is clamped to 0–100. At 50, the hatching alpha is 0.675, the wash 0.125 and the
    // dashed edge 145.
    const double sure = std::clamp(percent, 0, 100) / 100.0;
    QColor lines = colour;
    lines.setAlphaF(0.35 + 0.65 * sure);
    QColor wash = colour;
    wash.setAlphaF(0.25 * sure);
    QImage piece = hexPiece(scale, wash, Qt::NoPen);
    QPainter painter(&piece);
    painter.setRenderHint(QPainter::Antialiasing);
    const QPolygonF hexagon = hexagonAt(scale);
    painter.setClipRegion(QRegion(hexagon.toPolygon()));
    // Hatching a fixed number of picture pixels apart, so it reads alike at any zoom.
    painter.setPen(QPen(lines, std::max(1.0, 1.5 * scale)));
    const double step = 6 * scale;
    const double size = std::max(piece.width(), piece.height());
    // Lines at 45° from -size to 2*size cover every corner of the piece; the clip keeps them
    // inside the hexagon.
    for (double x = -size; x < 2 * size; x += step)
        painter.drawLine(QPointF(x, 0), QPointF(x + size, size));
    // The clip is dropped so the dashed edge is stroked on both sides of the hexagon's outline.
    painter.setClipping(false);
    painter.setPen(QPen(QColor(0, 0, 0, 90 + static_cast<int>(110 * sure)), std::max(1.0, scale),
                        Qt::DashLine));
    painter.setBrush(Qt::NoBrush);
    painter.drawPolygon(hexagon);
    return piece;
}

} // namespace hq
