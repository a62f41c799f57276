#pragma once
// What a guess learned from one map, kept to guess other maps painted the same
// way: the features of the hexes and hex sides it learned from, with their
// terrain and whether a road joins the side.
#include "analysis/confidence_calibration.h"
#include "analysis/hex_features.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace hq {

// A hex whose terrain and roads the user has set: known whole, its terrain and
// every road bit.
struct HexExample {
    HexPosition hex;
    std::int16_t terrain = 0;
    std::int16_t roads = 0;
    friend bool operator==(const HexExample&, const HexExample&) = default;
};

struct StyleHex {
    std::int16_t terrain = 0;
    HexFeatures features{}; // raw, as hexPictureFeatures measures them
};

struct StyleSide {
    bool road = false;
    SideFeatures features{}; // raw
};

struct GuessStyle {
    std::string sourceMap; // the map it was learned from, as the user named it
    std::vector<StyleHex> hexes;
    std::vector<StyleSide> sides;
    // How many of the source map's hexes a guess from the rest got right, by
    // cross-validation when it was learned.
    std::optional<float> estimatedAccuracy;
    // How sure guesses of each share of votes were, from the same
    // cross-validation: the confidence of guesses made with no examples.
    std::vector<CalibrationStep> calibration;
};

// The style of the examples on this picture: every example hex with pixels,
// and every side between two overlay hexes of which one is an example (the
// example says whether a road crosses it). A side without a road is kept only
// up to a few times as many as those with one, spread evenly over the map.
GuessStyle learnStyle(const HexPictureFeatures& features, std::span<const HexExample> examples,
                      std::string sourceMap);

} // namespace hq
