#pragma once
// Sets of hexes the drawing tools act on, worked out on the lattice: the hexes
// around a hex, the hexes on the way from one hex to another, and the hexes
// reached from one hex across sides. Only overlay hexes (columns 0..43, rows
// 0..38) are ever part of a set.
#include "view/lattice.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace hq {

constexpr bool isShownHex(HexPosition hex) {
    return hex.column >= 0 && hex.column < overlayColumns && hex.row >= 0 && hex.row < overlayRows;
}

// Steps between two hexes, each across a side.
int hexDistance(HexPosition a, HexPosition b);

// The side of `from` that `to` lies across, if they are neighbours.
std::optional<HexSide> sideTowards(HexPosition from, HexPosition to);

// The road mask bit of a hex side: N 1, NE 2, SE 8, S 16, SW 32, NW 128. E (4)
// and W (64) are corners and have no side.
constexpr std::int16_t roadBit(HexSide side) {
    switch (side) {
    case HexSide::N:
        return 1;
    case HexSide::NE:
        return 2;
    case HexSide::SE:
        return 8;
    case HexSide::S:
        return 16;
    case HexSide::SW:
        return 32;
    case HexSide::NW:
        return 128;
    }
    return 0;
}

// The brush sizes: the hex alone, with its ring of 6, with two rings.
inline constexpr int brushSizes[] = {1, 7, 19};

// The overlay hexes of a brush of `size` (1, 7 or 19) around `centre`, in
// overlay index order. Near the edges fewer hexes lie on the overlay.
std::vector<HexPosition> brushHexes(HexPosition centre, int size);

// The hexes from `from` to `to`, both included, each a neighbour across a side
// of the one before: the hexes a straight line between their centres crosses.
std::vector<HexPosition> hexesBetween(HexPosition from, HexPosition to);

// The overlay hexes reachable from `start` across sides through hexes that
// `belongs` accepts, `start` included (when it belongs), in overlay index order.
std::vector<HexPosition> connectedHexes(HexPosition start,
                                        const std::function<bool(HexPosition)>& belongs);

} // namespace hq
