/*
 * Applies the zoom commands and wheel input to the state's zoom, returning a StateChange that says
 * what the view must update. Every zoom goes through zoomTo, which moves the remembered origin so
 * that the anchor point keeps its place on screen, then reports the scroll bars' new values from
 * shownScroll. scrollByWheel only proposes a scroll target and leaves the origin alone. noteScroll
 * is what writes a moved bar back into the origin, and it skips values the origin already
 * produces, so a fractional origin is not rounded away.
 */
#include "editing/zoom_commands.h"

#include "common/number_text.h"
#include "editing/program_state.h"
#include "view/zoom.h"

#include <algorithm>
#include <cstdlib>

namespace hq {

namespace {

// The origin of one direction as the view really shows it. Held at the end of
// the scroll bar, the view is not where the remembered origin says, and the
// pointer points into what it shows.
double shownOrigin(double origin, int percent, int maximum) {
    const double scale = zoomScale(percent);
    const int shown = scrollValueFor(origin, percent, maximum);
    // If the bar's value is not the rounded origin times the scale, the bar is held short of that
    // value, and the origin is taken from the bar instead: at scale 2, an origin of 100 with the
    // bar shown at 150 gives 75.
    return shown == roundHalfEven(origin * scale) ? origin : shown / scale;
}

StateChange zoomTo(ProgramState& state, int percent, const ZoomAnchor& anchor) {
    ViewZoom& zoom = state.zoom;
    // A step that leaves the percent where it was returns an empty change, so nothing is redrawn.
    if (state.view.strategicView || percent == zoom.percent) return {};
    // Taken at the old zoom, because shownOrigin has to see the view as it was before the zoom.
    const ScrollMaxima before = scrollMaximaAt(zoom.percent);
    double originX = zoom.originX;
    double originY = zoom.originY;
    if (anchor.underPointer) {
        originX = shownOrigin(originX, zoom.percent, before.horizontal);
        originY = shownOrigin(originY, zoom.percent, before.vertical);
    }
    // Both origins are computed while zoom.percent still holds the old zoom, which originAfterZoom
    // needs; the percent changes only afterwards.
    zoom.originX = originAfterZoom(originX, anchor.x, zoom.percent, percent);
    zoom.originY = originAfterZoom(originY, anchor.y, zoom.percent, percent);
    zoom.percent = percent;

    StateChange change;
    change.zoom = true;
    // Derived after the new percent is stored, so the bars match the new zoom.
    change.scroll = shownScroll(state);
    return change;
}

} // namespace

StateChange zoomIn(ProgramState& state, const ZoomAnchor& anchor) {
    return zoomTo(state, zoomInFrom(state.zoom.percent), anchor);
}

StateChange zoomOut(ProgramState& state, const ZoomAnchor& anchor) {
    return zoomTo(state, zoomOutFrom(state.zoom.percent), anchor);
}

StateChange actualSize(ProgramState& state, const ZoomAnchor& anchor) {
    return zoomTo(state, actualSizePercent, anchor);
}

StateChange zoomByWheel(ProgramState& state, int notches, const ZoomAnchor& anchor) {
    int percent = state.zoom.percent;
    // One zoom step per notch; zero notches leaves the percent unchanged, and zoomTo then reports
    // nothing.
    for (int step = 0; step < std::abs(notches); ++step)
        percent = notches > 0 ? zoomInFrom(percent) : zoomOutFrom(percent);
    return zoomTo(state, percent, anchor);
}

StateChange scrollByWheel(ProgramState& state, int angleDelta, bool horizontal, int lines) {
    if (state.view.strategicView) return {};
    const ScrollMaxima maxima = scrollMaximaAt(state.zoom.percent);
    // Starts from what the bars show, not from the origin, so the wheel moves on from the visible
    // position.
    ScrollTarget target = shownScroll(state);
    const int distance = wheelScrollDistance(angleDelta, lines);
    if (horizontal)
        target.horizontal = std::clamp(target.horizontal + distance, 0, maxima.horizontal);
    else
        target.vertical = std::clamp(target.vertical + distance, 0, maxima.vertical);
    StateChange change;
    change.scroll = target;
    return change;
}

// Compared axis by axis: at scale 2, with 200 expected and 201 shown, only that axis's origin
// changes, to 100.5.
void noteScroll(ProgramState& state, ScrollTarget shown) {
    ViewZoom& zoom = state.zoom;
    const ScrollTarget expected = shownScroll(state);
    const double scale = zoomScale(zoom.percent);
    if (shown.horizontal != expected.horizontal) zoom.originX = shown.horizontal / scale;
    if (shown.vertical != expected.vertical) zoom.originY = shown.vertical / scale;
}

ScrollTarget shownScroll(const ProgramState& state) {
    const ViewZoom& zoom = state.zoom;
    const ScrollMaxima maxima = scrollMaximaAt(zoom.percent);
    return {scrollValueFor(zoom.originX, zoom.percent, maxima.horizontal),
            scrollValueFor(zoom.originY, zoom.percent, maxima.vertical)};
}

} // namespace hq
