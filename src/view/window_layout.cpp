#include "view/window_layout.h"

#include "common/number_text.h"
#include "view/twips.h"

#include <algorithm>

namespace hq {

namespace {

// The map area at the usual 15 twips per pixel: 1920 pixels and 20 twips. The
// overlay layout resizes it from the screen's real factors at start-up.
constexpr int defaultMapAreaTwips = 1920 * 15 + 20;

// The import sliders have no design-time place of their own; these sizes match
// the size box beside the horizontal one and the strip holding the vertical one.
constexpr int sliderLength = 2415;
constexpr int sliderThickness = 255;
constexpr int widthSliderHeight = 285;

// Below these outer sizes the guarded blocks of the layout keep the old places.
constexpr int minimumLaidOutWidth = 6000;
constexpr int minimumLaidOutHeight = 6000;

} // namespace

WindowGeometry initialWindowGeometry() {
    WindowGeometry g;
    g.list1 = {0, 0, 1455, 3375};
    g.file1 = {0, 3360, 1455, 1260};
    g.frame1 = {0, 0, 1455, 1095};
    g.frame3 = {840, 1320, 1695, 5295};
    g.text4 = {1440, 0, 255, 5415};
    g.vScroll1 = {1440, 240, 255, 1455};
    g.text2 = {1680, 0, 6615, 315};
    g.hScroll1 = {1680, 0, 1455, 255};
    g.command1 = {3240, 0, 1335, 255};
    g.command2 = {4680, 0, 1455, 255};
    g.text5 = {8640, 0, 255, 5415};
    g.text3 = {1680, 5280, 6495, 285};
    g.text1 = {5760, 5640, 1935, 285};
    // Where the layout's rules would put them in the 9075 x 7065 design area.
    g.flatScrollBar1 = {6305, 5280, sliderLength, widthSliderHeight};
    g.flatScrollBar2 = {8640, 3615, sliderThickness, sliderLength};
    g.frame2 = {mapAreaLeft(g), mapAreaTop(g), defaultMapAreaTwips, defaultMapAreaTwips};
    g.image1 = {0, 0, defaultMapAreaTwips, defaultMapAreaTwips};
    return g;
}

int mapAreaLeft(const WindowGeometry& geometry) {
    return geometry.text4.width + geometry.file1.width + 30;
}

int mapAreaTop(const WindowGeometry& geometry) {
    return geometry.text2.height + 50;
}

void layoutWindow(WindowGeometry& g, int outerWidth, int outerHeight) {
    const int w = outerWidth;
    const int h = outerHeight;

    g.frame2.top = mapAreaTop(g);
    g.frame2.left = mapAreaLeft(g);

    if (w - (g.file1.width + 50) > minimumLaidOutWidth) {
        g.text5.left = w - (g.text5.width + 100);
        g.text2.width = w - g.file1.width;
        g.text3.width = g.text2.width;
        g.flatScrollBar2.left = g.text5.left;
        g.flatScrollBar1.left = w - (g.flatScrollBar1.width + g.text5.width + 100);
        g.text1.left = g.flatScrollBar1.left - (g.text1.width + 50);
    }

    if (h > minimumLaidOutHeight) {
        g.frame1.height = h;
        // The caller switches the picture back to its natural size afterwards,
        // which overrides this height.
        g.image1.height = h - 1000;
        g.file1.height = h - (g.list1.height + 750);
        g.text3.top = h - (g.text3.height + g.text2.height + 350);
        g.text4.height = h;
        g.text5.height = h;
        g.flatScrollBar2.top = h - (g.flatScrollBar2.height + g.text3.height + 750);
        g.flatScrollBar1.top = g.text3.top;
        g.text1.top = g.flatScrollBar1.top;
    }

    // The legend lies over the map file list.
    g.frame3.top = g.file1.top;
    g.frame3.left = g.file1.left;
}

int narrowestOuterWidth(const WindowGeometry& g, int textRoom) {
    // layoutWindow: the slider ends 100 twips left of the right strip, the size
    // box 50 left of the slider; the text keeps a gap of 50 before the box.
    return g.text3.left + textRoom + 50 + g.text1.width + 50 + g.flatScrollBar1.width +
           g.text5.width + 100;
}

int strategicSquareSide(const WindowGeometry& g, int pictureWidth, int pictureHeight,
                        int outerWidth, int outerHeight) {
    if (pictureWidth >= pictureHeight) return outerHeight - (g.text3.height + g.text2.height + 700);
    return outerWidth - (g.text4.width + g.file1.width + g.text5.width + 200);
}

int designedStrategicSide(int pictureWidth, int pictureHeight) {
    constexpr int twipsPerPixel = 15;
    const int side =
        strategicSquareSide(initialWindowGeometry(), pictureWidth * twipsPerPixel,
                            pictureHeight * twipsPerPixel, designedInnerWidth, designedInnerHeight);
    return std::max(1, twipsToPixels(side, twipsPerPixel));
}

ScrollValues tacticalScrollValues(double fractionX, double fractionY, int horizontalMaximum,
                                  int verticalMaximum) {
    return {roundHalfEven(horizontalMaximum * fractionX),
            roundHalfEven(verticalMaximum * fractionY)};
}

} // namespace hq
