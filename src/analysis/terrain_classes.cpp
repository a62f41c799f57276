/*
 * Guesses a terrain likelihood for every overlay hex from example hexes and style hexes.
 * hexLessons turns the examples into sorted distinct classes, a class for each example and a
 * class-ordered list of examples. nearestLessons finds the nearest labelled items of every hex
 * that has pixels. classShares turns those items into votes, pins each example to its own class
 * and smooths the other hexes over lattice neighbours and similar-looking hexes. crossValidate
 * reruns classShares with each fold of examples held out, to see how each example would have been
 * guessed; every result is indexed by overlay index.
 */
#include "analysis/terrain_classes.h"

#include "common/parallel_work.h"

#include <algorithm>
#include <cmath>

namespace hq {

namespace {

// Each round mixes in the previous round's shares of neighbours, so a hex's votes reach at most
// this many links away.
constexpr int smoothingRounds = 12;
// How strongly a hex follows its lattice neighbours and the hexes that look
// alike, per neighbour at full likeness. Likeness falls fast with distance in
// feature space, so a town among fields keeps its own votes.
constexpr float latticePull = 0.10f;
constexpr float similarPull = 0.10f;
// A hex whose nearest voter is k times as far (squared) as the median hex's
// trusts its own votes 1 / k^trustFall.
constexpr float trustFall = 3.0f;

} // namespace

// Binary search: lessons.classes must be sorted and free of duplicates, as hexLessons leaves it.
// Returns -1 for a terrain that is not a class.
int classOf(const HexLessons& lessons, std::int16_t terrain) {
    const auto found = std::lower_bound(lessons.classes.begin(), lessons.classes.end(), terrain);
    return found != lessons.classes.end() && *found == terrain
               ? static_cast<int>(found - lessons.classes.begin())
               : -1;
}

HexLessons hexLessons(const HexPictureFeatures& features, std::span<const HexExample> examples,
                      const GuessStyle* style) {
    HexLessons lessons;
    std::vector<std::int16_t> terrainOf(overlayCount, 0);
    std::vector<bool> isExample(overlayCount, false);
    for (const HexExample& example : examples) {
        if (!isOverlayHex(example.hex)) continue;
        // A later example for the same hex overwrites an earlier one; examples off the overlay are
        // dropped.
        const auto i = static_cast<std::size_t>(overlayIndex(example.hex.column, example.hex.row));
        terrainOf[i] = example.terrain;
        isExample[i] = true;
    }
    for (std::size_t i = 0; i < terrainOf.size(); ++i)
        if (isExample[i]) lessons.classes.push_back(terrainOf[i]);
    if (style)
        for (const StyleHex& hex : style->hexes)
            lessons.classes.push_back(hex.terrain);
    std::sort(lessons.classes.begin(), lessons.classes.end());
    lessons.classes.erase(std::unique(lessons.classes.begin(), lessons.classes.end()),
                          lessons.classes.end());

    lessons.exampleClass.assign(overlayCount, -1);
    for (std::size_t i = 0; i < terrainOf.size(); ++i)
        if (isExample[i]) {
            lessons.exampleClass[i] = classOf(lessons, terrainOf[i]);
            lessons.exampleOrder.push_back(static_cast<int>(i));
        }
    // Stable, so examples keep overlay order within a class. For example, indices 5, 9 and 12 with
    // classes 2, 0 and 2 become 9, 5, 12.
    std::stable_sort(lessons.exampleOrder.begin(), lessons.exampleOrder.end(), [&](int a, int b) {
        return lessons.exampleClass[static_cast<std::size_t>(a)] <
               lessons.exampleClass[static_cast<std::size_t>(b)];
    });
    if (style) {
        for (const StyleHex& hex : style->hexes) {
            // Style features are scaled with this picture's hex scaling so that they compare with
            // features.scaledHexes.
            lessons.styleHexes.push_back(features.hexScaling.apply(hex.features));
            lessons.styleClass.push_back(classOf(lessons, hex.terrain));
        }
    }
    return lessons;
}

std::vector<int> exampleFolds(const HexLessons& lessons, int folds) {
    std::vector<int> fold(overlayCount, -1);
    // No folds: every hex gets -1, so nothing is held out.
    if (folds <= 0) return fold;
    // By class, each class going on where the one before ended: every fold
    // holds about as many of each class.
    int dealt = 0;
    // Dealt round robin along the class-sorted order. With 3 folds and classes A A A A B B, the
    // folds are 0 1 2 0 1 2, and B starts at fold 1 where A stopped.
    for (int index : lessons.exampleOrder)
        fold[static_cast<std::size_t>(index)] = dealt++ % folds;
    return fold;
}

NearestLessons nearestLessons(const HexPictureFeatures& features, const HexLessons& lessons,
                              int heldOutFold, int folds) {
    NearestLessons nearest;
    const std::vector<int> fold = exampleFolds(lessons, heldOutFold >= 0 ? folds : 0);
    // Examples without pixels are never labelled; with a fold held out, its examples are left out
    // of the search.
    for (int index : lessons.exampleOrder)
        if (features.pixelCounts[static_cast<std::size_t>(index)] > 0 &&
            (heldOutFold < 0 || fold[static_cast<std::size_t>(index)] != heldOutFold))
            nearest.labelled.push_back({&features.scaledHexes[static_cast<std::size_t>(index)],
                                        lessons.exampleClass[static_cast<std::size_t>(index)],
                                        index});
    // Style hexes carry item -1, so no fold ever holds them out.
    for (std::size_t s = 0; s < lessons.styleHexes.size(); ++s)
        nearest.labelled.push_back({&lessons.styleHexes[s], lessons.styleClass[s], -1});
    nearest.near.resize(overlayCount);
    // Without labelled items every near list keeps its default entries, which have labelled -1.
    if (nearest.labelled.empty()) return nearest;
    runInParallel(overlayCount, processorCount(), [&](std::size_t i) {
        if (features.pixelCounts[i] > 0)
            nearest.near[i] = nearestItems<hexfeature::count, NearestLessons::kept>(
                features.scaledHexes[i], nearest.labelled,
                heldOutFold >= 0 ? votingNeighbours : NearestLessons::kept);
    });
    return nearest;
}

std::vector<float> classShares(const HexPictureFeatures& features, const HexLessons& lessons,
                               const NearestLessons& nearest, int heldOutFold, int folds) {
    const int classCount = static_cast<int>(lessons.classes.size());
    const auto width = static_cast<std::size_t>(classCount);
    // Row-major: hex i's class shares start at i * width.
    std::vector<float> own(overlayCount * width, 0.0f);
    if (classCount == 0) return own;
    const std::vector<int> fold = exampleFolds(lessons, heldOutFold >= 0 ? folds : 0);
    const auto isHeldOut = [&](int index) {
        return heldOutFold >= 0 && index >= 0 &&
               fold[static_cast<std::size_t>(index)] == heldOutFold;
    };
    // Examples that are not held out are pinned to their class, even those without pixels.
    std::vector<bool> clamped(overlayCount, false);
    for (int index : lessons.exampleOrder)
        if (!isHeldOut(index)) clamped[static_cast<std::size_t>(index)] = true;

    // Rejects only held-out examples; style items and non-example hexes have item -1 or no fold.
    const auto left = [&](const LabelledItem<hexfeature::count>& item) {
        return isHeldOut(item.item);
    };
    for (std::size_t i = 0; i < overlayCount; ++i) {
        float* shares = &own[i * width];
        // A hex that is neither pinned nor has pixels keeps all-zero own votes.
        if (clamped[i])
            shares[lessons.exampleClass[i]] = 1.0f;
        else if (features.pixelCounts[i] > 0)
            votesOf<hexfeature::count>(nearest.near[i], nearest.labelled, left, shares, classCount);
    }

    // Trust in a hex's own votes falls as its nearest voter lies further off
    // than most hexes' nearest do: such a hex looks like no example, and
    // takes more from the hexes around it and alike it.
    std::vector<float> trust(overlayCount, 1.0f);
    {
        std::vector<float> nearestDistance(overlayCount, -1.0f);
        std::vector<float> known;
        for (std::size_t i = 0; i < overlayCount; ++i) {
            if (clamped[i] || features.pixelCounts[i] == 0) continue;
            // The first item that is not rejected is the nearest voter, since near lists are
            // sorted nearest first.
            for (const NearItem& item : nearest.near[i]) {
                if (item.labelled < 0) break;
                if (left(nearest.labelled[static_cast<std::size_t>(item.labelled)])) continue;
                nearestDistance[i] = item.distance2;
                known.push_back(item.distance2);
                break;
            }
        }
        if (!known.empty()) {
            // Takes the upper median: with five distances it is the third smallest.
            const auto middle = known.begin() + static_cast<std::ptrdiff_t>(known.size() / 2);
            std::nth_element(known.begin(), middle, known.end());
            const float typical = std::max(*middle, 1e-6f);
            for (std::size_t i = 0; i < overlayCount; ++i)
                if (nearestDistance[i] > typical)
                    trust[i] = std::pow(typical / nearestDistance[i], trustFall);
        }
    }
    std::vector<float> current = own;
    std::vector<float> next(current.size());
    // Each round reads only current and writes all of next, so the order of hexes within a round
    // does not change the result.
    for (int round = 0; round < smoothingRounds; ++round) {
        for (std::size_t i = 0; i < overlayCount; ++i) {
            float* out = &next[i * width];
            const float* mine = &own[i * width];
            if (clamped[i]) {
                std::copy(mine, mine + classCount, out);
                continue;
            }
            for (int c = 0; c < classCount; ++c)
                out[c] = trust[i] * mine[c];
            const auto pull = [&](const SimilarHex& other, float strength) {
                if (other.index < 0) return;
                const float weight = strength * other.weight;
                const float* theirs = &current[static_cast<std::size_t>(other.index) * width];
                for (int c = 0; c < classCount; ++c)
                    out[c] += weight * theirs[c];
            };
            for (const SimilarHex& neighbour : features.latticeNeighbours[i])
                pull(neighbour, latticePull);
            for (const SimilarHex& similar : features.similarHexes[i])
                pull(similar, similarPull);
            float total = 0;
            for (int c = 0; c < classCount; ++c)
                total += out[c];
            // A hex with no votes and no pulls keeps all zeros.
            if (total > 0)
                for (int c = 0; c < classCount; ++c)
                    out[c] /= total;
        }
        std::swap(current, next);
    }
    return current;
}

CrossValidation crossValidate(const HexPictureFeatures& features, const HexLessons& lessons,
                              const NearestLessons& nearest, int folds) {
    CrossValidation result;
    const int classCount = static_cast<int>(lessons.classes.size());
    const auto width = static_cast<std::size_t>(classCount);
    const std::vector<int> fold = exampleFolds(lessons, folds);
    const auto examples = static_cast<int>(lessons.exampleOrder.size());
    // The rounded-up quotient is the largest fold. For example, 50 examples in 4 folds give 13; if
    // the shared lists hold at least 13 more items than votingNeighbours, enough voters survive
    // dropping a fold, and the full search is reused.
    const bool shared =
        (examples + folds - 1) / folds <= static_cast<int>(NearestLessons::kept) - votingNeighbours;
    std::vector<std::vector<float>> shares(static_cast<std::size_t>(folds));
    for (int f = 0; f < folds; ++f) {
        if (shared) {
            shares[static_cast<std::size_t>(f)] = classShares(features, lessons, nearest, f, folds);
            continue;
        }
        const NearestLessons own = nearestLessons(features, lessons, f, folds);
        shares[static_cast<std::size_t>(f)] = classShares(features, lessons, own, f, folds);
    }
    for (int index : lessons.exampleOrder) {
        // Each example is read from the run that held out its own fold, where it was not pinned.
        const std::vector<float>& foldShares =
            shares[static_cast<std::size_t>(fold[static_cast<std::size_t>(index)])];
        const float* mine = &foldShares[static_cast<std::size_t>(index) * width];
        // max_element picks the first class on ties.
        const int guessed = static_cast<int>(std::max_element(mine, mine + classCount) - mine);
        result.guessedClass.push_back(guessed);
        result.share.push_back(mine[guessed]);
        result.guesses.push_back(
            {mine[guessed], guessed == lessons.exampleClass[static_cast<std::size_t>(index)]});
    }
    return result;
}

} // namespace hq
