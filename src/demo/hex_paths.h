#pragma once
// Walking the shown hexes (columns 0..43, rows 0..38) of the lattice.
#include "view/hex_sets.h"

#include <functional>
#include <vector>

namespace hq::demo {

// The price of stepping from one hex into its neighbour, or a negative number
// when the step is not allowed.
using StepCost = std::function<int(HexPosition from, HexPosition to)>;

// The cheapest walk over shown hexes from start to the first hex that isGoal
// accepts, start and goal included. Ties go the same way every run. Empty when
// no goal can be reached.
std::vector<HexPosition> cheapestPath(HexPosition start,
                                      const std::function<bool(HexPosition)>& isGoal,
                                      const StepCost& stepCost);

} // namespace hq::demo
