/*
 * Works out the drawing tools' hex sets by moving column/row positions of the lattice, where odd
 * columns sit half a hex lower, into cube coordinates, in which distance is half the sum of the
 * axis differences and a straight line can be sampled and rounded back to hexes. brushHexes keeps
 * the positions of a square that lie close enough, hexesBetween rounds one point per step along a
 * line, and connectedHexes grows a set breadth-first across sides. brushHexes and connectedHexes
 * return their hexes sorted by overlay index, while hexesBetween keeps the order of the way.
 */
#include "view/hex_sets.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace hq {

namespace {

// Cube coordinates of a hex (x + y + z = 0): odd columns sit half a hex lower.
struct Cube {
    double x;
    double y;
    double z;
};

Cube toCube(HexPosition hex) {
    // Example: (column 3, row 5) gives z = 5 - (3 - 1) / 2 = 4 and y = -3 - 4 = -7, so x + y + z =
    // 0.
    const int z = hex.row - (hex.column - (hex.column & 1)) / 2;
    return {double(hex.column), double(-hex.column - z), double(z)};
}

// Undoes toCube: x 3, z 4 gives row 4 + (3 - 1) / 2 = 5.
HexPosition fromCube(int x, int z) {
    return {x, z + (x - (x & 1)) / 2};
}

// The hex whose cube holds a point of cube space.
HexPosition roundCube(Cube point) {
    double x = std::round(point.x);
    double y = std::round(point.y);
    double z = std::round(point.z);
    const double dx = std::abs(x - point.x);
    const double dy = std::abs(y - point.y);
    const double dz = std::abs(z - point.z);
    // Rounding each axis alone can break x + y + z = 0, so the axis that moved most is worked out
    // again from the other two. When y moved most, nothing changes, because only x and z reach
    // fromCube.
    if (dx > dy && dx > dz)
        x = -y - z;
    else if (dy <= dz)
        z = -x - y;
    return fromCube(int(x), int(z));
}

bool byOverlayIndex(HexPosition a, HexPosition b) {
    return overlayIndex(a.column, a.row) < overlayIndex(b.column, b.row);
}

} // namespace

int hexDistance(HexPosition a, HexPosition b) {
    const Cube p = toCube(a);
    const Cube q = toCube(b);
    // The sum of the differences is always even. Example: (0,0) to (3,5) gives cubes (0,0,0) and
    // (3,-7,4), so (3 + 7 + 4) / 2 = 7 steps.
    return int(std::abs(p.x - q.x) + std::abs(p.y - q.y) + std::abs(p.z - q.z)) / 2;
}

std::optional<HexSide> sideTowards(HexPosition from, HexPosition to) {
    for (const HexSide side : hexSides)
        if (hexNeighbour(from, side) == to) return side;
    return std::nullopt;
}

std::vector<HexPosition> brushHexes(HexPosition centre, int size) {
    // Size 19 or more gives radius 2, 7 to 18 gives 1, and anything smaller gives 0. The square of
    // side 2 * radius + 1 around centre is scanned, and only overlay hexes within the radius are
    // kept.
    const int radius = size >= 19 ? 2 : size >= 7 ? 1 : 0;
    std::vector<HexPosition> hexes;
    for (int column = centre.column - radius; column <= centre.column + radius; ++column) {
        for (int row = centre.row - radius; row <= centre.row + radius; ++row) {
            const HexPosition hex{column, row};
            if (isOverlayHex(hex) && hexDistance(centre, hex) <= radius) hexes.push_back(hex);
        }
    }
    std::sort(hexes.begin(), hexes.end(), byOverlayIndex);
    return hexes;
}

std::vector<HexPosition> hexesBetween(HexPosition from, HexPosition to) {
    // When from equals to, steps is 0 and the loop never runs (so there is no division by zero),
    // and the result is {from} alone.
    const int steps = hexDistance(from, to);
    const Cube a = toCube(from);
    const Cube b = toCube(to);
    // A line along the border of two hexes would round to either: a nudge,
    // the same for every line, settles it. Along the map's top and bottom rows
    // such a border is the map's edge; there the hex on the map is taken.
    const Cube nudge{1e-6, 2e-6, -3e-6};
    const auto onLine = [&](double t, double towards) {
        return roundCube({a.x + (b.x - a.x) * t + nudge.x * towards,
                          a.y + (b.y - a.y) * t + nudge.y * towards,
                          a.z + (b.z - a.z) * t + nudge.z * towards});
    };
    std::vector<HexPosition> hexes{from};
    for (int step = 1; step <= steps; ++step) {
        const double t = double(step) / steps;
        HexPosition hex = onLine(t, 1);
        // The opposite nudge is taken only when it lands on the overlay; if neither does, the hex
        // off the overlay stays in the way.
        if (!isOverlayHex(hex)) {
            if (const HexPosition other = onLine(t, -1); isOverlayHex(other)) hex = other;
        }
        hexes.push_back(hex);
    }
    return hexes;
}

std::vector<HexPosition> connectedHexes(HexPosition start,
                                        const std::function<bool(HexPosition)>& belongs) {
    std::vector<HexPosition> found;
    if (!isOverlayHex(start) || !belongs(start)) return found;
    // Hexes are marked as they are queued, so each one enters found once, even when several
    // neighbours reach it.
    std::vector<bool> reached(overlayCount, false);
    reached[std::size_t(overlayIndex(start.column, start.row))] = true;
    found.push_back(start);
    // found doubles as the queue: next walks it while new hexes are added at its end.
    for (std::size_t next = 0; next < found.size(); ++next) {
        for (const HexSide side : hexSides) {
            const HexPosition hex = hexNeighbour(found[next], side);
            if (!isOverlayHex(hex)) continue;
            const auto index = std::size_t(overlayIndex(hex.column, hex.row));
            if (reached[index] || !belongs(hex)) continue;
            reached[index] = true;
            found.push_back(hex);
        }
    }
    std::sort(found.begin(), found.end(), byOverlayIndex);
    return found;
}

} // namespace hq
