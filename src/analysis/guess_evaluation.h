#pragma once
// Measuring guesses against maps whose every hex is known: choosing examples
// as a user would, and counting what a guess got right on the other hexes.
#include "analysis/terrain_guess.h"
#include "document/map_document.h"

#include <cstdint>
#include <map>
#include <vector>

namespace hq {

enum class ExampleSpread {
    Random, // after the first few of each kind, hexes anywhere
    Blocks, // after the first few of each kind, whole blocks of hexes together
};

// `count` examples of the map (known whole: terrain and road mask), chosen as a
// user would: up to three hexes of each terrain present, then more at random
// or block by block, the same for the same seed.
std::vector<HexExample> chooseExamples(const MapDocument& map, int count, ExampleSpread spread,
                                       std::uint32_t seed);

// Every overlay hex of the map as an example.
std::vector<HexExample> everyHexExample(const MapDocument& map);

struct GuessScore {
    int hexesScored = 0; // overlay hexes that were not examples
    int hexesRight = 0;
    // truth terrain -> guessed terrain -> hexes, over the scored hexes
    std::map<int, std::map<int, int>> confusion;
    // Sides between two scored hexes: roads guessed and there, guessed only, missed.
    int roadsFound = 0;
    int roadsInvented = 0;
    int roadsMissed = 0;

    double accuracy() const { return hexesScored ? double(hexesRight) / hexesScored : 0.0; }
    double roadPrecision() const;
    double roadRecall() const;
    double roadF1() const;
    // Right guesses of one true terrain among its scored hexes (-1 with none).
    double recall(int terrain) const;
    void add(const GuessScore& other);
};

// Compares the guess with the map on every overlay hex that is no example; a
// road counts per side, across sides with no example at either end.
GuessScore scoreGuess(const MapDocument& truth, const TerrainGuess& guess);

} // namespace hq
