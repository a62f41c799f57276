#include "render/road_pictures.h"

#include "render/lattice_drawing.h"
#include "view/lattice.h"

#include <QPainter>
#include <QPen>

namespace hq {

namespace {

constexpr QRgb outlineColour = 0xff000000;
const QColor roadColour(0xff, 0x7f, 0xff);
constexpr int roadWidth = 3;

void drawRoads(QImage& picture, int pictureNumber, double scale) {
    QPainter painter(&picture);
    // Without anti-aliasing every road pixel has exactly the road colour, as the
    // 256-colour map pictures expect.
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QPen(roadColour, scaledLineWidth(roadWidth, scale), Qt::SolidLine, Qt::FlatCap));
    for (std::size_t side = 0; side < sideMiddlesInBox.size(); ++side)
        if (pictureNumber & (1 << side))
            painter.drawLine(scaledPoint(hexCentreInBox, scale),
                             scaledPoint(sideMiddlesInBox[side], scale));
}

} // namespace

QImage drawRoadPicture(int pictureNumber, double scale) {
    QImage picture = blankPiece(hexBoxWidth, hexBoxHeight, scale);
    drawRoads(picture, pictureNumber, scale);
    // The outline goes on last so that road ends never break it.
    drawHexOutline(picture, scale, outlineColour);
    return picture;
}

} // namespace hq
