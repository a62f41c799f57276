#pragma once
// Zooming and wheel scrolling the map view. The zoom and the view's origin are
// the state's `zoom`; the scroll bars show the origin at the zoom. Nothing here
// works during the strategic view, which shows the whole picture anyway.
#include "editing/state_change.h"

namespace hq {

struct ProgramState;

// Where a zoom is anchored, in zoomed pixels from the view's top left (the map
// area's unscrolled origin). The menu zooms around the middle of the view and
// keeps the origin it remembers, so zooming out and in again returns exactly;
// the wheel zooms around the pointer, and the picture point under it stays
// under it wherever the map is not held at the end of a scroll bar.
struct ZoomAnchor {
    double x = 0;
    double y = 0;
    bool underPointer = false;
};

// "Zoom In", "Zoom Out" and "Actual Size".
StateChange zoomIn(ProgramState& state, const ZoomAnchor& anchor);
StateChange zoomOut(ProgramState& state, const ZoomAnchor& anchor);
StateChange actualSize(ProgramState& state, const ZoomAnchor& anchor);

// Ctrl + wheel: `notches` steps in (positive) or out (negative).
StateChange zoomByWheel(ProgramState& state, int notches, const ZoomAnchor& anchor);

// The wheel alone scrolls vertically, with Shift horizontally: `angleDelta` in
// eighths of a degree, `lines` small steps per notch.
StateChange scrollByWheel(ProgramState& state, int angleDelta, bool horizontal, int lines);

// A scroll bar moved to `shown`: the view's origin follows, unless the value is
// just what the origin already shows (set by a zoom, or held at the bar's end).
void noteScroll(ProgramState& state, ScrollTarget shown);

// The scroll bars' values for the view's origin at the current zoom.
ScrollTarget shownScroll(const ProgramState& state);

} // namespace hq
