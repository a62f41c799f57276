#pragma once
// Hex centres worked out from the lattice's rule (box left 45 (c - 1), top 50 r,
// half a hex higher in even columns), not from the lattice code under test.
#include "view/lattice.h"

#include <cmath>
#include <vector>

namespace hq::test {

struct Centre {
    double x;
    double y;
};

inline Centre centreOf(HexPosition hex) {
    return {45.0 * (hex.column - 1) + 31, 50.0 * hex.row - (hex.column % 2 == 0 ? 25 : 0) + 25};
}

inline double centreDistance(HexPosition a, HexPosition b) {
    const Centre p = centreOf(a);
    const Centre q = centreOf(b);
    return std::hypot(p.x - q.x, p.y - q.y);
}

// Neighbours across a side have centres 50 (above, below) or about 51.5 pixels
// apart; the next hexes out lie at 90 pixels or more.
inline bool touchAcrossSide(HexPosition a, HexPosition b) {
    const double d = centreDistance(a, b);
    return d > 1 && d < 55;
}

// Every overlay hex, in overlay index order.
inline std::vector<HexPosition> allOverlayHexes() {
    std::vector<HexPosition> hexes;
    for (int row = 0; row < 39; ++row)
        for (int column = 0; column < 44; ++column)
            hexes.push_back({column, row});
    return hexes;
}

} // namespace hq::test
