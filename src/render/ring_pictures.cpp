/*
 * Draws a smooth circle outline, fitted to the hex's circle box, on a transparent box-sized piece
 * at the device scale.
 */
#include "render/ring_pictures.h"

#include "render/lattice_drawing.h"
#include "view/lattice.h"

#include <QPainter>
#include <algorithm>

namespace hq {

QImage drawRingPicture(const QColor& colour, double borderWidth, double scale) {
    QImage ring = blankPiece(hexBoxWidth, hexBoxHeight, scale);
    QPainter painter(&ring);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(scale, scale);
    // The border is never under one device pixel: at scale 0.5, a border of 1 becomes 2 picture
    // pixels.
    const double penWidth = std::max(borderWidth, 1.0 / scale);
    painter.setPen(QPen(colour, penWidth));
    // The pen runs inside the circle's box, so the ring's outer edge is the box's.
    const QRectF circleBox(hexCircleInBox.left, hexCircleInBox.top,
                           hexCircleInBox.right - hexCircleInBox.left,
                           hexCircleInBox.bottom - hexCircleInBox.top);
    // Insetting by half the pen keeps the stroke inside the box: a 2-wide pen insets 1 on each
    // side.
    const double inset = penWidth / 2.0;
    painter.drawEllipse(circleBox.adjusted(inset, inset, -inset, -inset));
    return ring;
}

} // namespace hq
