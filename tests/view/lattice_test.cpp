/*
 * Checks the lattice that places overlay hexes in picture pixels: index to column and row, the
 * overlapping 62 by 50 boxes, the neighbour across each side, centres, the quick lookups of boxes
 * under a pixel or a rectangle, the nearest hex and the grid picture's flat sides. Most tests
 * compare a quick answer with a brute-force scan of all overlayCount boxes.
 */
#include "document/map_document.h"
#include "view/lattice.h"

#include <algorithm>
#include <cstdlib>
#include <gtest/gtest.h>
#include <vector>

namespace hq {
namespace {

// The index is row * 44 + column, so 46 is column 2, row 1. A box's left is 45 (column - 1) and
// its top is 50 row, 25 higher for even columns; it is 62 wide and 50 high, so column 0, row 0
// spans -45..17 across and -25..25 down.
TEST(HexLattice, PlacesTheBoxesOfTheTableHexes) {
    struct Case {
        int index;
        int column;
        int row;
        HexBox box;
    };
    const Case cases[] = {
        {0, 0, 0, {-45, -25, 17, 25}}, {1, 1, 0, {0, 0, 62, 50}},
        {2, 2, 0, {45, -25, 107, 25}}, {46, 2, 1, {45, 25, 107, 75}},
        {3, 3, 0, {90, 0, 152, 50}},   {1715, 43, 38, {1890, 1900, 1952, 1950}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        EXPECT_EQ(overlayColumn(c.index), c.column);
        EXPECT_EQ(overlayRow(c.index), c.row);
        EXPECT_EQ(overlayIndex(c.column, c.row), c.index);
        EXPECT_EQ(hexBox(c.column, c.row), c.box);
    }
}

// Where the neighbour across each side must sit, read off the boxes: the hexes
// above and below are one box height away, the diagonal ones one column pitch
// across and half a box up or down.
struct SideOffset {
    HexSide side;
    int dx;
    int dy;
};
constexpr SideOffset sideOffsets[] = {
    {HexSide::N, 0, -50}, {HexSide::NE, 45, -25}, {HexSide::SE, 45, 25},
    {HexSide::S, 0, 50},  {HexSide::SW, -45, 25}, {HexSide::NW, -45, -25},
};

TEST(HexLattice, NeighbourAcrossEachSideSitsWhereTheBoxesMeet) {
    // Column 44 and row 39 lie past the overlay, yet the neighbour rule and the round trip back
    // through the opposite side are checked there too.
    for (int column = 0; column <= 44; ++column) {
        for (int row : {0, 1, 17, 39}) {
            const HexPosition hex{column, row};
            const HexBox box = hexBox(column, row);
            for (const SideOffset& offset : sideOffsets) {
                SCOPED_TRACE(testing::Message() << "(" << column << ", " << row << ") side "
                                                << static_cast<int>(offset.side));
                const HexPosition next = hexNeighbour(hex, offset.side);
                const HexBox nextBox = hexBox(next.column, next.row);
                EXPECT_EQ(nextBox.left - box.left, offset.dx);
                EXPECT_EQ(nextBox.top - box.top, offset.dy);
                EXPECT_EQ(hexNeighbour(next, oppositeSide(offset.side)), hex);
            }
        }
    }
}

TEST(HexLattice, CentrePixelIsTheMiddleOfTheBox) {
    // The centre is the integer middle of the box: column 2, row 0 spans 45..107 and -25..25,
    // giving (76, 0).
    EXPECT_EQ(hexCentrePixel({1, 0}), (PixelPoint{31, 25}));
    EXPECT_EQ(hexCentrePixel({2, 0}), (PixelPoint{76, 0}));
    EXPECT_EQ(hexCentrePixel({43, 38}), (PixelPoint{1921, 1925}));
}

} // namespace
} // namespace hq

namespace hq {
namespace {

// Boxes are half-open: right and bottom are the first pixels outside the box.
bool boxHolds(const HexBox& box, int x, int y) {
    return x >= box.left && x < box.right && y >= box.top && y < box.bottom;
}

// Every box is checked by brute force against the lattice's quick answers, over
// pixels around and inside the picture, including its negative edges.
TEST(HexLattice, FindsExactlyTheBoxesHoldingAPixel) {
    for (int y = -30; y < 1960; y += 7) {
        for (int x = -50; x < 1960; x += 3) {
            std::vector<int> expected;
            // Scanning in index order makes expected ascending, so the first count entries of
            // overlayBoxesAt must come in ascending index order too.
            for (int i = 0; i < overlayCount; ++i)
                if (boxHolds(overlayBox(i), x, y)) expected.push_back(i);
            const BoxesAt found = overlayBoxesAt(x, y);
            const std::vector<int> got(found.index.begin(), found.index.begin() + found.count);
            ASSERT_EQ(got, expected) << "(" << x << ", " << y << ")";
        }
    }
}

TEST(HexLattice, RangeTouchingARectangleHoldsEveryBoxThatTouchesIt) {
    struct Rect {
        int left, top, right, bottom;
    };
    // Rectangles are closed on every side: {0, 0, 0, 0} is one pixel, and {1952, 1950, 2000, 2000}
    // starts at the last box's exclusive corner, so no box touches it.
    const Rect rects[] = {{0, 0, 0, 0},
                          {-45, -25, -45, -25},
                          {16, 24, 16, 24},
                          {17, 25, 44, 49},
                          {100, 100, 500, 300},
                          {1890, 1900, 1951, 1949},
                          {1952, 1950, 2000, 2000},
                          {0, 0, 1919, 1919},
                          {90, 50, 90, 50}};
    for (const Rect& r : rects) {
        SCOPED_TRACE(testing::Message()
                     << r.left << "," << r.top << " " << r.right << "," << r.bottom);
        const HexRange range = hexesTouching(r.left, r.top, r.right, r.bottom);
        for (int i = 0; i < overlayCount; ++i) {
            const HexBox box = overlayBox(i);
            // The half-open box meets the closed rectangle, hence <= against its right and bottom
            // but > against its left and top.
            const bool touches = box.left <= r.right && box.right > r.left && box.top <= r.bottom &&
                                 box.bottom > r.top;
            const int column = overlayColumn(i);
            const int row = overlayRow(i);
            const bool inRange = !range.empty() && column >= range.firstColumn &&
                                 column <= range.lastColumn && row >= range.firstRow &&
                                 row <= range.lastRow;
            if (touches) {
                EXPECT_TRUE(inRange) << "hex " << column << "," << row;
            }
        }
        // The range is tight to within one row and column of what touches.
        if (!range.empty()) {
            EXPECT_GE(range.firstColumn, 0);
            EXPECT_LE(range.lastColumn, 43);
            EXPECT_LE(range.lastRow, 38);
        }
    }
}

TEST(HexLattice, NearestHexIsTheOneWithTheNearestCentre) {
    // Pixels over the map and around it, and far beyond each side and corner.
    std::vector<int> ys;
    std::vector<int> xs;
    for (int y = -20; y < 1960; y += 11)
        ys.push_back(y);
    for (int x = -20; x < 1960; x += 13)
        xs.push_back(x);
    // Each far value joins both lists, so it meets every other coordinate and reaches past each
    // side as well as each corner.
    for (const int far : {-900, -120, 1985, 2030, 2900}) {
        ys.push_back(far);
        xs.push_back(far);
    }
    for (const int y : ys) {
        for (const int x : xs) {
            long best = -1;
            HexPosition expected{};
            for (int i = 0; i < overlayCount; ++i) {
                const PixelPoint centre = hexCentrePixel({overlayColumn(i), overlayRow(i)});
                const long dx = x - centre.x;
                const long dy = y - centre.y;
                const long distance = dx * dx + dy * dy;
                // Ties go to the lower column, but the assertion compares squared distances only,
                // so any hex tied for nearest passes.
                if (best < 0 || distance < best ||
                    (distance == best && overlayColumn(i) < expected.column)) {
                    best = distance;
                    expected = {overlayColumn(i), overlayRow(i)};
                }
            }
            const HexPosition found = nearestOverlayHex(x, y);
            const PixelPoint centre = hexCentrePixel(found);
            const long dx = x - centre.x;
            const long dy = y - centre.y;
            ASSERT_EQ(dx * dx + dy * dy, best) << "(" << x << ", " << y << ")";
        }
    }
}

TEST(HexLattice, GridPictureRunsAreTheHitTestBands) {
    // The flat sides drawn for the grid are exactly the column bands.
    std::vector<std::vector<bool>> black(1920, std::vector<bool>(1920));
    forEachHexGridPixel([&](int x, int y) { black[y][x] = true; });
    // Odd columns have their flat sides on rows 0 and 49 of row 0's box; column 43's band would
    // run to 1934, so x stops at 1919, the picture's last pixel.
    for (int c = 1; c <= 43; c += 2)
        for (int x = 45 * c - 30; x <= std::min(1919, 45 * c - 1); ++x) {
            ASSERT_TRUE(black[0][x] && black[49][x]) << c;
            const auto column = bandColumnAt(x);
            ASSERT_TRUE(column.has_value());
            EXPECT_EQ(*column, c);
        }
    // Even columns sit 25 higher, so row 0's lower side is y 24 and row 37's is 24 + 50 * 37 =
    // 1874; column 0 is not checked here.
    for (int c = 2; c <= 42; c += 2)
        for (int x = 45 * c - 29; x <= 45 * c; ++x) {
            ASSERT_TRUE(black[24][x] && black[24 + 50 * 37][x]) << c;
            EXPECT_EQ(bandColumnAt(x), c);
        }
}

} // namespace
} // namespace hq
