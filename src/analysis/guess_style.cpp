#include "analysis/guess_style.h"

#include "analysis/road_guess.h"
#include "analysis/terrain_classes.h"
#include "analysis/terrain_guess.h"

#include <algorithm>

namespace hq {

namespace {

constexpr int learningFolds = 5;
// Sides without a road kept per side with one (at least this many in all):
// enough to tell roads from what looks like one, without the file growing
// with every field.
constexpr std::size_t plainSidesPerRoad = 6;
constexpr std::size_t leastPlainSides = 300;

void learnSides(const HexPictureFeatures& features, std::span<const HexExample> examples,
                GuessStyle& style) {
    ExampleRoads roads(overlayCount, -1);
    for (const HexExample& example : examples)
        if (isOverlayHex(example.hex))
            roads[static_cast<std::size_t>(overlayIndex(example.hex.column, example.hex.row))] =
                example.roads;
    std::vector<std::size_t> plain;
    for (std::size_t s = 0; s < features.sides.size(); ++s) {
        if (features.linePixelCounts[s] == 0) continue;
        const std::optional<bool> road = exampleRoadAcross(features, roads, s);
        if (!road) continue;
        if (*road)
            style.sides.push_back({true, features.lines[s]});
        else
            plain.push_back(s);
    }
    const std::size_t keep =
        std::min(plain.size(), std::max(leastPlainSides, plainSidesPerRoad * style.sides.size()));
    // Evenly spread over the map, so every kind of ground keeps some.
    for (std::size_t k = 0; k < keep; ++k)
        style.sides.push_back({false, features.lines[plain[k * plain.size() / keep]]});
}

} // namespace

GuessStyle learnStyle(const HexPictureFeatures& features, std::span<const HexExample> examples,
                      std::string sourceMap) {
    GuessStyle style;
    style.sourceMap = std::move(sourceMap);
    std::vector<bool> seen(overlayCount, false);
    // The later of two examples of one hex counts, as in a guess.
    for (auto example = examples.rbegin(); example != examples.rend(); ++example) {
        if (!isOverlayHex(example->hex)) continue;
        const auto i =
            static_cast<std::size_t>(overlayIndex(example->hex.column, example->hex.row));
        if (seen[i] || features.pixelCounts[i] == 0) continue;
        seen[i] = true;
        style.hexes.push_back({example->terrain, features.hexes[i]});
    }
    std::reverse(style.hexes.begin(), style.hexes.end());
    learnSides(features, examples, style);

    const HexLessons lessons = hexLessons(features, examples, nullptr);
    const int folds = std::min(learningFolds, static_cast<int>(lessons.exampleOrder.size()));
    if (folds >= 2 && lessons.classes.size() >= 2) {
        const NearestLessons nearest = nearestLessons(features, lessons);
        const CrossValidation checked = crossValidate(features, lessons, nearest, folds);
        const ConfidenceCalibration calibration(checked.guesses);
        style.calibration = calibration.steps();
        if (static_cast<int>(checked.guesses.size()) >= leastExamplesForEstimate) {
            int right = 0;
            for (const HeldOutGuess& guess : checked.guesses)
                right += guess.right ? 1 : 0;
            style.estimatedAccuracy =
                static_cast<float>(right) / static_cast<float>(checked.guesses.size());
        }
    }
    return style;
}

} // namespace hq
