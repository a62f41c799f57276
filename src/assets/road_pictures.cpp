#include "assets/road_pictures.h"

#include "view/lattice.h"

#include <QPainter>
#include <QPen>

namespace hq {

namespace {

constexpr QRgb outlineColour = 0xff000000;
const QColor roadColour(0xff, 0x7f, 0xff);
constexpr int roadWidth = 3;

QPoint toQPoint(PixelPoint point) {
    return {point.x, point.y};
}

void drawRoads(QImage& picture, int pictureNumber) {
    QPainter painter(&picture);
    // Without anti-aliasing every road pixel has exactly the road colour, as the
    // 256-colour map pictures expect.
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QPen(roadColour, roadWidth, Qt::SolidLine, Qt::FlatCap));
    for (std::size_t side = 0; side < sideMiddlesInBox.size(); ++side)
        if (pictureNumber & (1 << side))
            painter.drawLine(toQPoint(hexCentreInBox), toQPoint(sideMiddlesInBox[side]));
}

} // namespace

QImage drawRoadPicture(int pictureNumber) {
    QImage picture(hexBoxWidth, hexBoxHeight, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    drawRoads(picture, pictureNumber);
    // The outline goes on last so that road ends never break it.
    for (const OutlinePixel& pixel : hexOutlinePixels)
        picture.setPixel(pixel.x, pixel.y, outlineColour);
    return picture;
}

std::array<QImage, roadPictureCount> drawRoadPictures() {
    std::array<QImage, roadPictureCount> pictures;
    for (int k = 0; k < roadPictureCount; ++k)
        pictures[static_cast<std::size_t>(k)] = drawRoadPicture(k);
    return pictures;
}

} // namespace hq
