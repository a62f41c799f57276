/*
 * Finds a least-cost path over the shown hexes by uniform-cost search. A caller-given step price
 * may forbid steps, and a caller-given predicate marks goals. Costs and back-links are kept per
 * overlay index. A min-queue of (cost, index) pops the cheapest frontier hex, and the path is
 * rebuilt by following the back-links from the goal.
 */
#include "demo/hex_paths.h"

#include "document/map_document.h"

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <queue>
#include <utility>

namespace hq::demo {

namespace {

HexPosition hexAt(int index) {
    return {overlayColumn(index), overlayRow(index)};
}

} // namespace

std::vector<HexPosition> cheapestPath(HexPosition start,
                                      const std::function<bool(HexPosition)>& isGoal,
                                      const StepCost& stepCost) {
    // A start off the overlay gives an empty path.
    if (!isOverlayHex(start)) return {};
    constexpr int unreached = std::numeric_limits<int>::max();
    std::vector<int> cost(overlayCount, unreached);
    std::vector<int> previous(overlayCount, -1);
    // (cost, overlay index): equal costs are taken in index order, so the
    // result never depends on the queue's implementation.
    using Entry = std::pair<int, int>;
    std::priority_queue<Entry, std::vector<Entry>, std::greater<>> open;
    const int startIndex = overlayIndex(start.column, start.row);
    cost[startIndex] = 0;
    open.emplace(0, startIndex);
    while (!open.empty()) {
        const auto [reached, index] = open.top();
        open.pop();
        // A hex may be queued several times as cheaper costs are found; only the entry matching
        // its current best cost is expanded.
        if (reached != cost[index]) continue;
        const HexPosition hex = hexAt(index);
        // Goals are tested when popped, not when queued, so the first goal found is the cheapest
        // one. A start that is itself a goal yields a one-hex path.
        if (isGoal(hex)) {
            std::vector<HexPosition> path;
            // The start's back-link stays -1, which ends the walk.
            for (int at = index; at >= 0; at = previous[at])
                path.push_back(hexAt(at));
            std::reverse(path.begin(), path.end());
            return path;
        }
        for (HexSide side : hexSides) {
            const HexPosition next = hexNeighbour(hex, side);
            if (!isOverlayHex(next)) continue;
            const int step = stepCost(hex, next);
            if (step < 0) continue;
            const int nextIndex = overlayIndex(next.column, next.row);
            if (reached + step < cost[nextIndex]) {
                cost[nextIndex] = reached + step;
                previous[nextIndex] = index;
                open.emplace(cost[nextIndex], nextIndex);
            }
        }
    }
    return {};
}

} // namespace hq::demo
