#include "editing/program_state.h"
#include "editing/view_commands.h"
#include "editing/zoom_commands.h"

#include <gtest/gtest.h>

namespace hq {
namespace {

class ZoomCommands : public testing::Test {
  protected:
    // The picture point under a place of the view, from what the bars show.
    double pictureXAt(double anchor) const {
        return (shownScroll(state).horizontal + anchor) / zoomScale(state.zoom.percent);
    }
    void scrollTo(int horizontal, int vertical) { noteScroll(state, {horizontal, vertical}); }
    // Scroll values are whole zoomed pixels: half of one, in picture pixels.
    double halfAZoomedPixel() const { return 0.5 / zoomScale(state.zoom.percent) + 1e-9; }

    ProgramState state;
    const ZoomAnchor middle{310, 235, false};
};

TEST_F(ZoomCommands, MenuZoomOutAndInReturnsToTheSameScrollValues) {
    scrollTo(501, 333);
    for (int outSteps = 1; outSteps <= 4; ++outSteps) {
        SCOPED_TRACE(outSteps);
        for (int k = 0; k < outSteps; ++k)
            zoomOut(state, middle);
        for (int k = 0; k < outSteps; ++k)
            zoomIn(state, middle);
        EXPECT_EQ(state.zoom.percent, 100);
        const ScrollTarget shown = shownScroll(state);
        EXPECT_EQ(shown.horizontal, 501);
        EXPECT_EQ(shown.vertical, 333);
    }
    // Down to 25 %, where the whole map is in view and the bars are held at 0.
    for (int k = 0; k < 4; ++k)
        zoomOut(state, middle);
    EXPECT_EQ(shownScroll(state).horizontal, 0);
    const StateChange back = actualSize(state, middle);
    ASSERT_TRUE(back.scroll);
    EXPECT_TRUE(back.zoom);
    EXPECT_EQ(back.scroll->horizontal, 501);
    EXPECT_EQ(back.scroll->vertical, 333);
}

TEST_F(ZoomCommands, MenuZoomKeepsThePictureAtTheMiddleOfTheView) {
    scrollTo(600, 400);
    const double before = pictureXAt(middle.x); // exact: 600 is what the origin shows
    const StateChange change = zoomIn(state, middle);
    EXPECT_EQ(state.zoom.percent, 150);
    ASSERT_TRUE(change.scroll);
    EXPECT_NEAR(pictureXAt(middle.x), before, halfAZoomedPixel());
}

TEST_F(ZoomCommands, WheelZoomKeepsThePointUnderThePointer) {
    scrollTo(700, 900);
    const ZoomAnchor pointer{123, 77, true};
    for (const int notches : {1, 2, -3, -1, 1}) {
        SCOPED_TRACE(notches);
        // Both views round the scroll value to whole zoomed pixels.
        const double before = pictureXAt(pointer.x);
        const double roundingBefore = halfAZoomedPixel();
        zoomByWheel(state, notches, pointer);
        EXPECT_NEAR(pictureXAt(pointer.x), before, roundingBefore + halfAZoomedPixel());
    }
    EXPECT_EQ(state.zoom.percent, 100) << "2 up, 4 down, 2 up";
}

TEST_F(ZoomCommands, WheelZoomFromAViewHeldAtTheBarsEndPointsIntoWhatIsShown) {
    // Zoomed out around the middle near the left edge, the origin lies left of
    // the picture while the bar shows 0; the pointer points into what is shown.
    zoomOut(state, middle);
    zoomOut(state, middle);
    ASSERT_LT(state.zoom.originX, 0);
    ASSERT_EQ(shownScroll(state).horizontal, 0);
    const ZoomAnchor pointer{200, 100, true};
    const double before = pictureXAt(pointer.x);
    const double roundingBefore = halfAZoomedPixel();
    zoomByWheel(state, 1, pointer);
    EXPECT_NEAR(pictureXAt(pointer.x), before, roundingBefore + halfAZoomedPixel());
}

TEST_F(ZoomCommands, TheWheelScrollsOneDirectionWithinTheBars) {
    scrollTo(100, 100);
    StateChange change = scrollByWheel(state, -120, false, 3);
    ASSERT_TRUE(change.scroll);
    EXPECT_EQ(change.scroll->vertical, 160);
    EXPECT_EQ(change.scroll->horizontal, 100);
    EXPECT_FALSE(change.zoom);
    change = scrollByWheel(state, 240, true, 3);
    EXPECT_EQ(change.scroll->horizontal, 0) << "kept to the bar's range";
    scrollTo(1300, 1400);
    change = scrollByWheel(state, -1200, false, 3);
    EXPECT_EQ(change.scroll->vertical, 1450);
}

TEST_F(ZoomCommands, NothingZoomsOrScrollsDuringTheStrategicView) {
    toggleStrategicView(state);
    EXPECT_FALSE(zoomIn(state, middle).zoom);
    EXPECT_FALSE(zoomByWheel(state, -1, {0, 0, true}).zoom);
    EXPECT_FALSE(scrollByWheel(state, -120, false, 3).scroll);
    EXPECT_EQ(state.zoom.percent, 100);
}

TEST_F(ZoomCommands, LeavingTheStrategicViewByAPressScrollsAlongTheZoomsBars) {
    zoomIn(state, middle);
    zoomIn(state, middle); // 200 %: maxima 3220 and 3370
    toggleStrategicView(state);
    const StateChange change = returnToTacticalView(state, 0.5, 0.5);
    ASSERT_TRUE(change.scroll);
    EXPECT_EQ(change.scroll->horizontal, 1610);
    EXPECT_EQ(change.scroll->vertical, 1685);
    EXPECT_EQ(state.zoom.percent, 200) << "the zoom in use before";
}

TEST_F(ZoomCommands, AScrollBarMoveMovesTheOriginUnlessItShowsIt) {
    zoomIn(state, middle);
    const double originX = state.zoom.originX;
    const ScrollTarget shown = shownScroll(state);
    noteScroll(state, shown); // what a zoom just set
    EXPECT_EQ(state.zoom.originX, originX);
    noteScroll(state, {shown.horizontal + 30, shown.vertical});
    EXPECT_DOUBLE_EQ(state.zoom.originX, (shown.horizontal + 30) / 1.5);
}

} // namespace
} // namespace hq
