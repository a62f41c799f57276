#pragma once
// Whether a painted road joins two neighbouring hex centres, for every side
// between two overlay hexes, learned from the sides of the examples (an
// example knows every road bit of its own) and of a style.
#include "analysis/guess_style.h"

#include <cstdint>
#include <vector>

namespace hq {

// Per overlay hex: its example's road mask, or -1 for a hex that is no example.
using ExampleRoads = std::vector<int>;

// Whether the side's example says a road crosses it (either end's bit); absent
// when neither end is an example.
std::optional<bool> exampleRoadAcross(const HexPictureFeatures& features,
                                      const ExampleRoads& exampleRoads, std::size_t side);

// Per side of features.sides: 1 where a road crosses it. A side with an
// example at an end follows the example.
std::vector<std::uint8_t> guessRoadSides(const HexPictureFeatures& features,
                                         const ExampleRoads& exampleRoads, const GuessStyle* style);

} // namespace hq
