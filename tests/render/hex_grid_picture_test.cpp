#include "render/hex_grid_picture.h"
#include "view/lattice.h"

#include <QImage>
#include <gtest/gtest.h>

namespace hq {
namespace {

constexpr QRgb black = 0xff000000;

class HexGridPicture : public testing::Test {
  protected:
    static void SetUpTestSuite() { grid = new QImage(drawHexGridPicture()); }
    static void TearDownTestSuite() {
        delete grid;
        grid = nullptr;
    }

    static bool blackAt(int x, int y) {
        return x >= 0 && y >= 0 && x < 1920 && y < 1920 && grid->pixel(x, y) == black;
    }
    static bool blackNear(int x, int y) {
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                if (blackAt(x + dx, y + dy)) return true;
        return false;
    }

    static QImage* grid;
};

QImage* HexGridPicture::grid = nullptr;

TEST_F(HexGridPicture, IsATransparentSquareOfTheMapAreasSize) {
    ASSERT_EQ(grid->size(), QSize(1920, 1920));
    EXPECT_TRUE(grid->hasAlphaChannel());
    for (const QRgb pixel : {grid->pixel(30, 25), grid->pixel(1919, 1919), grid->pixel(1000, 1)})
        EXPECT_EQ(qAlpha(pixel), 0);
}

TEST_F(HexGridPicture, DrawsEveryFlatSideRun) {
    auto checkRun = [](int from, int to, int y) {
        for (int x = from; x <= std::min(to, 1919); ++x)
            ASSERT_TRUE(blackAt(x, y)) << "(" << x << ", " << y << ")";
    };
    for (int c = 1; c <= 43; c += 2) {
        for (int k = 0; k <= 38; ++k)
            checkRun(45 * c - 30, 45 * c - 1, 50 * k);
        for (int k = 0; k <= 37; ++k)
            checkRun(45 * c - 30, 45 * c - 1, 50 * k + 49);
    }
    for (int c = 2; c <= 42; c += 2)
        for (int k = 0; k <= 37; ++k)
            checkRun(45 * c - 29, 45 * c, 24 + 50 * k);
}

TEST_F(HexGridPicture, LeavesTheInsideOfEveryHexClear) {
    // The middle of each hex, 12 pixels around its centre, holds no side.
    for (int c = 1; c <= 42; ++c) {
        for (int r = 0; r <= 37; ++r) {
            const HexBox box = hexBox(c, r);
            const int centreX = box.left + 30;
            const int centreY = box.top + 24;
            if (centreY < 12) continue;
            for (int dy = -12; dy <= 12; dy += 4)
                for (int dx = -12; dx <= 12; dx += 4)
                    ASSERT_EQ(qAlpha(grid->pixel(centreX + dx, centreY + dy)), 0)
                        << "hex (" << c << ", " << r << ")";
        }
    }
}

TEST_F(HexGridPicture, SlantedSidesJoinTheRunEndsToTheCorners) {
    // Along each slanted side of an odd column's hex, between the end of a flat
    // run and the corner where the neighbouring even column's run starts or
    // ends, every row has a black pixel within one pixel of the straight line.
    for (int c = 1; c <= 43; c += 2) {
        for (int r = 0; r <= 37; ++r) {
            const int top = 50 * r;
            const int corner = top + 24;
            const struct {
                int x0, y0, x1, y1;
            } sides[] = {
                {45 * c - 1, top, 45 * c + 16, corner},       // upper right
                {45 * c + 16, corner, 45 * c - 1, top + 49},  // lower right
                {45 * c - 30, top, 45 * c - 45, corner},      // upper left
                {45 * c - 45, corner, 45 * c - 30, top + 49}, // lower left
            };
            for (const auto& side : sides) {
                const int rows = side.y1 - side.y0;
                const int step = rows > 0 ? 1 : -1;
                for (int y = side.y0; y != side.y1 + step; y += step) {
                    const double t = static_cast<double>(y - side.y0) / rows;
                    const int x = static_cast<int>(side.x0 + t * (side.x1 - side.x0) + 0.5);
                    if (x > 1919) continue;
                    ASSERT_TRUE(blackNear(x, y))
                        << "hex (" << c << ", " << r << ") at (" << x << ", " << y << ")";
                }
            }
        }
    }
}

TEST_F(HexGridPicture, EvenRunsEndOnTheOddHexCorners) {
    // The corners of hex (1, 0) and (3, 0) touch the run of column 2 at y = 24.
    EXPECT_TRUE(blackAt(61, 24));
    EXPECT_TRUE(blackAt(90, 24));
    EXPECT_TRUE(blackAt(0, 24));
    // Column 0 has no flat side of its own.
    EXPECT_FALSE(blackAt(5, 0));
    EXPECT_FALSE(blackAt(5, 24));
}

} // namespace
} // namespace hq
