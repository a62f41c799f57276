/*
 * Maps zoom percentages onto the zoomSteps table and converts between picture pixels, zoomed
 * pixels and scroll values. Every function finds its step through stepIndexOf, so a percentage
 * that is no step acts as 100 %. Scroll maxima and values follow from the zoomed map side and the
 * view origin.
 */
#include "view/zoom.h"

#include "common/number_text.h"
#include "view/lattice.h"
#include "view/window_layout.h"

#include <algorithm>

namespace hq {

namespace {

constexpr int wheelNotch = 120;

// The part of the map area that stays in view at the far end of each bar.
constexpr int lastViewWidth = mapAreaSide - horizontalScrollMaximum;
constexpr int lastViewHeight = mapAreaSide - verticalScrollMaximum;

int stepIndexOf(int percent) {
    const auto* step = std::ranges::find(zoomSteps, percent, &ZoomStep::percent);
    // 100 % is in the table, so this recursion ends after one more call.
    if (step == zoomSteps.end()) return stepIndexOf(actualSizePercent);
    return static_cast<int>(step - zoomSteps.begin());
}

} // namespace

ZoomStep zoomStepOf(int percent) {
    return zoomSteps[static_cast<std::size_t>(stepIndexOf(percent))];
}

double zoomScale(int percent) {
    const ZoomStep step = zoomStepOf(percent);
    return static_cast<double>(step.numerator) / step.denominator;
}

int zoomInFrom(int percent) {
    // Clamped to the last index, so zooming in from 400 % stays at 400 %.
    const int next = std::min(stepIndexOf(percent) + 1, static_cast<int>(zoomSteps.size()) - 1);
    return zoomSteps[static_cast<std::size_t>(next)].percent;
}

int zoomOutFrom(int percent) {
    const int next = std::max(stepIndexOf(percent) - 1, 0);
    return zoomSteps[static_cast<std::size_t>(next)].percent;
}

std::string zoomText(int percent) {
    return "Zoom: " + std::to_string(zoomStepOf(percent).percent) + " %";
}

int zoomedLength(int pictureLength, int percent) {
    const ZoomStep step = zoomStepOf(percent);
    return roundHalfEven(static_cast<double>(pictureLength) * step.numerator / step.denominator);
}

double zoomedToPicture(double zoomed, int percent) {
    return (zoomed + 0.5) / zoomScale(percent) - 0.5;
}

ScrollMaxima scrollMaximaAt(int percent) {
    const int side = zoomedLength(mapAreaSide, percent);
    // At 25 % a 1920-pixel side becomes 480, below both remainders, so both maxima are 0.
    return {std::max(0, side - lastViewWidth), std::max(0, side - lastViewHeight)};
}

int scrollValueFor(double origin, int percent, int maximum) {
    return std::clamp(roundHalfEven(origin * zoomScale(percent)), 0, std::max(0, maximum));
}

double originAfterZoom(double origin, double anchor, int fromPercent, int toPercent) {
    const double pictureUnderAnchor = origin + anchor / zoomScale(fromPercent);
    return pictureUnderAnchor - anchor / zoomScale(toPercent);
}

int wheelScrollDistance(int angleDelta, int lines) {
    // Multiplying before the integer division lets part-notch deltas scroll: a delta of 60 with 3
    // lines gives -60*3*20/120 = -30.
    return -angleDelta * lines * scrollSmallChange / wheelNotch;
}

} // namespace hq
