#pragma once
// The commands that switch the layers of the map view, the strategic view, and
// what the pointer shows while it moves over the map.
#include "editing/state_change.h"

namespace hq {

struct ProgramState;

StateChange toggleHexGrid(ProgramState& state);
StateChange toggleRoads(ProgramState& state);
StateChange toggleTerrainOverview(ProgramState& state);
StateChange toggleLegend(ProgramState& state);
// "Terrain Fill": every hex filled with its terrain's colour, over the picture.
StateChange toggleTerrainFill(ProgramState& state);

// Enters or leaves the strategic view. Entering switches the road pictures and
// the outlines off (remembering which were on) and scrolls to the origin;
// leaving turns back on exactly what entering switched off.
StateChange toggleStrategicView(ProgramState& state);

// A press on the stretched picture at fractions (fx, fy) of its width and height
// leaves the strategic view and scrolls there; in the tactical view it does
// nothing.
StateChange returnToTacticalView(ProgramState& state, double fractionX, double fractionY);

// The status line for a pointer move over the pointer surface (position in
// twips) or over road picture `overlayIndex`; and for one over the frame around
// the map or the legend, which empties it. They change the hit-test record and
// the status line only.
StateChange pointerMovedOnSurface(ProgramState& state, float xTwips, float yTwips);
StateChange pointerMovedOnRoad(ProgramState& state, int overlayIndex);
StateChange pointerLeftMap();

} // namespace hq
