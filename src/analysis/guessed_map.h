#pragma once
// What accepting guesses does to the map, the one rule for hexquill-tool guess
// and for the window's Accept: an example stays as it is; a guessed hex takes
// its terrain and, with roads, its road bits; a side between an example and
// another hex follows the example; every road is set on both sides; the bits
// E and W are cleared; nothing else of the document changes.
#include "analysis/map_problems.h"
#include "analysis/terrain_guess.h"
#include "document/catalogues.h"
#include "document/map_document.h"

#include <functional>
#include <string>
#include <vector>

namespace hq {

struct GuessedHexChange {
    int gridIndex = 0; // row * 45 + column
    HexRecord before;
    HexRecord after;
    friend bool operator==(const GuessedHexChange&, const GuessedHexChange&) = default;
};

// The hexes that change, in grid order, when the guesses of the overlay hexes
// `accept` says yes to are accepted (examples are never changed). Each side of
// an accepted hex gets a road when the example across has one, or, with no
// example across, when the guess of either hex has one; the hex across gets
// the same, so that no road ends in the middle of a side. A side towards a hex
// off the overlay keeps its bit.
std::vector<GuessedHexChange> acceptedGuessChanges(const MapDocument& document,
                                                   const TerrainGuess& guess,
                                                   const std::function<bool(int)>& accept);

// The document with every guess accepted: what hexquill-tool guess writes.
MapDocument guessedDocument(const MapDocument& document, const TerrainGuess& guess);

// A hex whose terrain in the map is not what the picture looks like.
struct TerrainDisagreement {
    HexPosition hex;
    std::int16_t mapTerrain = 0;
    std::int16_t pictureTerrain = 0;
    float confidence = 0;
};

// The overlay hexes whose terrain differs from a guess at least this sure, in
// overlay order. An example is judged by its guess with it left out.
std::vector<TerrainDisagreement>
terrainDisagreements(const MapDocument& document, const TerrainGuess& guess, float minConfidence);

// The disagreement as a line of the map's problems: "terrain looks like Forest
// in the picture (93 %)"; the percentage rounded down, so only a certain guess
// says 100 %.
MapProblem terrainDisagreementProblem(const TerrainDisagreement& disagreement);
std::string terrainDisagreementText(const TerrainDisagreement& disagreement);

} // namespace hq
