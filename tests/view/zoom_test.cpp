/*
 * Checks the zoom helpers. These cover the fixed zoom steps and their scales, the zoomed length of
 * the 1920-pixel map, the mapping between zoomed and picture pixel positions, the scroll bar
 * maxima and values at each zoom, keeping an anchor point fixed through a zoom change, and the
 * wheel scroll distance. Rounding throughout goes to the nearest integer, with exact halves going
 * to the even neighbour.
 */
#include "view/zoom.h"
#include "zoomed_positions.h"

#include <gtest/gtest.h>

namespace hq {
namespace {

// The steps include 25, 33, 50, 67, 100, 150, 300 and 400. Stepping past either end returns the
// same value. Steps 33 and 67 stand for the scales one third and two thirds, not 0.33 and 0.67.
TEST(Zoom, StepsRunFromAQuarterToFourTimes) {
    EXPECT_EQ(zoomOutFrom(100), 67);
    EXPECT_EQ(zoomOutFrom(67), 50);
    EXPECT_EQ(zoomOutFrom(33), 25);
    EXPECT_EQ(zoomOutFrom(25), 25) << "the smallest step stays";
    EXPECT_EQ(zoomInFrom(100), 150);
    EXPECT_EQ(zoomInFrom(300), 400);
    EXPECT_EQ(zoomInFrom(400), 400) << "the largest step stays";
    EXPECT_EQ(zoomInFrom(120), 150) << "an unknown value counts as 100 %";
    EXPECT_DOUBLE_EQ(zoomScale(33), 1.0 / 3);
    EXPECT_DOUBLE_EQ(zoomScale(67), 2.0 / 3);
    EXPECT_EQ(zoomText(67), "Zoom: 67 %");
}

TEST(Zoom, ZoomedLengthsOfTheMapArea) {
    struct Case {
        int percent, length;
    };
    for (const Case c : {Case{25, 480}, Case{33, 640}, Case{50, 960}, Case{67, 1280},
                         Case{100, 1920}, Case{150, 2880}, Case{400, 7680}})
        EXPECT_EQ(zoomedLength(1920, c.percent), c.length) << c.percent;
    // With a scale of one third, 62 gives 20.67, which rounds to 21.
    EXPECT_EQ(zoomedLength(62, 33), 21) << "20.67 rounds up";
    EXPECT_EQ(zoomedLength(45, 50), 22) << "22.5 goes to the even neighbour";
}

TEST(Zoom, PositionsMapPixelCentreToPixelCentre) {
    // At 200 % zoomed pixels 120 and 121 both lie on picture pixel 60.
    EXPECT_DOUBLE_EQ(zoomedToPicture(120, 200), 59.75);
    EXPECT_DOUBLE_EQ(zoomedToPicture(121, 200), 60.25);
    EXPECT_DOUBLE_EQ(zoomedToPicture(30, 50), 60.5);
    for (const int percent : {25, 33, 67, 100, 150, 400})
        for (const double x : {0.0, 13.0, 1919.0})
            EXPECT_NEAR(zoomedToPicture(test::pictureToZoomed(x, percent), percent), x, 1e-9);
    EXPECT_EQ(zoomedToPicture(517.5, 100), 517.5) << "exact at 100 %";
}

TEST(Zoom, ScrollBarsCoverTheZoomedMap) {
    // At 100 % the bars' maxima are 1300 and 1450; every zoom leaves the same
    // last 620 x 470 pixels in view at the far ends.
    struct Case {
        int percent, horizontal, vertical;
    };
    // Each maximum is the zoomed 1920 minus 620 or 470, floored at 0. At 25 % the horizontal value
    // would be 480 - 620 = -140, so it is clamped to 0.
    for (const Case c : {Case{100, 1300, 1450}, Case{200, 3220, 3370}, Case{50, 340, 490},
                         Case{33, 20, 170}, Case{25, 0, 10}, Case{400, 7060, 7210}}) {
        const ScrollMaxima maxima = scrollMaximaAt(c.percent);
        EXPECT_EQ(maxima.horizontal, c.horizontal) << c.percent;
        EXPECT_EQ(maxima.vertical, c.vertical) << c.percent;
    }
    // The picture position is scaled by the zoom, rounded, and clamped to the range from 0 to the
    // maximum. For example, 1800 at 50 % gives 900, which is clamped to 340.
    EXPECT_EQ(scrollValueFor(250.5, 100, 1300), 250) << "halves to even";
    EXPECT_EQ(scrollValueFor(700, 200, 3220), 1400);
    EXPECT_EQ(scrollValueFor(-40, 100, 1300), 0);
    EXPECT_EQ(scrollValueFor(1800, 50, 340), 340);
}

TEST(Zoom, TheAnchoredPointStaysPut) {
    // 300 pixels right of the view's left edge lies picture x 400 + 300 = 700
    // at 100 %; at 200 % it must still lie there: origin 700 - 150 = 550.
    EXPECT_DOUBLE_EQ(originAfterZoom(400, 300, 100, 200), 550);
    // The picture point is the origin plus the offset divided by the old scale. The new origin is
    // that point minus the offset divided by the new scale: 550 + 150 - 300 = 400.
    EXPECT_DOUBLE_EQ(originAfterZoom(550, 300, 200, 100), 400);
    EXPECT_DOUBLE_EQ(originAfterZoom(0, 0, 100, 25), 0) << "anchored at the top left";
    EXPECT_DOUBLE_EQ(originAfterZoom(10, 200, 100, 50), -190) << "may leave the scroll range";
}

TEST(Zoom, AWheelNotchScrollsItsLines) {
    // One notch is 120. Each notch moves 20 per wheel line, and the sign is opposite to the delta:
    // 120 with 3 lines gives -60.
    EXPECT_EQ(wheelScrollDistance(120, 3), -60) << "away from the user: up or left";
    EXPECT_EQ(wheelScrollDistance(-240, 3), 120);
    EXPECT_EQ(wheelScrollDistance(60, 1), -10) << "half a notch of a fine wheel";
}

} // namespace
} // namespace hq
