#include "analysis/road_guess.h"

#include "analysis/feature_weights.h"
#include "analysis/logistic_model.h"
#include "analysis/nearest_votes.h"
#include "common/parallel_work.h"

namespace hq {

namespace {

// Feature weights learned from this many road sides count half; fewer are
// trusted less (a road or two would weigh features by chance).
constexpr float weightPriorSides = 40.0f;

// Two views of each side are asked: the votes of the nearest labelled sides,
// sure where an example road looks alike, and a logistic regression over all
// labelled sides with roads and plain sides weighed alike, which still finds a
// road on ground no example road crossed. A road where their mean likelihood
// passes roadThreshold: the regression, balanced, says yes readily.
constexpr float logisticPenalty = 0.01f;
constexpr int logisticRounds = 300;
constexpr float logisticStep = 0.5f;
constexpr float roadThreshold = 0.65f;

// A road that ends in a hex most likely goes on: where a hex has exactly one
// road side, its likeliest other side that was guessed unsure (a likelihood
// of at least continueShare) carries the road on. Decided from
// the first guesses alone, so the order of the hexes does not matter.
constexpr float continueShare = 0.25f;

void continueRoads(const HexPictureFeatures& features, const std::vector<bool>& known,
                   const std::vector<float>& share, std::vector<std::uint8_t>& road) {
    std::vector<std::size_t> added;
    for (std::size_t i = 0; i < features.hexSides.size(); ++i) {
        int roads = 0;
        int best = -1;
        for (const int side : features.hexSides[i]) {
            if (side < 0) continue;
            const auto s = static_cast<std::size_t>(side);
            roads += road[s];
            if (road[s] == 0 && !known[s] && share[s] >= continueShare &&
                (best < 0 || share[s] > share[static_cast<std::size_t>(best)]))
                best = side;
        }
        if (roads == 1 && best >= 0) added.push_back(static_cast<std::size_t>(best));
    }
    for (std::size_t s : added)
        road[s] = 1;
}

} // namespace

std::optional<bool> exampleRoadAcross(const HexPictureFeatures& features,
                                      const ExampleRoads& exampleRoads, std::size_t side) {
    const HexSideLink& link = features.sides[side];
    const int fromRoads = exampleRoads[static_cast<std::size_t>(link.from)];
    const int toRoads = exampleRoads[static_cast<std::size_t>(link.to)];
    if (fromRoads < 0 && toRoads < 0) return std::nullopt;
    const bool fromSays = fromRoads >= 0 && (fromRoads & roadBit(link.side)) != 0;
    const bool toSays = toRoads >= 0 && (toRoads & roadBit(oppositeSide(link.side))) != 0;
    return fromSays || toSays;
}

std::vector<std::uint8_t> guessRoadSides(const HexPictureFeatures& features,
                                         const ExampleRoads& exampleRoads,
                                         const GuessStyle* style) {
    const std::size_t sideCount = features.sides.size();
    std::vector<std::uint8_t> road(sideCount, 0);
    std::vector<LabelledItem<sidefeature::count>> labelled;
    std::vector<bool> known(sideCount, false);
    for (std::size_t s = 0; s < sideCount; ++s) {
        const std::optional<bool> across = exampleRoadAcross(features, exampleRoads, s);
        if (!across) continue;
        known[s] = true;
        road[s] = *across ? 1 : 0;
        if (features.linePixelCounts[s] > 0)
            labelled.push_back({&features.scaledLines[s], *across ? 1 : 0, static_cast<int>(s)});
    }
    std::vector<SideFeatures> styleLines;
    if (style) {
        styleLines.reserve(style->sides.size());
        for (const StyleSide& side : style->sides)
            styleLines.push_back(features.sideScaling.apply(side.features));
        for (std::size_t s = 0; s < styleLines.size(); ++s)
            labelled.push_back({&styleLines[s], style->sides[s].road ? 1 : 0, -1});
    }
    bool anyRoad = false;
    for (const auto& item : labelled)
        anyRoad = anyRoad || item.classIndex == 1;
    if (!anyRoad) return road;
    // Weigh the features by how well they tell the labelled roads from the rest.
    std::vector<const SideFeatures*> labelledFeatures;
    std::vector<int> labels;
    for (const auto& item : labelled) {
        labelledFeatures.push_back(item.features);
        labels.push_back(item.classIndex);
    }
    const WeightedLayout<sidefeature::count> weighted(
        separatingFactors<sidefeature::count>(labelledFeatures, labels, 2, weightPriorSides));
    std::vector<SideFeatures> weightedLabelled;
    weightedLabelled.reserve(labelled.size());
    for (const auto& item : labelled)
        weightedLabelled.push_back(weighted(*item.features));
    for (std::size_t k = 0; k < labelled.size(); ++k)
        labelled[k].features = &weightedLabelled[k];
    const LogisticModel<sidefeature::count> model(labelledFeatures, labels, logisticPenalty,
                                                  logisticRounds, logisticStep);
    std::vector<float> roadShare(sideCount, 0.0f);
    runInParallel(sideCount, processorCount(), [&](std::size_t s) {
        if (known[s] || features.linePixelCounts[s] == 0) return;
        std::array<float, 2> shares{};
        nearestVotes<sidefeature::count>(weighted(features.scaledLines[s]), labelled, shares.data(),
                                         2);
        const float likelihood =
            0.5f * (shares[1] + static_cast<float>(model.probability(features.scaledLines[s])));
        roadShare[s] = likelihood;
        road[s] = likelihood > roadThreshold ? 1 : 0;
    });
    continueRoads(features, known, roadShare, road);
    return road;
}

} // namespace hq
