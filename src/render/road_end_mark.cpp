/*
 * Sizes and draws the road-end dot, growing it as the device scale shrinks so it stays visible
 * when zoomed out.
 */
#include "render/road_end_mark.h"

#include "render/lattice_drawing.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

namespace hq {

int roadEndMarkRadiusAt(double scale) {
    constexpr double smallestDeviceRadius = 5.5;
    // Scale 1 gives max(4, ceil(5.5)) = 6, scale 0.5 gives 11 (side 23), and scale 2 gives
    // ceil(2.75) = 3, so 4.
    return std::max(roadEndMarkRadius, static_cast<int>(std::ceil(smallestDeviceRadius / scale)));
}

QImage drawRoadEndMark(double scale) {
    const int side = 2 * roadEndMarkRadiusAt(scale) + 1;
    QImage mark = blankPiece(side, side, scale);
    QPainter painter(&mark);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(scale, scale);
    // The outline is at least one picture pixel and at least one device pixel wide.
    const double penWidth = std::max(1.0, 1.0 / scale);
    painter.setPen(QPen(Qt::black, penWidth));
    painter.setBrush(QColor::fromRgb(roadEndMarkColour));
    const double inset = penWidth / 2.0;
    painter.drawEllipse(QRectF(0, 0, side, side).adjusted(inset, inset, -inset, -inset));
    return mark;
}

} // namespace hq
