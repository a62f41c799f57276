#pragma once
// The repairs of one-sided roads offered by the map problem check. Each is one
// edit of the road masks, recorded like any other so that it can be taken back.
#include "editing/state_change.h"
#include "view/lattice.h"

namespace hq {

struct ProgramState;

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
