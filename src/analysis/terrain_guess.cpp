/*
 * Builds a terrain guess for every overlay hex from the picture's features, the user's examples
 * and an optional style. guessTerrain learns the lessons once and finds the nearest labelled hexes
 * once. It shares those near lists between a cross-validation pass and the final class shares. The
 * held-out results calibrate confidences, or a stored style calibration does when too few examples
 * were checked, and they also give each example its held-out guess. Road masks are filled last,
 * and only when the options ask for them.
 */
#include "analysis/terrain_guess.h"

#include "analysis/road_guess.h"
#include "analysis/terrain_classes.h"
#include "common/parallel_work.h"

#include <algorithm>

namespace hq {

namespace {

constexpr int crossValidationFolds = 5;

// Each example guessed with its fold held out.
CrossValidation heldOutGuesses(const HexPictureFeatures& features, const HexLessons& lessons,
                               const NearestLessons& nearest) {
    // Fewer than five examples give one example per fold, so 3 examples make 3 folds; with fewer
    // than two folds or classes nothing can be held out and checked, so an empty result comes back
    // and calibration gets no guesses.
    const int folds = std::min(crossValidationFolds, static_cast<int>(lessons.exampleOrder.size()));
    if (folds < 2 || lessons.classes.size() < 2) return {};
    return crossValidate(features, lessons, nearest, folds);
}

ExampleRoads exampleRoadsOf(std::span<const HexExample> examples) {
    // Overlay indices without an example keep -1, and where two examples share a hex the later one
    // overwrites the earlier.
    ExampleRoads roads(overlayCount, -1);
    for (const HexExample& example : examples)
        if (isOverlayHex(example.hex))
            roads[static_cast<std::size_t>(overlayIndex(example.hex.column, example.hex.row))] =
                example.roads;
    return roads;
}

void setRoadMasks(const HexPictureFeatures& features, std::span<const HexExample> examples,
                  const GuessStyle* style, TerrainGuess& guess) {
    const ExampleRoads exampleRoads = exampleRoadsOf(examples);
    const std::vector<std::uint8_t> road = guessRoadSides(features, exampleRoads, style);
    for (std::size_t i = 0; i < guess.hexes.size(); ++i) {
        HexGuess& hex = guess.hexes[i];
        // An example keeps its own road mask; only the other hexes take theirs from the guessed
        // sides.
        if (hex.example) {
            hex.roads = static_cast<std::int16_t>(exampleRoads[i]);
            continue;
        }
        hex.roads = 0;
        for (std::size_t s = 0; s < 6; ++s) {
            // Side indices below zero are skipped, so those sides never get a road bit.
            const int side = features.hexSides[i][s];
            if (side >= 0 && road[static_cast<std::size_t>(side)] != 0)
                hex.roads = static_cast<std::int16_t>(hex.roads | roadBit(hexSides[s]));
        }
    }
}

} // namespace

TerrainGuess guessTerrain(const HexPictureFeatures& features, std::span<const HexExample> examples,
                          const GuessStyle* style, const GuessOptions& options) {
    TerrainGuess guess;
    guess.hexes.resize(overlayCount);
    const HexLessons lessons = hexLessons(features, examples, style);
    guess.exampleCount = static_cast<int>(lessons.exampleOrder.size());
    const int classCount = static_cast<int>(lessons.classes.size());
    const auto width = static_cast<std::size_t>(classCount);

    const NearestLessons nearest = nearestLessons(features, lessons);
    const CrossValidation checked = heldOutGuesses(features, lessons, nearest);
    ConfidenceCalibration calibration(checked.guesses);
    // The examples calibrate only with at least leastExamplesForEstimate (10) held-out guesses;
    // otherwise a non-empty style calibration replaces theirs.
    const bool examplesCalibrate =
        static_cast<int>(checked.guesses.size()) >= leastExamplesForEstimate;
    if (!examplesCalibrate && style && !style->calibration.empty())
        calibration = ConfidenceCalibration(style->calibration);

    const std::vector<float> shares = classShares(features, lessons, nearest, -1, 0);
    double confidenceSum = 0;
    int guessed = 0;
    for (std::size_t i = 0; i < overlayCount; ++i) {
        HexGuess& hex = guess.hexes[i];
        // With no classes there is nothing to vote on, so every hex keeps its defaults: terrain 0
        // and confidence 0.
        if (classCount == 0) continue;
        const float* mine = &shares[i * width];
        std::vector<int> order(width);
        for (int c = 0; c < classCount; ++c)
            order[static_cast<std::size_t>(c)] = c;
        // The stable sort keeps tied classes in index order, so the lower class index wins and the
        // result stays deterministic: shares {0.4, 0.4, 0.2} give best 0 and second 1.
        std::stable_sort(order.begin(), order.end(),
                         [&](int a, int b) { return mine[a] > mine[b]; });
        const int best = order[0];
        const int second = classCount > 1 ? order[1] : best;
        hex.terrain = lessons.classes[static_cast<std::size_t>(best)];
        hex.second = lessons.classes[static_cast<std::size_t>(second)];
        hex.secondShare = classCount > 1 ? mine[second] : 0.0f;
        hex.example = lessons.exampleClass[i] >= 0;
        // Examples count as certain and stay out of the accuracy average, which covers only the
        // guessed hexes.
        hex.confidence = hex.example ? 1.0f : calibration.confidence(mine[best]);
        if (!hex.example) {
            confidenceSum += hex.confidence;
            ++guessed;
        }
    }
    for (std::size_t e = 0; e < checked.guesses.size(); ++e) {
        // The held-out results run in exampleOrder, which maps each one back to its overlay index.
        HexGuess& hex = guess.hexes[static_cast<std::size_t>(lessons.exampleOrder[e])];
        hex.heldOutTerrain = lessons.classes[static_cast<std::size_t>(checked.guessedClass[e])];
        hex.heldOutConfidence = calibration.confidence(checked.share[e]);
    }
    // The estimate is the mean calibrated confidence of the guessed hexes; it is given only when
    // the examples calibrated or the style's estimatedAccuracy is set.
    if (guessed > 0 && (examplesCalibrate || (style && style->estimatedAccuracy)))
        guess.estimatedAccuracy = static_cast<float>(confidenceSum / guessed);
    if (options.roads) {
        setRoadMasks(features, examples, style, guess);
        guess.roadsGuessed = true;
    }
    return guess;
}

} // namespace hq
