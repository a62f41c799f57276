/*
 * Checks the main window's layout in twips: the design places of every control, how layoutWindow
 * moves and stretches them for a new window size, and the two sizing helpers for the map square
 * and the scroll values. A fixture copies the design geometry, sets the slider rectangles, and
 * stores it as a starting point. Each layout test then compares a laid-out copy against that
 * start, field by field. The expected numbers are written as sums of control sizes, so each can be
 * traced back to one rule.
 */
#include "view/window_layout.h"

#include <gtest/gtest.h>

namespace hq {
namespace {

TEST(InitialWindowGeometry, HoldsTheDesignPlaces) {
    const WindowGeometry g = initialWindowGeometry();
    EXPECT_EQ(g.list1, (TwipsRect{0, 0, 1455, 3375}));
    EXPECT_EQ(g.file1, (TwipsRect{0, 3360, 1455, 1260}));
    EXPECT_EQ(g.frame1, (TwipsRect{0, 0, 1455, 1095}));
    EXPECT_EQ(g.frame3, (TwipsRect{840, 1320, 1695, 5295}));
    EXPECT_EQ(g.text4, (TwipsRect{1440, 0, 255, 5415}));
    EXPECT_EQ(g.vScroll1, (TwipsRect{1440, 240, 255, 1455}));
    EXPECT_EQ(g.text2, (TwipsRect{1680, 0, 6615, 315}));
    EXPECT_EQ(g.hScroll1, (TwipsRect{1680, 0, 1455, 255}));
    EXPECT_EQ(g.command1, (TwipsRect{3240, 0, 1335, 255}));
    EXPECT_EQ(g.command2, (TwipsRect{4680, 0, 1455, 255}));
    EXPECT_EQ(g.text5, (TwipsRect{8640, 0, 255, 5415}));
    EXPECT_EQ(g.text3, (TwipsRect{1680, 5280, 6495, 285}));
    EXPECT_EQ(g.text1, (TwipsRect{5760, 5640, 1935, 285}));
    // 255 + 1455 + 30 and 315 + 50; 1920 pixels of 15 twips and 20 twips.
    EXPECT_EQ(g.frame2, (TwipsRect{1740, 365, 28820, 28820}));
    // The two helpers return the same corner that frame2 holds, so code that places the map can
    // use either source.
    EXPECT_EQ(mapAreaLeft(g), 1740);
    EXPECT_EQ(mapAreaTop(g), 365);
}

// The design geometry leaves the two slider rectangles unset. This fixture gives them fixed sizes
// so that the slider-dependent offsets come out as round differences.
class LayoutWindow : public testing::Test {
  protected:
    LayoutWindow() {
        // Slider sizes chosen here so every expected number below is plain arithmetic.
        before.flatScrollBar1 = {100, 200, 2000, 285};
        before.flatScrollBar2 = {300, 400, 255, 1500};
        before.text2.left = 1455; // where start-up moves the top bar
    }
    WindowGeometry before = initialWindowGeometry();
};

// At 12000 x 9000 both size rules apply. The right side forms a chain: text5 sits 355 in from the
// right edge, flatScrollBar1 sits to the left of it, and text1 sits 50 to the left of the slider.
// The bottom bars all share top 8050.
TEST_F(LayoutWindow, FollowsAWideAndHighWindow) {
    WindowGeometry g = before;
    layoutWindow(g, 12000, 9000);

    WindowGeometry expected = before;
    expected.frame2.top = 365;
    expected.frame2.left = 1740;
    expected.text5.left = 11645;  // 12000 - (255 + 100)
    expected.text2.width = 10545; // 12000 - 1455
    expected.text3.width = 10545;
    expected.flatScrollBar2.left = 11645;
    expected.flatScrollBar1.left = 9645; // 12000 - (2000 + 255 + 100)
    expected.text1.left = 7660;          // 9645 - (1935 + 50)
    expected.frame1.height = 9000;
    expected.image1.height = 8000; // 9000 - 1000
    expected.file1.height = 4875;  // 9000 - (3375 + 750)
    expected.text3.top = 8050;     // 9000 - (285 + 315 + 350)
    expected.text4.height = 9000;
    expected.text5.height = 9000;
    expected.flatScrollBar2.top = 6465; // 9000 - (1500 + 285 + 750)
    expected.flatScrollBar1.top = 8050;
    expected.text1.top = 8050;
    // frame3 takes the top of file1, which is 3360, so the legend covers the map file list.
    expected.frame3.top = 3360; // over the map file list
    expected.frame3.left = 0;
    EXPECT_EQ(g.frame2, expected.frame2);
    EXPECT_EQ(g.text5, expected.text5);
    EXPECT_EQ(g.text2, expected.text2);
    EXPECT_EQ(g.text3, expected.text3);
    EXPECT_EQ(g.text4, expected.text4);
    EXPECT_EQ(g.text1, expected.text1);
    EXPECT_EQ(g.flatScrollBar1, expected.flatScrollBar1);
    EXPECT_EQ(g.flatScrollBar2, expected.flatScrollBar2);
    EXPECT_EQ(g.frame1, expected.frame1);
    EXPECT_EQ(g.image1, expected.image1);
    EXPECT_EQ(g.file1, expected.file1);
    EXPECT_EQ(g.frame3, expected.frame3);
    // Nothing else moves: the lists, scroll bars and buttons keep their places.
    EXPECT_EQ(g.list1, expected.list1);
    EXPECT_EQ(g.vScroll1, expected.vScroll1);
    EXPECT_EQ(g.hScroll1, expected.hScroll1);
    EXPECT_EQ(g.command1, expected.command1);
    EXPECT_EQ(g.command2, expected.command2);
}

// The width rule applies only above 7505 twips, and the height rule only above 6000. Each pair of
// cases sits on one side of a limit. The 3000 x 2000 case falls below both.
TEST_F(LayoutWindow, KeepsThePlacesOfANarrowOrLowWindow) {
    struct Case {
        int width, height;
        bool widthApplies, heightApplies;
    };
    const Case cases[] = {
        {7505, 6000, false, false},
        {7506, 6000, true, false},
        {7505, 6001, false, true},
        {3000, 2000, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
        WindowGeometry g = before;
        layoutWindow(g, c.width, c.height);
        // The formulas are compared against their expected use, so a field that happens to keep
        // its design value still counts as not laid out.
        EXPECT_EQ(g.text5.left == c.width - 355, c.widthApplies);
        EXPECT_EQ(g.text2.width == c.width - 1455, c.widthApplies);
        EXPECT_EQ(g.flatScrollBar1.left == c.width - 2355, c.widthApplies);
        EXPECT_EQ(g.text3.top == c.height - 950, c.heightApplies);
        EXPECT_EQ(g.file1.height == c.height - 4125, c.heightApplies);
        EXPECT_EQ(g.text4.height == c.height, c.heightApplies);
        if (!c.widthApplies) {
            // Even when the width rule is skipped, text5's height still follows the height rule in
            // the 6001 case.
            EXPECT_EQ(g.text5, (TwipsRect{8640, 0, 255, c.heightApplies ? c.height : 5415}));
            EXPECT_EQ(g.text1.left, 5760);
            EXPECT_EQ(g.flatScrollBar2.left, 300);
        }
        if (!c.heightApplies) {
            EXPECT_EQ(g.frame1, before.frame1);
            EXPECT_EQ(g.image1, before.image1);
            EXPECT_EQ(g.file1, before.file1);
            EXPECT_EQ(g.flatScrollBar2.top, 400);
            EXPECT_EQ(g.text1.top, 5640);
        }
        // The map area and the legend are placed whatever the size.
        EXPECT_EQ(g.frame2.left, 1740);
        EXPECT_EQ(g.frame2.top, 365);
        EXPECT_EQ(g.frame3.left, 0);
        EXPECT_EQ(g.frame3.top, 3360);
    }
}

// Neither size of 5000 x 5000 passes a limit, so every field keeps the value from the 12000 x 9000
// layout. Nothing returns to the design places.
TEST_F(LayoutWindow, ShrinkingBelowTheLimitsKeepsTheLastAppliedPlaces) {
    WindowGeometry g = before;
    layoutWindow(g, 12000, 9000);
    const WindowGeometry wide = g;
    layoutWindow(g, 5000, 5000);
    EXPECT_EQ(g, wide);
}

// The picture sizes are passed in twips at 15 per pixel. In these cases a picture that is at least
// as high as it is wide takes the height rule, and a picture taller than wide takes the width
// rule.
TEST(StrategicSquareSide, FitsTheSquareToTheWindowHeightOrWidth) {
    const WindowGeometry g = initialWindowGeometry(); // bars 315 and 285, strips 255
    struct Case {
        int pictureWidthPixels, pictureHeightPixels, windowWidth, windowHeight, side;
    };
    const Case cases[] = {
        {1919, 1599, 12000, 9000, 7700}, // 9000 - (285 + 315 + 700)
        {1920, 1920, 12000, 9000, 7700}, // a square picture uses the height rule
        {1599, 1919, 12000, 9000, 9835}, // 12000 - (255 + 1455 + 255 + 200)
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.pictureWidthPixels << " x " << c.pictureHeightPixels);
        EXPECT_EQ(strategicSquareSide(g, c.pictureWidthPixels * 15, c.pictureHeightPixels * 15,
                                      c.windowWidth, c.windowHeight),
                  c.side);
    }
}

TEST(TacticalScrollValues, ScaleTheFractionsAndRoundHalvesToEven) {
    struct Case {
        double fx, fy;
        int horizontal, vertical;
    };
    const Case cases[] = {
        {0.5, 0.5, 650, 725},     {0.0, 0.0, 0, 0},
        {1.0, 1.0, 1300, 1450},   {12.5 / 1300, 12.5 / 1450, 12, 12}, // exactly 12.5 each
        {0.125, 0.25, 162, 362},  // 162.5 and 362.5 down to even
        {0.375, 0.75, 488, 1088}, // 487.5 and 1087.5 up to even
        {0.1, 0.9, 130, 1305},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.fx << ", " << c.fy);
        const ScrollValues values = tacticalScrollValues(c.fx, c.fy);
        EXPECT_EQ(values.horizontal, c.horizontal);
        EXPECT_EQ(values.vertical, c.vertical);
    }
}

} // namespace
} // namespace hq
