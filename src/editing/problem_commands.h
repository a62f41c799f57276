#pragma once
// The map problem check on the open map, and the repairs of one-sided roads it
// offers. Each repair is one edit of the road masks, recorded like any other so
// that it can be taken back.
#include "analysis/map_problems.h"
#include "editing/state_change.h"
#include "view/lattice.h"

#include <string>

namespace hq {

struct ProgramState;

// Checks the open map again: keeps the problems in the state, marks the
// one-sided road ends on the overlay and names the elements whose marks
// changed. `problems` says whether the list changed. Every operation that
// changes the map runs it as its last step (checkMapAgain).
StateChange refreshMapProblems(ProgramState& state);
void checkMapAgain(ProgramState& state, StateChange& change);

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

// "Fix All" of a map whose only problems are one-sided roads: every one is
// completed, in one edit. The selection stays as it is; like every edit, it
// sets the edit lock.
StateChange completeAllRoads(ProgramState& state);

// What the problems window offers for one of its lines, for the map as it is
// now: a line whose problem is gone (mended another way) offers nothing.
struct ProblemRepair {
    bool canFix = false;
    bool canRemove = false;
    std::string fixCaption = "Fix"; // "Fix: Forest" where Fix gives the chosen terrain
    std::string fixTip;
    std::string removeTip;
    bool operator==(const ProblemRepair&) const = default;
};
ProblemRepair problemRepair(const ProgramState& state, const MapProblem& problem);

// "Fix" and "Remove" of a line, for every kind of problem:
// - a one-sided road: completed, or taken away (completeRoad, removeRoad);
// - the road bits E or W: cleared; Remove takes every road of the hex away,
//   with the halves of its neighbours leading into it;
// - a road mask out of range: it keeps the directions the road window shows
//   for it, without E and W; Remove as above;
// - an unknown terrain: the hex gets the terrain chosen in the terrain list;
// - a terrain the picture questions: the hex gets the terrain it looks like.
// Each is one step of the history; nothing happens when the problem is gone.
StateChange fixProblem(ProgramState& state, const MapProblem& problem);
StateChange removeProblem(ProgramState& state, const MapProblem& problem);

// "Fix All": every problem a Fix mends, mended as that Fix would, in one step
// (unknown terrains only while a terrain is chosen; a terrain the picture
// questions is left to the user, line by line).
bool canFixAll(const ProgramState& state);
StateChange fixAllProblems(ProgramState& state);

} // namespace hq
