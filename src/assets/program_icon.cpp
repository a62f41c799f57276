#include "assets/program_icon.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPolygonF>
#include <array>

namespace hq {

namespace {

// Drawn on a 64 x 64 design grid and scaled to each size.
constexpr double designSide = 64.0;

QPolygonF hexOutline() {
    // Flat-topped, like the map's hexes.
    return QPolygonF({QPointF(18, 10), QPointF(46, 10), QPointF(60, 34), QPointF(46, 58),
                      QPointF(18, 58), QPointF(4, 34)});
}

QPainterPath quill() {
    // A feather from the upper right down to a nib resting on the hex's centre.
    QPainterPath path;
    path.moveTo(58, 2);
    path.cubicTo(44, 6, 30, 18, 24, 40);
    path.lineTo(28, 41);
    path.cubicTo(38, 30, 50, 18, 58, 2);
    path.closeSubpath();
    return path;
}

} // namespace

void paintProgramIcon(QPainter& painter, double side) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.scale(side / designSide, side / designSide);

    const QPolygonF hex = hexOutline();
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0xc0, 0xff, 0xc0)); // the colour of clear terrain
    painter.drawPolygon(hex);
    // The outline as an open line that runs on past its first corner to the middle of the first
    // side: SVG files keep every path open, and this way each corner gets its mitred join in
    // every form of the icon.
    QPolygonF outline = hex;
    outline << hex[0] << (hex[0] + hex[1]) / 2;
    painter.setPen(QPen(QColor(0x20, 0x20, 0x20), 4.0, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
    painter.drawPolyline(outline);

    // Round ends and corners, so the feather's tip looks the same as an open SVG path.
    painter.setPen(QPen(QColor(0x40, 0x20, 0x60), 1.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(QColor(0xff, 0x7f, 0xff)); // the colour of roads
    painter.drawPath(quill());
    painter.setPen(QPen(QColor(0x40, 0x20, 0x60), 2.0, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(QPointF(26, 40), QPointF(22, 48)); // the nib
    painter.restore();
}

QImage programIconImage(int side) {
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    paintProgramIcon(painter, side);
    return image;
}

QIcon programIcon() {
    QIcon icon;
    for (const int side : std::array{16, 32, 48, 256})
        icon.addPixmap(QPixmap::fromImage(programIconImage(side)));
    return icon;
}

} // namespace hq
