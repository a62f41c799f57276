#include "render/road_end_mark.h"

#include "render/lattice_drawing.h"

#include <QPainter>
#include <algorithm>

namespace hq {

QImage drawRoadEndMark(double scale) {
    constexpr int side = 2 * roadEndMarkRadius + 1;
    QImage mark = blankPiece(side, side, scale);
    QPainter painter(&mark);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(scale, scale);
    const double penWidth = std::max(1.0, 1.0 / scale);
    painter.setPen(QPen(Qt::black, penWidth));
    painter.setBrush(QColor::fromRgb(roadEndMarkColour));
    const double inset = penWidth / 2.0;
    painter.drawEllipse(QRectF(0, 0, side, side).adjusted(inset, inset, -inset, -inset));
    return mark;
}

} // namespace hq
