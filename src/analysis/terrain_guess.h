#pragma once
// Guessing every hex's terrain and roads from the picture, learned from the
// hexes the user has set (examples) and/or a saved style. Guessing changes
// nothing: the result is a proposal beside the map.
#include "analysis/guess_style.h"
#include "analysis/hex_features.h"

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace hq {

struct GuessOptions {
    bool roads = false; // also guess whether a road crosses each side
};

struct HexGuess {
    std::int16_t terrain = 0;
    float confidence = 0;    // 0..1: how often a guess this sure was right on held-out examples
    std::int16_t second = 0; // the next likeliest terrain (the same as terrain with one class)
    float secondShare = 0;   // its share of the votes, 0..1
    // With roads: the road mask, one bit per side, never E or W, and always
    // mirrored by the hex across (the sides of examples follow the example).
    // An example's own mask is its own, unchanged.
    std::int16_t roads = 0;
    bool example = false; // an example: terrain and roads are the example's
    // For an example: the guess when it is left out of the examples (cross-
    // validation), as a check on the user's own setting.
    std::optional<std::int16_t> heldOutTerrain;
    float heldOutConfidence = 0;
};

struct TerrainGuess {
    std::vector<HexGuess> hexes; // by overlay index, 1716
    bool roadsGuessed = false;
    int exampleCount = 0;
    // The share of non-example hexes expected right, from cross-validation on
    // the examples; absent when there are too few examples to tell.
    std::optional<float> estimatedAccuracy;
};

// The least number of examples (or style hexes) an accuracy is estimated from.
inline constexpr int leastExamplesForEstimate = 10;

// Guesses every overlay hex. Examples outside the overlay are ignored; of two
// examples of one hex the later counts. Without examples and style every hex
// keeps terrain 0 with confidence 0. Deterministic: the same inputs give the
// same guess, whatever threads share the work.
TerrainGuess guessTerrain(const HexPictureFeatures& features, std::span<const HexExample> examples,
                          const GuessStyle* style, const GuessOptions& options);

} // namespace hq
