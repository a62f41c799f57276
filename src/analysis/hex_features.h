#pragma once
// What the map picture shows under each hex and along each hex side, as
// numbers a guess can compare: the colour groups at the hex's centre and rim,
// their mean colours and texture, the colours around it, and along the line
// joining two hex centres the colours on the line and beside it. Worked out
// once per picture; every guess on that picture reads them.
#include "analysis/colour_groups.h"
#include "graphics/canvas.h"
#include "view/lattice.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

namespace hq {

// Per hex: centre colour groups, rim colour groups, the neighbours' colour
// groups, then the scalars (centre and rim L*, a*, b*; for the centre, then
// the rim, the mean colour step to the next pixels and the share of edges
// towards the next pixel across, down, down and across, down and back; the
// spread of L* over the hex).
// Colour group shares are kept as square roots, so that Euclidean distances
// between them are Hellinger distances.
namespace hexfeature {
inline constexpr int centreGroups = 0;
inline constexpr int rimGroups = centreGroups + colourGroupCount;
inline constexpr int aroundGroups = rimGroups + colourGroupCount;
inline constexpr int scalars = aroundGroups + colourGroupCount;
inline constexpr int scalarCount = 17;
inline constexpr int count = scalars + scalarCount;
inline constexpr int centreTexture = scalars + 6; // the centre's mean colour step
inline constexpr int lightnessSpread = count - 1;
} // namespace hexfeature
using HexFeatures = std::array<float, hexfeature::count>;

// Per side: colour groups on the line between the two centres, close beside
// it (a road's edges) and further out, then the scalars (mean, least and
// second least colour difference between line and the outer strips over the
// slices of the line; the same mean and least for the close strips; how much
// the line's colour changes along it; line minus outer strips in L*, a*, b*;
// close strips minus outer ones in L*).
namespace sidefeature {
inline constexpr int lineGroups = 0;
inline constexpr int nearGroups = lineGroups + colourGroupCount;
inline constexpr int besideGroups = nearGroups + colourGroupCount;
inline constexpr int scalars = besideGroups + colourGroupCount;
inline constexpr int scalarCount = 10;
inline constexpr int count = scalars + scalarCount;
} // namespace sidefeature
using SideFeatures = std::array<float, sidefeature::count>;

// A side between two overlay hexes: `to` lies across `side` of `from`. Sides
// are listed hex by hex in overlay order, each hex with those of its sides N,
// NE and SE that have an overlay hex across, so each side comes once.
struct HexSideLink {
    int from = 0; // overlay index
    int to = 0;   // overlay index
    HexSide side = HexSide::N;
};

// How features are compared: x' = (x - offset) * factor makes plain Euclidean
// distance the measure, histograms weighed by block and scalars standardised
// over the picture's hexes.
template <std::size_t N> struct FeatureScaling {
    std::array<float, N> offset{};
    std::array<float, N> factor{};
    std::array<float, N> apply(const std::array<float, N>& raw) const {
        std::array<float, N> scaled;
        for (std::size_t i = 0; i < N; ++i)
            scaled[i] = (raw[i] - offset[i]) * factor[i];
        return scaled;
    }
};

template <std::size_t N>
float squaredDistance(const std::array<float, N>& p, const std::array<float, N>& q) {
    float sum = 0;
    for (std::size_t i = 0; i < N; ++i) {
        const float d = p[i] - q[i];
        sum += d * d;
    }
    return sum;
}

// The squared distance, or some number at least `limit` as soon as the sum
// reaches it: most items are far from the nearest few, and are given up on
// after a part of their features.
template <std::size_t N>
float squaredDistanceBelow(const std::array<float, N>& p, const std::array<float, N>& q,
                           float limit) {
    constexpr std::size_t chunk = 16;
    float sum = 0;
    for (std::size_t start = 0; start < N; start += chunk) {
        const std::size_t end = std::min(N, start + chunk);
        for (std::size_t i = start; i < end; ++i) {
            const float d = p[i] - q[i];
            sum += d * d;
        }
        if (sum >= limit) return sum;
    }
    return sum;
}

// A hex that looks alike, with the weight the smoothing gives it.
struct SimilarHex {
    int index = -1; // overlay index; -1 for none
    float weight = 0;
};
inline constexpr int similarHexCount = 8;
inline constexpr int latticeNeighbourCount = 6;

struct HexPictureFeatures {
    int pictureWidth = 0;
    int pictureHeight = 0;
    std::vector<HexFeatures> hexes; // raw, by overlay index (1716)
    std::vector<int> pixelCounts;   // picture pixels under each hex; 0: nothing to see
    // The colour group shares of each whole hex, square roots as above: the
    // plain measure that simpler guesses compare hexes by.
    std::vector<std::array<float, colourGroupCount>> wholeGroups;
    std::vector<HexSideLink> sides;   // every side between two overlay hexes
    std::vector<SideFeatures> lines;  // raw, one per side
    std::vector<int> linePixelCounts; // picture pixels sampled per side
    // Per hex and side (N, NE, SE, S, SW, NW): the index in `sides`, -1 where
    // no overlay hex lies across.
    std::vector<std::array<int, 6>> hexSides;
    FeatureScaling<hexfeature::count> hexScaling;
    FeatureScaling<sidefeature::count> sideScaling;
    std::vector<HexFeatures> scaledHexes; // hexScaling applied
    std::vector<SideFeatures> scaledLines;
    // The smoothing's graph: per hex its lattice neighbours (index -1 where none
    // is shown) and the hexes of the picture that look most alike, each with a
    // weight that falls as they look less alike.
    std::vector<std::array<SimilarHex, latticeNeighbourCount>> latticeNeighbours;
    std::vector<std::array<SimilarHex, similarHexCount>> similarHexes;
};

// The features of the overlay hexes over the top-left pictureWidth x
// pictureHeight pixels of the canvas (the rest is not part of the picture).
// Threads may share the work; the result is the same.
HexPictureFeatures hexPictureFeatures(const Canvas& canvas, int pictureWidth, int pictureHeight);

} // namespace hq
