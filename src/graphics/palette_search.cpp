#include "graphics/palette_search.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <set>

namespace hq {

namespace {

// The least and the most squared distance from a colour to any point of a box.
std::pair<float, float> squaredDistanceRange(const Lab& colour, const Lab& low, const Lab& high) {
    float least = 0;
    float most = 0;
    auto axis = [&](float value, float boxLow, float boxHigh) {
        const float inside = std::clamp(value, boxLow, boxHigh) - value;
        const float far = std::max(value - boxLow, boxHigh - value);
        least += inside * inside;
        most += far * far;
    };
    axis(colour.lightness, low.lightness, high.lightness);
    axis(colour.a, low.a, high.a);
    axis(colour.b, low.b, high.b);
    return {least, most};
}

} // namespace

PaletteSearch::PaletteSearch(const std::array<std::uint32_t, 256>& palette,
                             const PaletteIndexSet& excluded)
    : rgb_(palette), cells_(static_cast<std::size_t>(gridCells[0]) * gridCells[1] * gridCells[2]) {
    std::set<std::uint32_t> taken;
    for (std::size_t k = 0; k < palette.size(); ++k) {
        lab_[k] = labFromRgb(palette[k]);
        if (!excluded[k] && taken.insert(palette[k]).second)
            allowed_.push_back({lab_[k], static_cast<std::uint8_t>(k)});
    }
    if (allowed_.empty()) return;
    least_ = most_ = allowed_.front().lab;
    for (const Candidate& candidate : allowed_) {
        least_ = {std::min(least_.lightness, candidate.lab.lightness),
                  std::min(least_.a, candidate.lab.a), std::min(least_.b, candidate.lab.b)};
        most_ = {std::max(most_.lightness, candidate.lab.lightness),
                 std::max(most_.a, candidate.lab.a), std::max(most_.b, candidate.lab.b)};
    }
}

const PaletteSearch::CellList& PaletteSearch::cellAt(int l, int a, int b) {
    CellList& cell = cells_[(static_cast<std::size_t>(l) * gridCells[1] + a) * gridCells[2] + b];
    if (cell.known) return cell;

    // A candidate can be nearest to some colour of the cell only if its least
    // distance to the cell is no more than the most distance of the candidate
    // that is nearest at its farthest.
    // The margin takes in colours that rounding put into this cell from just
    // outside it.
    constexpr float margin = 1e-3f;
    const Lab low = {gridLow[0] + cellSide * l - margin, gridLow[1] + cellSide * a - margin,
                     gridLow[2] + cellSide * b - margin};
    const Lab high = {low.lightness + cellSide + 2 * margin, low.a + cellSide + 2 * margin,
                      low.b + cellSide + 2 * margin};
    float bound = std::numeric_limits<float>::infinity();
    const auto first = cellCandidates_.size();
    for (std::size_t i = 0; i < allowed_.size(); ++i) {
        const auto [least, most] = squaredDistanceRange(allowed_[i].lab, low, high);
        bound = std::min(bound, most);
        cellCandidates_.push_back({least, allowed_[i]});
    }
    const auto begin = cellCandidates_.begin() + static_cast<std::ptrdiff_t>(first);
    cellCandidates_.erase(std::remove_if(begin, cellCandidates_.end(),
                                         [&](const auto& c) { return c.leastDistance > bound; }),
                          cellCandidates_.end());
    std::stable_sort(begin, cellCandidates_.end(), [](const auto& p, const auto& q) {
        return p.leastDistance < q.leastDistance;
    });
    cell = {static_cast<std::uint32_t>(first),
            static_cast<std::uint16_t>(cellCandidates_.size() - first), true};
    return cell;
}

std::uint8_t PaletteSearch::nearest(const Lab& colour) {
    const float values[3] = {colour.lightness, colour.a, colour.b};
    int at[3];
    for (int axis = 0; axis < 3; ++axis) {
        // Every sRGB colour, and so every mixture of palette colours, lies in
        // the cubes; the limits only keep anything else from reading outside.
        // Cutting off the fraction of a number not below 0 rounds it down.
        const float cell = (values[axis] - gridLow[axis]) * (1.0f / cellSide);
        at[axis] = cell >= 0.0f ? static_cast<int>(std::min(cell, gridCells[axis] - 1.0f)) : 0;
    }
    const CellList& cell = cellAt(at[0], at[1], at[2]);
    float best = std::numeric_limits<float>::infinity();
    int bestIndex = 0;
    for (std::uint32_t i = cell.first; i < cell.first + cell.count; ++i) {
        // No candidate from here on can be nearer than the best so far.
        if (cellCandidates_[i].leastDistance > best) break;
        const Candidate& candidate = cellCandidates_[i].candidate;
        const float distance = squaredDeltaE(colour, candidate.lab);
        if (distance < best || (distance == best && candidate.index < bestIndex)) {
            best = distance;
            bestIndex = candidate.index;
        }
    }
    return static_cast<std::uint8_t>(bestIndex);
}

} // namespace hq
