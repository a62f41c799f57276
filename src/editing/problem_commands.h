#pragma once
// The map problem check on the open map, and the repairs of one-sided roads it
// offers. Each repair is one edit of the road masks, recorded like any other so
// that it can be taken back.
#include "editing/state_change.h"
#include "view/lattice.h"

namespace hq {

struct ProgramState;

// Checks the open map again after anything that may have changed it: keeps the
// problems in the state, marks the one-sided road ends on the overlay and names
// the elements whose marks changed. `problems` says whether the list changed.
StateChange refreshMapProblems(ProgramState& state);

// How much of the map area the window shows, in zoomed pixels.
struct ViewSpan {
    int width = 0;
    int height = 0;
};

// A double click on a problem: the hex alone is selected (the edit lock stays as
// it is) and, unless it is wholly in view already, the view scrolls to have it
// in the middle, as far as the scroll bars go.
StateChange goToProblemHex(ProgramState& state, HexPosition hex, ViewSpan view);

// "Fix": the hex across `side` gets the road back towards the hex, completing
// the road. Nothing happens when that road is not one-sided (any more).
StateChange completeRoad(ProgramState& state, HexPosition hex, HexSide side);

// "Remove": the hex loses its road towards `side`. Nothing happens when that
// road is not one-sided (any more).
StateChange removeRoad(ProgramState& state, HexPosition hex, HexSide side);

// "Fix All": every one-sided road of the map is completed, in one edit. The
// selection stays as it is; like every edit, it sets the edit lock.
StateChange completeAllRoads(ProgramState& state);

} // namespace hq
