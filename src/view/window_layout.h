#pragma once

namespace hq {

// A control's place in twips.
struct TwipsRect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    friend bool operator==(const TwipsRect&, const TwipsRect&) = default;
};

// The places of the main window's controls, in twips.
struct WindowGeometry {
    TwipsRect list1, file1, frame1, frame3, text4, vScroll1, text2, hScroll1, command1, command2,
        text5, text3, text1, flatScrollBar1, flatScrollBar2, frame2, image1;
    friend bool operator==(const WindowGeometry&, const WindowGeometry&) = default;
};

// The design-time places, before the first layout, in an inner area of
// 9075 x 7065 twips.
WindowGeometry initialWindowGeometry();
inline constexpr int designedInnerWidth = 9075;
inline constexpr int designedInnerHeight = 7065;

// Unscrolled origin of the map area: below the top bar, right of the left column.
int mapAreaLeft(const WindowGeometry& geometry);
int mapAreaTop(const WindowGeometry& geometry);

// Makes the strips, bars, sliders and size box follow an outer window size of
// W x H twips; each block applies only when the window is wide (W - file list
// width - 50 > 6000) or high (H > 6000) enough, else the old places stay.
void layoutWindow(WindowGeometry& geometry, int outerWidth, int outerHeight);

// The narrowest outer width, in twips, at which the information line keeps
// `textRoom` twips of text left of the size box, once layoutWindow has placed
// the size box and the width slider at the right.
int narrowestOuterWidth(const WindowGeometry& geometry, int textRoom);

// Side of the strategic square in twips for a picture of w x h twips in a window
// of W x H twips.
int strategicSquareSide(const WindowGeometry& geometry, int pictureWidth, int pictureHeight,
                        int outerWidth, int outerHeight);

// The strategic square in pixels in the main window at its designed size (an
// inner area of 9075 x 7065 twips) on a usual screen, 15 twips per pixel, for a
// picture of w x h pixels: 384 pixels for a full map. Pictures of the
// strategic view made outside the window have this size.
int designedStrategicSide(int pictureWidth, int pictureHeight);

struct ScrollValues {
    int horizontal = 0;
    int vertical = 0;
};

inline constexpr int horizontalScrollMaximum = 1300;
inline constexpr int verticalScrollMaximum = 1450;

// The scroll values a press at fractions (fx, fy) of the strategic square returns
// to: the bars' maxima (1300 and 1450 at 100 %) times fx and fy, halves to even.
ScrollValues tacticalScrollValues(double fractionX, double fractionY,
                                  int horizontalMaximum = horizontalScrollMaximum,
                                  int verticalMaximum = verticalScrollMaximum);
inline constexpr int scrollSmallChange = 20;
inline constexpr int scrollLargeChange = 500;

} // namespace hq
