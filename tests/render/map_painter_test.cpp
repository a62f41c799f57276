#include "render/hex_grid_picture.h"
#include "render/map_painter.h"
#include "render/road_end_mark.h"
#include "view/lattice.h"

#include <QPainter>
#include <gtest/gtest.h>

namespace hq {
namespace {

constexpr QRgb white = 0xffffffff;
constexpr QRgb black = 0xff000000;
constexpr QRgb red = 0xffff0000;
constexpr QRgb roadColour = 0xffff7fff;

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
        EXPECT_EQ(both.pixel(at), black) << at.x() << ", " << at.y();
    }
    EXPECT_GT(crossings, 0);
}

TEST(MapPainter, RoadEndsAreMarkedAtTheMiddleOfTheirSideAboveEveryRoadPicture) {
    // Hex (21, 9) has a road S whose partner (21, 10) lacks it, and one NE whose
    // mark is asked for while the road pictures are hidden.
    Overlay overlay;
    const auto hex = static_cast<std::size_t>(overlayIndex(21, 9));
    const auto below = static_cast<std::size_t>(overlayIndex(21, 10));
    overlay.roadPicture[hex] = 8 | 2; // S and NE
    overlay.roadEndSides[hex] = sideFlag(HexSide::S) | sideFlag(HexSide::NE);
    MapScene scene;
    scene.overlay = &overlay;
    const HexBox box = hexBox(21, 9);
    const QPoint south(box.left + 30, box.top + 48);
    const QPoint northEast(box.left + 51, box.top + 12);

    const QImage hidden = renderMap(scene, QSize(mapAreaSide, mapAreaSide), Qt::white);
    EXPECT_EQ(hidden.pixel(south), white) << "no mark without the road pictures";

    overlay.roadShown.fill(true);
    const QImage shown = renderMap(scene, QSize(mapAreaSide, mapAreaSide), Qt::white);
    EXPECT_EQ(shown.pixel(south), roadEndMarkColour);
    EXPECT_EQ(shown.pixel(northEast), roadEndMarkColour);
    // The hex below lies above in the stacking order, and the top side of its
    // road picture crosses the mark; the mark stays whole.
    ASSERT_TRUE(overlay.roadShown[below]);
    EXPECT_EQ(shown.pixel(box.left + 30, box.top + 50), roadEndMarkColour);
    EXPECT_EQ(shown.pixel(box.left + 30, box.top + 45), roadEndMarkColour);
    // Unmarked sides keep their road or outline.
    EXPECT_EQ(shown.pixel(box.left + 30, box.top), black) << "the top side, no road";
    EXPECT_EQ(shown.pixel(box.left + 30, box.top + 40), roadColour);
}

// One hex with every layer, for the zoom and resolution tests: an odd column
// hex wholly inside the picture, its ring red, a road to the north.
class ZoomedScene : public testing::Test {
  protected:
    ZoomedScene() {
        picture = QImage(mapAreaSide, mapAreaSide, QImage::Format_RGB32);
        // A checkerboard of single pixels, black and white.
        for (int y = 0; y < mapAreaSide; ++y)
            for (int x = 0; x < mapAreaSide; ++x)
                picture.setPixel(x, y, (x + y) % 2 ? white : 0xff000000);
        const auto i = static_cast<std::size_t>(overlayIndex(hex.column, hex.row));
        overlay.outlineShown[i] = true;
        overlay.outlineColour[i] = 0x0000ff;
        overlay.roadShown[i] = true;
        overlay.roadPicture[i] = 1;
        scene.picture = &picture;
        scene.overlay = &overlay;
        scene.hexGridShown = true;
    }

    // The part of the map area around the hex at a zoom, on a device with
    // `pixelRatio` device pixels per area pixel.
    QImage paintAround(int percent, double pixelRatio = 1.0) {
        scene.zoomPercent = percent;
        const double scale = percent / 100.0;
        const QRect part(static_cast<int>(box.left * scale) - 8,
                         static_cast<int>(box.top * scale) - 8,
                         static_cast<int>(hexBoxWidth * scale) + 16,
                         static_cast<int>(hexBoxHeight * scale) + 16);
        QImage image(part.size() * pixelRatio, QImage::Format_RGB32);
        image.setDevicePixelRatio(pixelRatio);
        QPainter painter(&image);
        painter.translate(-part.topLeft());
        MapPaintCache cache;
        paintMap(painter, scene, cache, part);
        origin = part.topLeft() * pixelRatio;
        return image;
    }
    // A pixel of the image at device position `at` of the whole map area.
    QRgb at(const QImage& image, int x, int y) const {
        return image.pixel(x - origin.x(), y - origin.y());
    }

    const HexPosition hex{21, 9};
    const HexBox box = hexBox(21, 9);
    QImage picture;
    Overlay overlay;
    MapScene scene;
    QPoint origin;
};

TEST_F(ZoomedScene, At200PercentEveryLayerIsDrawnTwiceAsLarge) {
    const QImage drawn = paintAround(200);
    // Each picture pixel is a block of two by two: pixels stay visible.
    const int x = 2 * (box.left + 40);
    const int y = 2 * (box.top + 40);
    const QRgb pixel = picture.pixel(box.left + 40, box.top + 40);
    for (const QPoint block : {QPoint(0, 0), QPoint(1, 0), QPoint(0, 1), QPoint(1, 1)})
        EXPECT_EQ(at(drawn, x + block.x(), y + block.y()), pixel);
    EXPECT_NE(at(drawn, x + 2, y), pixel);
    // Ring, road and flat side at twice their places.
    EXPECT_EQ(at(drawn, 2 * (box.left + 7), 2 * (box.top + 24)), red);
    EXPECT_EQ(at(drawn, 2 * (box.left + 30), 2 * (box.top + 12)), roadColour);
    EXPECT_EQ(at(drawn, 2 * (box.left + 20), 2 * box.top), black);
    EXPECT_EQ(at(drawn, 2 * (box.left + 20), 2 * box.top + 1), black);
    EXPECT_NE(at(drawn, 2 * (box.left + 20), 2 * box.top + 2), black);
}

TEST_F(ZoomedScene, At50PercentThePictureIsScaledSmoothly) {
    const QImage drawn = paintAround(50);
    // Two by two checkerboard pixels become one grey pixel, not black or white.
    const QRgb inside = at(drawn, (box.left + 40) / 2, (box.top + 40) / 2);
    EXPECT_NEAR(qGray(inside), 128, 16);
    // The road is still drawn in its own colour, half as long.
    int roadPixels = 0;
    for (int y = (box.top + 2) / 2; y < (box.top + 24) / 2; ++y)
        roadPixels += at(drawn, (box.left + 30) / 2, y) == roadColour ? 1 : 0;
    EXPECT_GE(roadPixels, 9);
}

TEST_F(ZoomedScene, ATwiceAsDenseScreenShowsAt100PercentWhat200PercentShows) {
    // Device pixels for device pixels: the picture keeps one picture pixel per
    // screen pixel, the lattice is drawn at the screen's own resolution.
    const QImage dense = paintAround(100, 2.0);
    const QPoint denseOrigin = origin;
    const QImage zoomed = paintAround(200);
    for (int y = 2 * box.top; y < 2 * box.bottom; ++y)
        for (int x = 2 * box.left; x < 2 * box.right; ++x)
            ASSERT_EQ(dense.pixel(x - denseOrigin.x(), y - denseOrigin.y()), at(zoomed, x, y))
                << x << ", " << y;
}

TEST_F(ZoomedScene, HexSidesAreDrawnAtDeviceResolutionNotStretched) {
    picture.fill(white);
    overlay = Overlay{};
    auto blackRowsAt = [this](const QImage& image, int x, int fromY, int toY) {
        int rows = 0;
        for (int y = fromY; y < toY; ++y)
            rows += at(image, x, y) == black ? 1 : 0;
        return rows;
    };
    // The flat top side (the hex above has its own bottom side just above it):
    // one device pixel at 1x, two at 2x, black through.
    const QImage single = paintAround(100, 1.0);
    EXPECT_EQ(blackRowsAt(single, box.left + 20, box.top, box.top + 4), 1);
    const QImage dense = paintAround(100, 2.0);
    EXPECT_EQ(blackRowsAt(dense, 2 * (box.left + 20), 2 * box.top, 2 * box.top + 8), 2);

    // The upper left slanted side steps by single device pixels: stretched from
    // 1x, every pair of device rows would start at the same place.
    auto firstBlack = [&](int y) {
        for (int x = 2 * box.left - 2; x < 2 * (box.left + 17); ++x)
            if (at(dense, x, y) == black) return x;
        return -1;
    };
    int pairsThatDiffer = 0;
    for (int y = 2 * box.top + 2; y < 2 * (box.top + 24); y += 2) {
        ASSERT_GE(firstBlack(y), 0) << y;
        pairsThatDiffer += firstBlack(y) != firstBlack(y + 1) ? 1 : 0;
    }
    EXPECT_GE(pairsThatDiffer, 5);
}

} // namespace
} // namespace hq
