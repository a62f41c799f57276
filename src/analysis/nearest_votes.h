#pragma once
// Votes of the nearest labelled items: each item to be guessed takes the k
// labelled items nearest to it in feature space, each voting for its class
// with a weight that falls with distance.
#include "analysis/hex_features.h"

#include <algorithm>
#include <cmath>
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

// A labelled item near a query: its squared distance and its place in the
// list of labelled items.
struct NearItem {
    float distance2 = std::numeric_limits<float>::max();
    int labelled = -1;
};

// The `limit` (at most Count) labelled items nearest to `query`, nearest
// first; the other places, and those beyond the labelled items, hold -1.
template <std::size_t N, std::size_t Count>
std::array<NearItem, Count> nearestItems(const std::array<float, N>& query,
                                         std::span<const LabelledItem<N>> labelled,
                                         std::size_t limit = Count) {
    std::array<NearItem, Count> best{};
    const std::size_t last = std::min(limit, Count) - 1;
    for (std::size_t j = 0; j < labelled.size(); ++j) {
        const float d2 = squaredDistanceBelow(query, *labelled[j].features, best[last].distance2);
        if (d2 >= best[last].distance2) continue;
        best[last] = {d2, static_cast<int>(j)};
        // One insertion step keeps the list sorted.
        for (std::size_t k = last; k > 0 && best[k].distance2 < best[k - 1].distance2; --k)
            std::swap(best[k], best[k - 1]);
    }
    return best;
}

// The class shares (summing to 1) of the first votingNeighbours of the near
// items that `left` does not reject. Shares are all 0 when none is left.
template <std::size_t N, typename Left>
void votesOf(std::span<const NearItem> near, std::span<const LabelledItem<N>> labelled, Left left,
             float* shares, int classCount) {
    std::array<NearItem, votingNeighbours> voters{};
    std::size_t found = 0;
    for (const NearItem& item : near) {
        if (found == voters.size() || item.labelled < 0) break;
        if (!left(labelled[static_cast<std::size_t>(item.labelled)])) voters[found++] = item;
    }
    std::fill(shares, shares + classCount, 0.0f);
    if (found == 0) return;
    const float furthest = std::sqrt(voters[found - 1].distance2);
    float total = 0;
    for (std::size_t k = 0; k < found; ++k) {
        const float weight = std::pow(
            1.0f / (std::sqrt(voters[k].distance2) + 0.1f * furthest + 1e-4f), voteFalloff);
        shares[labelled[static_cast<std::size_t>(voters[k].labelled)].classIndex] += weight;
        total += weight;
    }
    for (int c = 0; c < classCount; ++c)
        shares[c] /= total;
}

// The class shares of the votingNeighbours labelled items nearest to `query`.
template <std::size_t N>
void nearestVotes(const std::array<float, N>& query, std::span<const LabelledItem<N>> labelled,
                  float* shares, int classCount) {
    const auto near = nearestItems<N, votingNeighbours>(query, labelled);
    votesOf<N>(
        near, labelled, [](const LabelledItem<N>&) { return false; }, shares, classCount);
}

} // namespace hq
