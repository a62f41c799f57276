#pragma once
// The hex classifier behind guessTerrain and learnStyle: votes of the nearest
// labelled hexes, smoothed over the hex lattice and over hexes that look alike,
// with the labelled hexes of the picture held fixed.
#include "analysis/confidence_calibration.h"
#include "analysis/guess_style.h"
#include "analysis/nearest_votes.h"

#include <cstdint>
#include <span>
#include <vector>

namespace hq {

// What a classification learns from: the classes (terrain values, rising), the
// labelled hexes of the picture and of a style.
struct HexLessons {
    std::vector<std::int16_t> classes;
    std::vector<int> exampleClass;       // per overlay index: the class of its example, or -1
    std::vector<int> exampleOrder;       // overlay indices of the examples, by class then index
    std::vector<HexFeatures> styleHexes; // scaled for this picture
    std::vector<int> styleClass;
};

HexLessons hexLessons(const HexPictureFeatures& features, std::span<const HexExample> examples,
                      const GuessStyle* style);

int classOf(const HexLessons& lessons, std::int16_t terrain);

// The labelled hexes of the lessons (examples with pixels, then the style's),
// and per overlay hex those nearest to it: enough that the nearest voters are
// among them whichever fold of examples is held out.
struct NearestLessons {
    std::vector<LabelledItem<hexfeature::count>> labelled;
    static constexpr std::size_t kept = votingNeighbours + 24;
    std::vector<std::array<NearItem, kept>> near; // per overlay hex with pixels
};

// Leaves out the examples of fold `heldOutFold` of `folds` (-1: none); then
// only the voters themselves are kept, as no fold is left out of them later.
NearestLessons nearestLessons(const HexPictureFeatures& features, const HexLessons& lessons,
                              int heldOutFold = -1, int folds = 0);

// Class shares per overlay hex (overlayCount rows of classes.size()), learning
// from every example but those of fold `heldOutFold` of `folds` (-1: none).
std::vector<float> classShares(const HexPictureFeatures& features, const HexLessons& lessons,
                               const NearestLessons& nearest, int heldOutFold, int folds);

// The fold of each example (by overlay index; -1 for other hexes): examples of
// one class dealt round the folds in turn.
std::vector<int> exampleFolds(const HexLessons& lessons, int folds);

struct CrossValidation {
    std::vector<HeldOutGuess> guesses; // per example, in exampleOrder
    std::vector<int> guessedClass;     // per example, in exampleOrder
    std::vector<float> share;
};

// Each example guessed with its fold held out: from the shared near lists
// while a fold holds few enough examples for them, else from lists of its own.
CrossValidation crossValidate(const HexPictureFeatures& features, const HexLessons& lessons,
                              const NearestLessons& nearest, int folds);

} // namespace hq
