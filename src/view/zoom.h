#pragma once
// Zooming the map view. The lattice stays in picture pixels; at a zoom the map
// area shows each picture pixel as `scale` pixels of the window (zoomed pixels).
// Scroll values are zoomed pixels, so the scroll bars and the map area always
// move by the same amount.
#include <array>
#include <string>

namespace hq {

struct ZoomStep {
    int percent;
    int numerator; // the scale is numerator / denominator
    int denominator;
};

// 33 % and 67 % are a third and two thirds, so their lattice lands on whole
// pixels as often as it can.
inline constexpr std::array<ZoomStep, 9> zoomSteps{{{25, 1, 4},
                                                    {33, 1, 3},
                                                    {50, 1, 2},
                                                    {67, 2, 3},
                                                    {100, 1, 1},
                                                    {150, 3, 2},
                                                    {200, 2, 1},
                                                    {300, 3, 1},
                                                    {400, 4, 1}}};
inline constexpr int actualSizePercent = 100;

// The step of a percentage; one that is no step counts as 100 %.
ZoomStep zoomStepOf(int percent);
double zoomScale(int percent);

// The next step up or down; the largest and the smallest step stay.
int zoomInFrom(int percent);
int zoomOutFrom(int percent);

// The zoom as the window shows it: "Zoom: 100 %".
std::string zoomText(int percent);

// A length of the picture at the zoom, in whole zoomed pixels (halves to even).
int zoomedLength(int pictureLength, int percent);

// A position in zoomed pixels as a picture position, pixel centre to pixel centre:
// at 200 % zoomed pixels 120 and 121 give 59.75 and 60.25, both on picture
// pixel 60 once rounded. At 100 % both are the identity.
double zoomedToPicture(double zoomed, int percent);

// The view's zoom and where it looks: the picture point at the top left of the
// view, in picture pixels, as last chosen by scrolling or zooming. It may lie
// outside the scroll range (after zooming out near an edge), so that zooming
// back in returns exactly to where the view was.
struct ViewZoom {
    int percent = actualSizePercent;
    double originX = 0;
    double originY = 0;
};

// The scroll bars' maxima at a zoom: at 100 % 1300 and 1450, which leave the
// last 620 x 470 pixels of the map area in view at the far end. Every zoom
// leaves the same 620 x 470 zoomed pixels, so the bars cover the zoomed map;
// when the map is no larger than that there is nothing to scroll.
struct ScrollMaxima {
    int horizontal = 0;
    int vertical = 0;
};
ScrollMaxima scrollMaximaAt(int percent);

// The scroll value that shows a view origin: origin x scale, rounded, kept to
// 0..maximum.
int scrollValueFor(double origin, int percent, int maximum);

// The view origin after zooming from one step to another around an anchor: a
// point `anchor` zoomed pixels right of (or below) the view's top left keeps the
// picture point that lay under it.
double originAfterZoom(double origin, double anchor, int fromPercent, int toPercent);

// How far a turn of the mouse wheel scrolls: `lines` small steps (20 pixels)
// per notch of 120 eighths of a degree, in the direction the wheel turned (a
// turn away from the user, a positive delta, scrolls towards the top or left).
int wheelScrollDistance(int angleDelta, int lines);

} // namespace hq
