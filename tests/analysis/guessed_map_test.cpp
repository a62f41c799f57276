#include "analysis/guessed_map.h"

#include <gtest/gtest.h>

namespace hq {
namespace {

constexpr std::int16_t forest = 3;
constexpr std::int16_t city = 1;
constexpr std::int16_t n = 1, ne = 2, e = 4, se = 8, s = 16, sw = 32, w = 64, nw = 128;

HexRecord& at(MapDocument& document, HexPosition hex) {
    return document.hex(hex.column, hex.row);
}

HexGuess& guessAt(TerrainGuess& guess, HexPosition hex) {
    return guess.hexes[static_cast<std::size_t>(overlayIndex(hex.column, hex.row))];
}

// A document with marks in every byte the guess must leave alone, and a guess
// of forest with no roads everywhere.
class GuessedMap : public testing::Test {
  protected:
    void SetUp() override {
        document.prelude.mapNumber = 7;
        document.prelude.preludeBytes = {1, 2, 3, 4};
        document.tail.tailBytes = {9, 8, 7, 6, 5, 4, 3, 2};
        document.tail.tailBlock[100] = 42;
        for (std::size_t g = 0; g < document.grid.size(); ++g)
            document.grid[g].reserved = {static_cast<std::uint8_t>(g), 7, 9};
        guess.hexes.resize(overlayCount);
        guess.roadsGuessed = true;
        for (HexGuess& hex : guess.hexes)
            hex.terrain = forest;
    }
    MapDocument document;
    TerrainGuess guess;
};

TEST_F(GuessedMap, ChangesOnlyGuessedTerrainAndRoads) {
    at(document, {44, 3}) = {5, 1, {}}; // column 44: never shown, never guessed
    at(document, {3, 39}) = {5, 1, {}}; // row 39 likewise
    const MapDocument guessed = guessedDocument(document, guess);
    EXPECT_EQ(guessed.prelude, document.prelude);
    EXPECT_EQ(guessed.tail, document.tail);
    for (int row = 0; row < gridRows; ++row) {
        for (int column = 0; column < gridColumns; ++column) {
            const HexRecord& before = document.hex(column, row);
            const HexRecord& after = guessed.hex(column, row);
            EXPECT_EQ(after.reserved, before.reserved);
            if (isOverlayHex({column, row}))
                EXPECT_EQ(after.terrain, forest);
            else
                EXPECT_EQ(after, before) << column << "," << row;
        }
    }
}

TEST_F(GuessedMap, ExamplesStayAndTheirSidesAreFollowed) {
    // The example at (10,10) has a road N and the invalid bit E; a guessed road
    // NE of it is overruled by the example, which has none there.
    const HexPosition example{10, 10};
    at(document, example) = {city, static_cast<std::int16_t>(n | e), {1, 2, 3}};
    guessAt(guess, example) = {city, 1.0f, city, 0, static_cast<std::int16_t>(n | e), true, {}, 0};
    const HexPosition north = hexNeighbour(example, HexSide::N);
    guessAt(guess, north).roads = s; // follows the example's N
    const MapDocument guessed = guessedDocument(document, guess);
    EXPECT_EQ(guessed.hex(10, 10), document.hex(10, 10));
    EXPECT_EQ(guessed.hex(north.column, north.row).roads, s);
}

TEST_F(GuessedMap, EveryRoadIsSetOnBothSides) {
    // The guess names the road from (20,20) to its SE neighbour in (20,20) only.
    const HexPosition from{20, 20};
    const HexPosition to = hexNeighbour(from, HexSide::SE);
    guessAt(guess, from).roads = se;
    // A hex with E and W bits and a road towards row 39 from row 38.
    const HexPosition bottom{5, 38};
    at(document, bottom).roads = static_cast<std::int16_t>(s | e | w | nw);
    MapDocument guessed = guessedDocument(document, guess);
    EXPECT_EQ(at(guessed, from).roads, se);
    EXPECT_EQ(at(guessed, to).roads, nw);
    // Off the overlay the bit is not guessed and stays; E and W are cleared;
    // NW was not guessed, so it is gone.
    EXPECT_EQ(at(guessed, bottom).roads, s);
}

TEST_F(GuessedMap, AcceptingOneHexTouchesItsNeighboursOnlyAtItsSides) {
    const HexPosition accepted{12, 12};
    const HexPosition across = hexNeighbour(accepted, HexSide::SW);
    at(document, across) = {city, static_cast<std::int16_t>(ne | s), {}};
    at(document, accepted).roads = sw;  // the road to `across` exists ...
    guessAt(guess, accepted).roads = n; // ... the guess sees one north instead
    const int acceptedIndex = overlayIndex(accepted.column, accepted.row);
    const std::vector<GuessedHexChange> changes =
        acceptedGuessChanges(document, guess, [&](int index) { return index == acceptedIndex; });
    ASSERT_EQ(changes.size(), 3u);
    const HexPosition north = hexNeighbour(accepted, HexSide::N);
    // In grid order: north (row 11), then `across` (11,12), then the accepted hex.
    EXPECT_EQ(changes[0].gridIndex, gridIndexOf(north));
    EXPECT_EQ(changes[0].after.roads, s);
    EXPECT_EQ(changes[0].after.terrain, 0); // not accepted: only the side changes
    EXPECT_EQ(changes[1].gridIndex, gridIndexOf(across));
    EXPECT_EQ(changes[1].after, (HexRecord{city, s, {}}));
    EXPECT_EQ(changes[2].gridIndex, gridIndexOf(accepted));
    EXPECT_EQ(changes[2].after.terrain, forest);
    EXPECT_EQ(changes[2].after.roads, n);
}

TEST_F(GuessedMap, WithoutRoadsOnlyTerrainChanges) {
    guess.roadsGuessed = false;
    guessAt(guess, {8, 8}).roads = n;
    at(document, {8, 8}).roads = static_cast<std::int16_t>(e | ne);
    const MapDocument guessed = guessedDocument(document, guess);
    EXPECT_EQ(guessed.hex(8, 8).roads, e | ne);
    EXPECT_EQ(guessed.hex(8, 8).terrain, forest);
}

TEST(TerrainDisagreements, NameSureGuessesThatDifferFromTheMap) {
    MapDocument document;
    TerrainGuess guess;
    guess.hexes.resize(overlayCount);
    document.hex(3, 4).terrain = 0;
    guess.hexes[overlayIndex(3, 4)] = {forest, 0.937f, 0, 0.05f, 0, false, {}, 0};
    guess.hexes[overlayIndex(5, 4)] = {forest, 0.6f, 0, 0.3f, 0, false, {}, 0}; // not sure enough
    // An example is judged by its guess with it left out.
    guess.hexes[overlayIndex(7, 4)] = {0, 1.0f, 0, 0, 0, true, std::int16_t{city}, 0.995f};
    const std::vector<TerrainDisagreement> found = terrainDisagreements(document, guess, 0.9f);
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0].hex, (HexPosition{3, 4}));
    EXPECT_EQ(found[1].hex, (HexPosition{7, 4}));
    EXPECT_EQ(terrainDisagreementText(found[0]), "terrain looks like Forest in the picture (93 %)");
    EXPECT_EQ(terrainDisagreementText(found[1]), "terrain looks like City in the picture (99 %)");
}

} // namespace
} // namespace hq
