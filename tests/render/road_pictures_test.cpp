#include "render/road_pictures.h"

#include <QColor>
#include <QImage>
#include <cmath>
#include <cstdlib>
#include <gtest/gtest.h>

namespace hq {
namespace {

constexpr QRgb black = 0xff000000;
constexpr QRgb road = 0xffff7fff;

bool isTransparent(const QImage& image, int x, int y) {
    return qAlpha(image.pixel(x, y)) == 0;
}

// The road colour somewhere within `radius` pixels of (x, y).
bool roadNear(const QImage& image, int x, int y, int radius) {
    for (int dy = -radius; dy <= radius; ++dy)
        for (int dx = -radius; dx <= radius; ++dx)
            if (image.pixel(x + dx, y + dy) == road) return true;
    return false;
}

TEST(RoadPicture, PictureZeroIsTheBareHexOutline) {
    const QImage picture = drawRoadPicture(0);
    ASSERT_EQ(picture.size(), QSize(62, 50));
    ASSERT_TRUE(picture.hasAlphaChannel());

    // Flat sides: black exactly on x = 15..44 of the first and last row.
    for (const int y : {0, 49})
        for (int x = 0; x < 62; ++x)
            EXPECT_EQ(picture.pixel(x, y) == black, x >= 15 && x <= 44) << x << ", " << y;
    EXPECT_EQ(picture.pixel(0, 24), black);
    EXPECT_EQ(picture.pixel(61, 24), black);

    // Every other row has exactly one black pixel per slanted side, one pixel at
    // most from the straight line between the side's corners; between them the
    // picture is transparent.
    for (int y = 1; y < 49; ++y) {
        SCOPED_TRACE(y);
        const double leftX = y <= 24 ? 15.0 * (24 - y) / 24 : 15.0 * (y - 24) / 25;
        const double rightX = y <= 24 ? 44 + 17.0 * y / 24 : 61 - 17.0 * (y - 24) / 25;
        int blackCount = 0;
        int firstBlack = -1;
        int lastBlack = -1;
        for (int x = 0; x < 62; ++x) {
            if (picture.pixel(x, y) == black) {
                ++blackCount;
                if (firstBlack < 0) firstBlack = x;
                lastBlack = x;
            } else {
                EXPECT_TRUE(isTransparent(picture, x, y)) << x;
            }
        }
        EXPECT_EQ(blackCount, 2);
        EXPECT_LE(std::abs(firstBlack - leftX), 1.0);
        EXPECT_LE(std::abs(lastBlack - rightX), 1.0);
    }
}

TEST(RoadPicture, EachBitDrawsTheRoadToItsSide) {
    struct Side {
        int bit;
        int x, y; // a point on the road halfway from the centre to the side
    };
    // Halfway from (30, 24) to N (30, 1), NE (51, 12), SE (52, 36), S (30, 48),
    // SW (8, 37) and NW (8, 12).
    const Side sides[] = {{0, 30, 12}, {1, 40, 18}, {2, 41, 30},
                          {3, 30, 36}, {4, 19, 30}, {5, 19, 18}};
    const QImage all = drawRoadPicture(63);
    EXPECT_EQ(all.pixel(30, 24), road);
    for (const Side& side : sides) {
        SCOPED_TRACE(side.bit);
        const QImage one = drawRoadPicture(1 << side.bit);
        EXPECT_TRUE(roadNear(one, side.x, side.y, 1));
        EXPECT_TRUE(roadNear(all, side.x, side.y, 1));
        // No other side's road is drawn.
        for (const Side& other : sides) {
            if (other.bit != side.bit) {
                EXPECT_FALSE(roadNear(one, other.x, other.y, 1)) << "road " << other.bit;
            }
        }
    }
    // The ends reach close to the middles of the sides.
    EXPECT_TRUE(roadNear(all, 30, 2, 1));
    EXPECT_TRUE(roadNear(all, 30, 47, 1));
    EXPECT_TRUE(roadNear(all, 50, 13, 1));
    EXPECT_TRUE(roadNear(all, 51, 35, 1));
    EXPECT_TRUE(roadNear(all, 9, 36, 1));
    EXPECT_TRUE(roadNear(all, 9, 13, 1));
}

TEST(RoadPicture, RoadsAreAboutThreePixelsWideAndLeaveTheOutline) {
    const QImage north = drawRoadPicture(1);
    const QImage bare = drawRoadPicture(0);
    EXPECT_EQ(north.pixel(30, 5), road);
    EXPECT_NE(bare.pixel(30, 5), road);
    int width = 0;
    for (int x = 20; x < 40; ++x)
        width += north.pixel(x, 10) == road ? 1 : 0;
    EXPECT_GE(width, 2);
    EXPECT_LE(width, 4);
    // The outline stays whole where the road meets it.
    EXPECT_EQ(north.pixel(30, 0), black);
    const QImage all = drawRoadPicture(63);
    for (int x = 15; x <= 44; ++x) {
        EXPECT_EQ(all.pixel(x, 0), black) << x;
        EXPECT_EQ(all.pixel(x, 49), black) << x;
    }
}

} // namespace
} // namespace hq
