#include "assets/hex_grid_picture.h"
#include "render/map_painter.h"
#include "view/lattice.h"

#include <QPainter>
#include <gtest/gtest.h>

namespace hq {
namespace {

constexpr QRgb white = 0xffffffff;
constexpr QRgb red = 0xffff0000;

QImage onWhite(const QImage& picture) {
    QImage result(picture.size(), QImage::Format_RGB32);
    result.fill(white);
    QPainter(&result).drawImage(0, 0, picture);
    return result;
}

TEST(MapPainter, TheGridPiecesPutDownTheGridPicture) {
    // The map area draws the hex sides piece by piece, at any zoom; at 100 %
    // they are the grid picture the strategic view stretches, pixel for pixel.
    MapScene scene;
    scene.hexGridShown = true;
    const QImage drawn = renderMap(scene, QSize(mapAreaSide, mapAreaSide), Qt::white);
    EXPECT_TRUE(drawn == onWhite(drawHexGridPicture()));
}

TEST(MapPainter, ThePictureFrameRingsThePictureSize) {
    QImage picture(300, 200, QImage::Format_RGB32);
    picture.fill(white);
    MapScene scene;
    scene.picture = &picture;
    scene.pictureFrame = QSize(101, 51); // the pointer surface of a 100 x 50 picture
    const QImage drawn = renderMap(scene, picture.size());
    for (const QPoint corner : {QPoint(0, 0), QPoint(100, 0), QPoint(0, 50), QPoint(100, 50)})
        EXPECT_EQ(drawn.pixel(corner), red) << corner.x() << ", " << corner.y();
    EXPECT_EQ(drawn.pixel(50, 25), white);
    EXPECT_EQ(drawn.pixel(101, 25), white);
    EXPECT_EQ(drawn.pixel(50, 51), white);
}

TEST(MapPainter, HigherIndicesLieOnTopWhereBoxesOverlap) {
    // Hex (13, 7)'s box overlaps hex (12, 7)'s: where its road picture's outline
    // crosses (12, 7)'s ring, the outline lies on top.
    Overlay overlay;
    const auto lower = static_cast<std::size_t>(overlayIndex(12, 7));
    const auto upper = static_cast<std::size_t>(overlayIndex(13, 7));
    overlay.outlineShown[lower] = true;
    overlay.outlineColour[lower] = 0x0000ff; // red, as BBGGRR
    MapScene scene;
    scene.overlay = &overlay;
    const QImage ringAlone = renderMap(scene, QSize(mapAreaSide, mapAreaSide), Qt::white);
    overlay.roadShown[upper] = true;
    const QImage both = renderMap(scene, QSize(mapAreaSide, mapAreaSide), Qt::white);

    const HexBox box = hexBox(13, 7);
    int crossings = 0;
    for (const OutlinePixel& pixel : hexOutlinePixels) {
        const QPoint at(box.left + pixel.x, box.top + pixel.y);
        if (ringAlone.pixel(at) == white) continue; // the ring does not reach here
        ++crossings;
        EXPECT_EQ(both.pixel(at), 0xff000000u) << at.x() << ", " << at.y();
    }
    EXPECT_GT(crossings, 0);
}

} // namespace
} // namespace hq
