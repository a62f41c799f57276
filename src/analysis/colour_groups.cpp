/*
 * Builds the palette's colour groups once and hands out the same result on every call. Each of the
 * 256 palette entries is converted to CIELAB, and entries that repeat an RGB value already seen
 * are left out of the clustering. farthestSeeds picks colourGroupCount starting centres among the
 * distinct colours, and runLloyd then moves those centres for a fixed number of k-means rounds.
 * Finally each entry's weight is split between its nearest and second nearest centre, the nearer
 * one taking more the larger the gap between them.
 */
#include "analysis/colour_groups.h"

#include "graphics/composite_bitmap.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace hq {

namespace {

// Lloyd always runs exactly this many rounds; nothing stops it early once the centres settle.
constexpr int lloydRounds = 30;
// Two groups closer to a colour than this many CIELAB units apart share it
// evenly; the nearer one takes more the further apart they are.
constexpr float shareSoftness = 6.0f;

// Seeds by farthest points: the colour nearest the mean first, then again and
// again the colour furthest from every seed so far (lowest index on ties), so
// that the groups spread over all the palette's colours.
std::vector<Lab> farthestSeeds(const std::vector<Lab>& colours) {
    Lab mean;
    for (const Lab& colour : colours) {
        mean.lightness += colour.lightness;
        mean.a += colour.a;
        mean.b += colour.b;
    }
    // The mean is used only to choose the first seed.
    const auto count = static_cast<float>(colours.size());
    mean = {mean.lightness / count, mean.a / count, mean.b / count};
    std::vector<Lab> seeds;
    // A strict comparison keeps the lowest index when two colours are equally near the mean.
    std::size_t first = 0;
    for (std::size_t i = 1; i < colours.size(); ++i)
        if (squaredDeltaE(colours[i], mean) < squaredDeltaE(colours[first], mean)) first = i;
    seeds.push_back(colours[first]);
    // nearest[i] is colour i's squared distance to its closest seed so far. Each pass compares it
    // only with the newest seed, because the older seeds are already folded in. The starting
    // maximum lets the first pass take the first seed's distance as it is.
    std::vector<float> nearest(colours.size(), std::numeric_limits<float>::max());
    while (seeds.size() < static_cast<std::size_t>(colourGroupCount)) {
        std::size_t furthest = 0;
        for (std::size_t i = 0; i < colours.size(); ++i) {
            nearest[i] = std::min(nearest[i], squaredDeltaE(colours[i], seeds.back()));
            // A colour already chosen has distance 0, so it is not picked again while any colour
            // lies further out. If every distance is 0, index 0 is taken once more.
            if (nearest[i] > nearest[furthest]) furthest = i;
        }
        seeds.push_back(colours[furthest]);
    }
    return seeds;
}

// Returns the index of the nearest centre by squared CIELAB distance; on a tie the lower index
// wins.
std::size_t nearestCentre(const Lab& colour, const std::array<Lab, colourGroupCount>& centres) {
    std::size_t best = 0;
    for (std::size_t g = 1; g < centres.size(); ++g)
        if (squaredDeltaE(colour, centres[g]) < squaredDeltaE(colour, centres[best])) best = g;
    return best;
}

// Each round assigns every distinct colour to its nearest centre as that centre stood at the start
// of the round, then moves each centre to the mean of its members. Each distinct colour counts
// once, however many palette entries share it.
void runLloyd(const std::vector<Lab>& colours, std::array<Lab, colourGroupCount>& centres) {
    for (int round = 0; round < lloydRounds; ++round) {
        std::array<Lab, colourGroupCount> sums{};
        std::array<int, colourGroupCount> counts{};
        for (const Lab& colour : colours) {
            const std::size_t g = nearestCentre(colour, centres);
            sums[g].lightness += colour.lightness;
            sums[g].a += colour.a;
            sums[g].b += colour.b;
            ++counts[g];
        }
        for (std::size_t g = 0; g < centres.size(); ++g) {
            if (counts[g] == 0) continue; // keeps its place: a seed is a colour
            const auto n = static_cast<float>(counts[g]);
            centres[g] = {sums[g].lightness / n, sums[g].a / n, sums[g].b / n};
        }
    }
}

ColourGroups makeGroups() {
    ColourGroups groups;
    std::vector<Lab> distinct;
    std::vector<std::uint32_t> seen;
    // lab is filled for all 256 entries, duplicates included. Only the first entry with a given
    // RGB value goes into distinct.
    for (std::size_t index = 0; index < 256; ++index) {
        groups.lab[index] = labFromRgb(compositePalette[index]);
        if (std::find(seen.begin(), seen.end(), compositePalette[index]) != seen.end()) continue;
        seen.push_back(compositePalette[index]);
        distinct.push_back(groups.lab[index]);
    }
    const std::vector<Lab> seeds = farthestSeeds(distinct);
    std::copy(seeds.begin(), seeds.end(), groups.centres.begin());
    runLloyd(distinct, groups.centres);
    for (std::size_t index = 0; index < 256; ++index) {
        const Lab& colour = groups.lab[index];
        std::size_t first = nearestCentre(colour, groups.centres);
        // second starts at any group other than first; the loop then lowers it to the true second
        // nearest.
        std::size_t second = first == 0 ? 1 : 0;
        for (std::size_t g = 0; g < groups.centres.size(); ++g)
            if (g != first && squaredDeltaE(colour, groups.centres[g]) <
                                  squaredDeltaE(colour, groups.centres[second]))
                second = g;
        // gap is how much further the second centre lies than the first. At gap 0 each group gets
        // 0.5. At gap 6 the second gets 0.5·e^-1 ≈ 0.18 and the first 0.82. At gap 18 the second
        // gets about 0.025.
        const float gap =
            deltaE76(colour, groups.centres[second]) - deltaE76(colour, groups.centres[first]);
        const float secondShare = 0.5f * std::exp(-gap / shareSoftness);
        // Every other group keeps the zero from value-initialisation, so each row has two non-zero
        // weights that sum to 1.
        groups.share[index][first] = 1.0f - secondShare;
        groups.share[index][second] = secondShare;
    }
    return groups;
}

} // namespace

const ColourGroups& paletteColourGroups() {
    // The function-local static is built on the first call only, and the language makes that one
    // initialisation thread-safe.
    static const ColourGroups groups = makeGroups();
    return groups;
}

} // namespace hq
