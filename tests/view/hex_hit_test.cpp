#include "view/hex_hit.h"
#include "view/lattice.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <optional>
#include <utility>

namespace hq {
namespace {

// The band search written out as a loop over all 44 columns, the way the rule
// reads; the closed form in hexHitTest must agree with it everywhere.
int bandColumnByLoop(int x) {
    for (int c = 0; c <= 43; ++c) {
        int low = 0;
        int high = 5;
        if (c % 2 == 1) {
            low = 45 * c - 30;
            high = 45 * c - 1;
        } else if (c > 0) {
            low = 45 * c - 29;
            high = 45 * c;
        }
        if (x >= low && x <= high) return c;
    }
    return -1;
}

HitTestRecord hitFrom(int x, int y, int oldColumn, int oldRow) {
    HitTestRecord record{x, y, oldColumn, oldRow};
    hexHitTest(record);
    return record;
}

TEST(HexHitTest, FindsTheHexUnderPixelsOnTheBandEdges) {
    struct Case {
        int x, y, column, row;
    };
    const Case cases[] = {
        {0, 0, 0, 0},   {5, 24, 0, 0},      {5, 25, 0, 1},        {15, 0, 1, 0},
        {44, 49, 1, 0}, {15, 50, 1, 1},     {61, 24, 2, 0},       {61, 25, 2, 1},
        {90, 74, 2, 1}, {90, 75, 2, 2},     {1934, 1949, 43, 38}, {1890, 1924, 42, 38},
        {105, 0, 3, 0}, {134, 1949, 3, 38},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "(" << c.x << ", " << c.y << ")");
        const HitTestRecord record = hitFrom(c.x, c.y, 7, 9);
        EXPECT_EQ(record.hitColumn, c.column);
        EXPECT_EQ(record.hitRow, c.row);
        EXPECT_EQ(record.pointerX, c.x);
        EXPECT_EQ(record.pointerY, c.y);
    }
}

TEST(HexHitTest, KeepsTheOldHexOutsideTheMapWhereNoBandIs) {
    for (const int x : {-1, -45, 1935, 1950, 100000}) {
        for (const int y : {-30, 0, 24, 25, 700, 1919, 1949, 1950}) {
            SCOPED_TRACE(testing::Message() << "(" << x << ", " << y << ")");
            const HitTestRecord record = hitFrom(x, y, 7, 9);
            EXPECT_EQ(record.hitColumn, 7);
            EXPECT_EQ(record.hitRow, 9);
        }
    }
    // Between the bands, but above or below the map.
    for (const int x : {6, 10, 14, 45, 50, 60, 91, 100, 104})
        for (const int y : {-1, -30, 1920, 1950}) {
            SCOPED_TRACE(testing::Message() << "(" << x << ", " << y << ")");
            const HitTestRecord record = hitFrom(x, y, 7, 9);
            EXPECT_EQ(record.hitColumn, 7);
            EXPECT_EQ(record.hitRow, 9);
        }
}

TEST(HexHitTest, SetsTheColumnButKeepsTheRowWhenTheRowIsOutOfRange) {
    struct Case {
        int x, y, column;
    };
    const Case cases[] = {
        {61, 1925, 2}, {90, 1949, 2}, {1890, 1930, 42}, // below an even column's last row
        {15, -1, 1},   {61, -1, 2},   {3, -50, 0},      // above the picture
        {44, 1950, 1}, {61, 5000, 2},                   // below everything
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "(" << c.x << ", " << c.y << ")");
        const HitTestRecord record = hitFrom(c.x, c.y, 7, 9);
        EXPECT_EQ(record.hitColumn, c.column);
        EXPECT_EQ(record.hitRow, 9);
    }
}

TEST(HexHitTest, BandsStartAndEndWhereTheTableSays) {
    struct Band {
        int column, low, high;
    };
    const Band bands[] = {
        {0, 0, 5},      {1, 15, 44},      {2, 61, 90},      {3, 105, 134},    {4, 151, 180},
        {22, 961, 990}, {23, 1005, 1034}, {41, 1815, 1844}, {42, 1861, 1890}, {43, 1905, 1934},
    };
    for (const Band& band : bands) {
        SCOPED_TRACE(band.column);
        EXPECT_EQ(hitFrom(band.low, 100, 99, 0).hitColumn, band.column);
        EXPECT_EQ(hitFrom(band.high, 100, 99, 0).hitColumn, band.column);
        EXPECT_EQ(bandColumnAt(band.low - 1), std::nullopt);
        EXPECT_EQ(bandColumnAt(band.high + 1), std::nullopt);
    }
}

TEST(HexHitTest, ClosedFormAgreesWithTheColumnLoopForEveryX) {
    for (int x = -5; x <= 1940; ++x) {
        const int expected = bandColumnByLoop(x);
        EXPECT_EQ(bandColumnAt(x).value_or(-1), expected) << "x = " << x;
        if (expected >= 0) {
            EXPECT_EQ(hitFrom(x, 100, 99, 0).hitColumn, expected) << "x = " << x;
        }
    }
}

// The middle of hex (c, r): its box is 62 x 50 pixels with the left side at
// 45 (c - 1) and the top at 50 r, half a hex (25) higher for even columns.
struct Middle {
    double x, y;
};
Middle hexMiddle(int c, int r) {
    return {45.0 * (c - 1) + 30.5, 50.0 * r - (c % 2 == 0 ? 25.0 : 0.0) + 24.5};
}

double distance(int x, int y, Middle middle) {
    return std::hypot(x - middle.x, y - middle.y);
}

struct Nearest {
    int column = -1, row = -1;
    double distance = 1e9;
    double secondDistance = 1e9; // to the next nearest middle
};

// Every overlay hex looked at; a pixel's hex is among those with nearby middles.
Nearest nearestMiddle(int x, int y) {
    Nearest nearest;
    for (int c = 0; c < 44; ++c)
        for (int r = 0; r < 39; ++r) {
            const double d = distance(x, y, hexMiddle(c, r));
            if (d < nearest.distance) {
                nearest.secondDistance = nearest.distance;
                nearest = {c, r, d, nearest.distance};
            } else if (d < nearest.secondDistance) {
                nearest.secondDistance = d;
            }
        }
    return nearest;
}

// A press or move in the strips where the slanted sides of neighbouring columns
// meet finds the hex under the pointer, however far the last hex was.
TEST(HexHitTest, StripPixelsGiveTheHexWithTheNearestMiddle) {
    const std::pair<int, int> pixels[] = {
        {6, 0},       {10, 12},    {10, 24},     {14, 37},     {8, 49},     {10, 700},
        {45, 24},     {50, 10},    {50, 40},     {57, 35},     {55, 70},    {47, 1010},
        {91, 5},      {100, 24},   {100, 49},    {104, 60},    {95, 1899},  {135, 26},
        {140, 12},    {150, 48},   {183, 10},    {185, 40},    {946, 990},  {955, 1024},
        {1035, 310},  {1040, 320}, {1848, 1510}, {1855, 1519}, {1891, 100}, {1895, 1905},
        {1900, 1880}, {12, 1919},  {53, 1919},   {1898, 0},
    };
    for (const auto& [x, y] : pixels) {
        SCOPED_TRACE(testing::Message() << "(" << x << ", " << y << ")");
        ASSERT_EQ(bandColumnByLoop(x), -1) << "the table holds strip pixels only";
        const Nearest expected = nearestMiddle(x, y);
        // Clear of the sides, where the outline and the nearest middle agree.
        ASSERT_GT(expected.secondDistance - expected.distance, 2.0);
        const HitTestRecord record = hitFrom(x, y, 30, 30);
        EXPECT_EQ(record.hitColumn, expected.column);
        EXPECT_EQ(record.hitRow, expected.row);
    }
}

// Inside the map every pixel goes to a hex whose middle is the nearest or, on
// the drawn sides, about as near (the sides run within two pixels of the line
// halfway between the middles); where a band takes the pixel, its answer stands.
TEST(HexHitTest, EveryPixelOfTheMapGoesToTheHexAroundIt) {
    int farFromItsHex = 0;
    for (int y = 0; y < 1920; ++y) {
        for (int x = 0; x < 1920; ++x) {
            const HitTestRecord record = hitFrom(x, y, 99, 99);
            const int band = bandColumnByLoop(x);
            if (band >= 0) {
                ASSERT_EQ(record.hitColumn, band) << x << "," << y;
                continue;
            }
            ASSERT_TRUE(record.hitColumn >= 0 && record.hitColumn < 44 && record.hitRow >= 0 &&
                        record.hitRow < 39)
                << x << "," << y;
            // Near middles only: the nearest lies within a column and a row.
            double best = 1e9;
            for (int c = std::max(0, x / 45 - 1); c <= std::min(43, x / 45 + 2); ++c)
                for (int r = std::max(0, y / 50 - 1); r <= std::min(38, y / 50 + 2); ++r)
                    best = std::min(best, distance(x, y, hexMiddle(c, r)));
            const Middle found = hexMiddle(record.hitColumn, record.hitRow);
            const double foundDistance = distance(x, y, found);
            // How far past the halfway line towards the nearer middle the pixel
            // lies: (d_found^2 - d_best^2) / (2 * spacing), spacing at least 50.
            if ((foundDistance * foundDistance - best * best) / (2 * 50.0) > 2.5 &&
                farFromItsHex++ < 5)
                ADD_FAILURE() << "(" << x << ", " << y << ") gives " << record.hitColumn << ","
                              << record.hitRow;
        }
    }
    EXPECT_EQ(farFromItsHex, 0);
}

// The hexagon of hex (c, r) as the outline is drawn: flat sides on box rows 0
// and 49 from box column 15 to 44, corners at (0, 24) and (61, 24).
bool wellInsideHexagon(int c, int r, int x, int y) {
    const double left = 45.0 * (c - 1);
    const double top = 50.0 * r - (c % 2 == 0 ? 25.0 : 0.0);
    const double bx = x - left;
    const double by = y - top;
    const double margin = 1.5;
    if (by < margin || by > 49 - margin) return false;
    // Half width of the hexagon at this row: 15 at the flat sides, 30.5 at the corners.
    const double fromMiddleRow = std::abs(by - 24.5) / 24.5;
    const double halfWidth = 30.5 - 15.5 * fromMiddleRow;
    return std::abs(bx - 30.5) < halfWidth - margin * 1.25;
}

TEST(HexHitTest, PixelsWellInsideAnOutlineGiveThatHex) {
    for (int c = 0; c < 44; ++c)
        for (int r = 0; r < 39; ++r) {
            const Middle middle = hexMiddle(c, r);
            for (int y = static_cast<int>(middle.y) - 25; y <= middle.y + 25; ++y)
                for (int x = static_cast<int>(middle.x) - 31; x <= middle.x + 31; ++x) {
                    if (x < 0 || y < 0 || x >= 1920 || y >= 1920) continue;
                    // A band's answer stands, also where column 0's six
                    // pixels reach into column 1's hexes.
                    if (!wellInsideHexagon(c, r, x, y) || bandColumnByLoop(x) >= 0) continue;
                    const HitTestRecord record = hitFrom(x, y, 99, 99);
                    ASSERT_EQ(record.hitColumn, c) << "(" << x << ", " << y << ")";
                    ASSERT_EQ(record.hitRow, r) << "(" << x << ", " << y << ")";
                }
        }
}

TEST(HexHitTest, RowRulesFollowTheColumnParity) {
    struct Case {
        int y, evenRow, oddRow; // -1: row unchanged
    };
    const Case cases[] = {
        {-1, -1, -1},   {0, 0, 0},      {24, 0, 0},     {25, 1, 0},
        {49, 1, 0},     {50, 1, 1},     {74, 1, 1},     {75, 2, 1},
        {1874, 37, 37}, {1875, 38, 37}, {1899, 38, 37}, {1900, 38, 38},
        {1924, 38, 38}, {1925, -1, 38}, {1949, -1, 38}, {1950, -1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.y);
        HitTestRecord even{0, c.y, 4, 77};
        evenColumnRow(even);
        EXPECT_EQ(even.hitRow, c.evenRow < 0 ? 77 : c.evenRow);
        HitTestRecord odd{0, c.y, 5, 77};
        oddColumnRow(odd);
        EXPECT_EQ(odd.hitRow, c.oddRow < 0 ? 77 : c.oddRow);
    }
}

TEST(ToPicturePixels, DividesByTheTwipsFactorsAndRoundsHalvesToEven) {
    struct Case {
        float xTwips, yTwips;
        int twipsX, twipsY;
        int x, y;
    };
    const Case cases[] = {
        {22.5f, 37.5f, 15, 15, 2, 2}, // 1.5 and 2.5 both go to 2
        {52.5f, 67.5f, 15, 15, 4, 4}, // 3.5 up, 4.5 down
        {0.0f, 15.0f, 15, 15, 0, 1},
        {300.0f, 300.0f, 15, 12, 20, 25},
        {-22.5f, -7.4f, 15, 15, -2, 0}, // left of and above the picture
        {28800.0f, 28785.0f, 15, 15, 1920, 1919},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.xTwips << ", " << c.yTwips);
        HitTestRecord record{-9, -9, 3, 4};
        toPicturePixels(record, c.xTwips, c.yTwips, c.twipsX, c.twipsY);
        EXPECT_EQ(record.pointerX, c.x);
        EXPECT_EQ(record.pointerY, c.y);
        EXPECT_EQ(record.hitColumn, 3);
        EXPECT_EQ(record.hitRow, 4);
    }
}

TEST(ToPicturePixels, SurvivesAZeroFactor) {
    HitTestRecord record;
    toPicturePixels(record, 30.0f, 45.0f, 0, -15);
    EXPECT_EQ(record.pointerX, 30);
    EXPECT_EQ(record.pointerY, 45);
}

} // namespace
} // namespace hq
