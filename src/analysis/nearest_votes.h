#pragma once
// Votes of the nearest labelled items: each item to be guessed takes the k
// labelled items nearest to it in feature space, each voting for its class
// with a weight that falls with distance.
#include "analysis/hex_features.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <span>
#include <vector>

namespace hq {

template <std::size_t N> struct LabelledItem {
    const std::array<float, N>* features = nullptr; // scaled
    int classIndex = 0;
    int item = -1; // the item of the picture it is (overlay or side index); -1 from a style
};

inline constexpr int votingNeighbours = 7;
// Votes fall with the sixth power of distance: the nearest item decides
// unless others are about as near, which keeps a class of three examples
// from being outvoted by a crowd of another class a little further off, and
// still gives a share of the votes to tell sure guesses from unsure ones.
inline constexpr float voteFalloff = 6.0f;

// The class shares (summing to 1) of the labelled items nearest to `query`,
// leaving out those `left` rejects. Shares are all 0 when none is left.
template <std::size_t N, typename Left>
void nearestVotes(const std::array<float, N>& query, std::span<const LabelledItem<N>> labelled,
                  Left left, float* shares, int classCount) {
    std::array<std::pair<float, int>, votingNeighbours> best;
    best.fill({std::numeric_limits<float>::max(), -1});
    for (std::size_t j = 0; j < labelled.size(); ++j) {
        if (left(labelled[j])) continue;
        const float d2 = squaredDistance(query, *labelled[j].features);
        if (d2 >= best.back().first) continue;
        best.back() = {d2, labelled[j].classIndex};
        // One insertion step keeps the list sorted.
        for (std::size_t k = best.size() - 1; k > 0 && best[k].first < best[k - 1].first; --k)
            std::swap(best[k], best[k - 1]);
    }
    std::fill(shares, shares + classCount, 0.0f);
    float furthest = 0;
    for (const auto& [d2, classIndex] : best)
        if (classIndex >= 0) furthest = std::sqrt(d2);
    float total = 0;
    for (const auto& [d2, classIndex] : best) {
        if (classIndex < 0) continue;
        const float weight =
            std::pow(1.0f / (std::sqrt(d2) + 0.1f * furthest + 1e-4f), voteFalloff);
        shares[classIndex] += weight;
        total += weight;
    }
    if (total > 0)
        for (int c = 0; c < classCount; ++c)
            shares[c] /= total;
}

} // namespace hq
