#pragma once
// The commands that edit the map document's hexes: terrain assignment, mass
// update, road directions, and putting a recorded HexEdit back or in again.
// Each changes hex records, brings their overlay elements up to date and
// records what it changed in the edit history, so that the same edit can be
// taken back and done again.
#include "editing/hex_edit.h"
#include "editing/state_change.h"

#include <array>
#include <string>

namespace hq {

struct ProgramState;

// A double click on terrain type `terrain` of the terrain list: every selected
// hex gets it, the selection is emptied (count 0) and the edit lock is set. A
// value outside the named types (no current entry) changes nothing at all.
StateChange assignTerrain(ProgramState& state, int terrain);

// "MassUpdate": every overlay hex of type `from` becomes `to`. Neither the
// selection nor the edit lock is touched.
StateChange massUpdate(ProgramState& state, int from, int to);

// The road window's check boxes, Check1..Check8: N, NE, E, SE, S, SW, W, NW.
using RoadChecks = std::array<bool, 8>;

// The mask of the checked boxes, the two disabled ones (E, W) included.
int roadMaskFromChecks(const RoadChecks& checks);

// The boxes for a mask: none below 1, else by subtracting 128, 64, ..., 1 in turn,
// so a mask above 255 checks boxes too (300 checks all eight).
RoadChecks fillRoadChecks(int mask);

// The two lines above the road window's buttons, for the current selection.
std::string roadWindowCaption(const ProgramState& state);

// "Use": every selected hex gets the mask; selection emptied, count 0, lock set.
StateChange setRoads(ProgramState& state, int mask);

// "Cancel" of the road window: selection emptied, count 0.
StateChange cancelRoads(ProgramState& state);

// Brings the overlay element of a grid hex (row * 45 + column) up to date and
// lists it in the change; hexes of column 44 and row 39 have none.
void repaintHex(ProgramState& state, int gridIndex, StateChange& change);

// How many hexes an edit changed, for its name: " (1 hex)", " (22 hexes)".
std::string hexCountText(const HexEdit& edit);

// Puts the values an edit replaced back, or puts its new values in again. Both
// set the edit lock and hide the map file list as a press on the map does, so
// the changed map can't be dropped by a click in the list; the selection stays.
StateChange undoHexEdit(ProgramState& state, const HexEdit& edit);
StateChange redoHexEdit(ProgramState& state, const HexEdit& edit);

} // namespace hq
