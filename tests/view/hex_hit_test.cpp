#include "view/hex_hit.h"

#include <gtest/gtest.h>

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

TEST(HexHitTest, KeepsTheOldHexBetweenAndBeyondTheBands) {
    for (const int x : {-1, 6, 10, 14, 45, 50, 60, 91, 100, 104, 1935, 1950, 100000}) {
        for (const int y : {-30, 0, 24, 25, 700, 1949, 1950}) {
            SCOPED_TRACE(testing::Message() << "(" << x << ", " << y << ")");
            const HitTestRecord record = hitFrom(x, y, 7, 9);
            EXPECT_EQ(record.hitColumn, 7);
            EXPECT_EQ(record.hitRow, 9);
        }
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
        EXPECT_EQ(hitFrom(band.low - 1, 100, 99, 0).hitColumn, 99);
        EXPECT_EQ(hitFrom(band.high + 1, 100, 99, 0).hitColumn, 99);
    }
}

TEST(HexHitTest, ClosedFormAgreesWithTheColumnLoopForEveryX) {
    for (int x = -5; x <= 1940; ++x) {
        const int expected = bandColumnByLoop(x);
        EXPECT_EQ(hitFrom(x, 100, 99, 0).hitColumn, expected < 0 ? 99 : expected) << "x = " << x;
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
