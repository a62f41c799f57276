/*
 * Turns a TerrainGuess into edits of the map's hex records. acceptedGuessChanges edits a copy of
 * the grid, then compares it with the document to list each record that changed, in grid order.
 * guessedDocument applies that list with every hex accepted. terrainDisagreements lists hexes
 * whose map terrain differs from a sure enough guess, and the two functions after it word one
 * disagreement as a map problem.
 */
#include "analysis/guessed_map.h"

#include <cmath>

namespace hq {

std::vector<GuessedHexChange> acceptedGuessChanges(const MapDocument& document,
                                                   const TerrainGuess& guess,
                                                   const std::function<bool(int)>& accept) {
    // The copy leaves the document untouched and gives the final comparison something to compare
    // against.
    auto grid = document.grid;
    const auto record = [&](HexPosition hex) -> HexRecord& {
        return grid[static_cast<std::size_t>(gridIndexOf(hex))];
    };
    const auto setBit = [](HexRecord& hex, HexSide side, bool on) {
        hex.roads =
            static_cast<std::int16_t>(on ? hex.roads | roadBit(side) : hex.roads & ~roadBit(side));
    };
    for (int i = 0; i < overlayCount && i < static_cast<int>(guess.hexes.size()); ++i) {
        const HexGuess& hexGuess = guess.hexes[static_cast<std::size_t>(i)];
        // A rejected hex is skipped here, but it can still have a side bit rewritten from an
        // accepted neighbour.
        if (hexGuess.example || !accept(i)) continue;
        const HexPosition hex{overlayColumn(i), overlayRow(i)};
        HexRecord& mine = record(hex);
        mine.terrain = hexGuess.terrain;
        if (!guess.roadsGuessed) continue;
        // The bits in eastWestRoadBits are cleared. The loop then rewrites each side that faces an
        // overlay hex.
        mine.roads = static_cast<std::int16_t>(mine.roads & ~eastWestRoadBits);
        for (HexSide side : hexSides) {
            const HexPosition next = hexNeighbour(hex, side);
            if (!isOverlayHex(next)) continue; // not guessed: kept
            const HexGuess& nextGuess =
                guess.hexes[static_cast<std::size_t>(overlayIndex(next.column, next.row))];
            // The rule is symmetric, so when the hex across is accepted later it computes the same
            // bit for this side.
            const bool road =
                nextGuess.example
                    ? (document.hex(next.column, next.row).roads & roadBit(oppositeSide(side))) != 0
                    : (hexGuess.roads & roadBit(side)) != 0 ||
                          (nextGuess.roads & roadBit(oppositeSide(side))) != 0;
            setBit(mine, side, road);
            // The hex across is updated even if accept said no to it, so it can appear in the
            // changes. An example across is never written.
            if (!nextGuess.example) setBit(record(next), oppositeSide(side), road);
        }
    }
    std::vector<GuessedHexChange> changes;
    // Every grid record is compared, including neighbours changed only through a shared side.
    for (std::size_t g = 0; g < grid.size(); ++g)
        if (grid[g] != document.grid[g])
            changes.push_back({static_cast<int>(g), document.grid[g], grid[g]});
    return changes;
}

MapDocument guessedDocument(const MapDocument& document, const TerrainGuess& guess) {
    MapDocument guessed = document;
    for (const GuessedHexChange& change :
         acceptedGuessChanges(document, guess, [](int) { return true; }))
        guessed.grid[static_cast<std::size_t>(change.gridIndex)] = change.after;
    return guessed;
}

std::vector<TerrainDisagreement>
terrainDisagreements(const MapDocument& document, const TerrainGuess& guess, float minConfidence) {
    std::vector<TerrainDisagreement> found;
    for (int i = 0; i < overlayCount && i < static_cast<int>(guess.hexes.size()); ++i) {
        const HexGuess& hexGuess = guess.hexes[static_cast<std::size_t>(i)];
        const HexPosition hex{overlayColumn(i), overlayRow(i)};
        const std::int16_t mapTerrain = document.hex(hex.column, hex.row).terrain;
        std::int16_t picture = hexGuess.terrain;
        float confidence = hexGuess.confidence;
        // For an example, the guess made with it held out is used; the hex is skipped when there
        // is none.
        if (hexGuess.example) {
            if (!hexGuess.heldOutTerrain) continue;
            picture = *hexGuess.heldOutTerrain;
            confidence = hexGuess.heldOutConfidence;
        }
        // A guess exactly at minConfidence counts.
        if (picture != mapTerrain && confidence >= minConfidence)
            found.push_back({hex, mapTerrain, picture, confidence});
    }
    return found;
}

MapProblem terrainDisagreementProblem(const TerrainDisagreement& disagreement) {
    MapProblem problem{MapProblemKind::TerrainUnlikePicture, disagreement.hex};
    problem.value = disagreement.pictureTerrain;
    // floor turns 0.999 into 99, so only a confidence of exactly 1 shows 100.
    problem.percent = static_cast<int>(std::floor(disagreement.confidence * 100.0f));
    return problem;
}

std::string terrainDisagreementText(const TerrainDisagreement& disagreement) {
    return mapProblemText(terrainDisagreementProblem(disagreement));
}

} // namespace hq
