/*
 * Checks guessTerrain and learnStyle against a hand-made map with a known answer. truthAt gives
 * each hex's true terrain and colourOf turns it into the colour it is drawn with. roadedMap draws
 * that picture, adds a road along row 30 and keeps the road masks it drew. The suite builds the
 * map and its HexPictureFeatures once, and every test shares them. Each test hands a few hexes
 * (with their true terrain and roads) to the guesser as examples, or a style learnt from them. It
 * then compares the guess for every hex with truthAt and the drawn masks.
 */
#include "analysis/style_file.h"
#include "analysis/terrain_guess.h"
#include "drawn_hexes.h"

#include <gtest/gtest.h>

namespace hq {
namespace {

// Terrain codes the guess is compared against; clear is 0, the same value an empty guess gives
// every hex.
constexpr std::int16_t clear = 0;
constexpr std::int16_t city = 1;
constexpr std::int16_t forest = 3;
constexpr std::int16_t ocean = 9;
// Palette values the picture is drawn with, one for each kind of ground and one for the road; all
// five differ, which is what tells the kinds apart in the picture.
constexpr std::uint8_t grass = 52;
constexpr std::uint8_t woods = 210;
constexpr std::uint8_t roofs = 78;
constexpr std::uint8_t water = 200;
constexpr std::uint8_t roadGrey = 8;

// The answer of the hand-made map: sea in the west, woods in the north-east,
// fields elsewhere, one-hex towns scattered in fields and woods.
std::int16_t truthAt(HexPosition hex) {
    // The town test comes first, so it wins over sea and woods: (4, 11) is a city though its
    // column is below 8, while (13, 3) and (22, 27) are towns among fields.
    if ((hex.column % 9 == 4 && hex.row % 8 == 3)) return city;
    if (hex.column < 8) return ocean;
    if (hex.column > 24 && hex.row < 20) return forest;
    return clear;
}

// Anything that is not city, forest or ocean, clear included, is painted as grass.
std::uint8_t colourOf(std::int16_t terrain) {
    switch (terrain) {
    case city:
        return roofs;
    case forest:
        return woods;
    case ocean:
        return water;
    default:
        return grass;
    }
}

// Roads: along row 30 from column 10 to 30, as two-sided masks.
struct RoadedMap {
    Canvas canvas;
    // One mask per overlay hex, in overlay index order, all zero except the hexes the road
    // touches.
    std::vector<int> roads = std::vector<int>(overlayCount, 0);
};

RoadedMap roadedMap() {
    RoadedMap map;
    map.canvas = test::drawnHexes([](HexPosition hex) {
        // Hexes outside the overlay bounds, if the drawing asks for them, are painted as fields
        // instead of going through truthAt.
        return hex.column >= 0 && hex.column < overlayColumns && hex.row >= 0 &&
                       hex.row < overlayRows
                   ? colourOf(truthAt(hex))
                   : grass;
    });
    // Twenty segments, columns 10 to 29, each running from a row-30 hex to its SE neighbour on
    // even columns and its NE one on odd; both ends get the bit for the side they share, so every
    // mask is two-sided, and the or keeps earlier bits when a hex ends more than one segment.
    for (int column = 10; column < 30; ++column) {
        const HexPosition from{column, 30};
        const HexSide side = column % 2 == 0 ? HexSide::SE : HexSide::NE;
        const HexPosition to = hexNeighbour(from, side);
        test::drawRoad(map.canvas, from, to, roadGrey);
        map.roads[static_cast<std::size_t>(overlayIndex(from.column, from.row))] |= roadBit(side);
        map.roads[static_cast<std::size_t>(overlayIndex(to.column, to.row))] |=
            roadBit(oppositeSide(side));
    }
    return map;
}

HexExample exampleAt(const RoadedMap& map, HexPosition hex) {
    // Pairs a hex with its true terrain and its drawn road mask narrowed to 16 bits, the form a
    // user's example takes.
    return {hex, truthAt(hex),
            static_cast<std::int16_t>(
                map.roads[static_cast<std::size_t>(overlayIndex(hex.column, hex.row))])};
}

class TerrainGuessTest : public testing::Test {
  protected:
    // The picture and its features are made once for the whole suite and only read by the tests;
    // the features are computed from map_'s canvas, so map_ must exist first, and teardown frees
    // them in the reverse order.
    static void SetUpTestSuite() {
        map_ = new RoadedMap(roadedMap());
        features_ = new HexPictureFeatures(hexPictureFeatures(map_->canvas, 1920, 1920));
    }
    static void TearDownTestSuite() {
        delete features_;
        delete map_;
    }
    // A few hexes of each kind, road hexes among them.
    std::vector<HexExample> examples() const {
        // Seventeen hexes: sea, woods, fields, three towns (one of them in the sea), three on the
        // row-30 road and two on row 31.
        std::vector<HexExample> chosen;
        for (HexPosition hex : {HexPosition{2, 5},
                                {5, 30},
                                {3, 17},
                                {30, 5},
                                {40, 12},
                                {35, 2},
                                {12, 25},
                                {20, 35},
                                {40, 30},
                                {13, 3},
                                {4, 11},
                                {22, 27},
                                {14, 30},
                                {15, 30},
                                {16, 30},
                                {14, 31},
                                {15, 31}})
            chosen.push_back(exampleAt(*map_, hex));
        return chosen;
    }
    static RoadedMap* map_;
    static HexPictureFeatures* features_;
};
RoadedMap* TerrainGuessTest::map_ = nullptr;
HexPictureFeatures* TerrainGuessTest::features_ = nullptr;

TEST_F(TerrainGuessTest, EveryHexOfAFlatMapIsRightTownsIncluded) {
    const std::vector<HexExample> given = examples();
    // No style and default options; every one of the given examples must be counted.
    const TerrainGuess guess = guessTerrain(*features_, given, nullptr, {});
    ASSERT_EQ(guess.hexes.size(), static_cast<std::size_t>(overlayCount));
    EXPECT_EQ(guess.exampleCount, static_cast<int>(given.size()));
    int wrong = 0;
    int towns = 0;
    for (int i = 0; i < overlayCount; ++i) {
        const HexPosition hex{overlayColumn(i), overlayRow(i)};
        const HexGuess& hexGuess = guess.hexes[static_cast<std::size_t>(i)];
        // Confidence must lie in [0, 1] for every hex.
        EXPECT_GE(hexGuess.confidence, 0.0f);
        EXPECT_LE(hexGuess.confidence, 1.0f);
        if (hexGuess.terrain != truthAt(hex)) {
            ++wrong;
            ADD_FAILURE() << hex.column << "," << hex.row << " guessed " << hexGuess.terrain;
        }
        // Counts only towns the guess found by itself, not those handed in as examples.
        towns += truthAt(hex) == city && !hexGuess.example ? 1 : 0;
    }
    EXPECT_EQ(wrong, 0);
    EXPECT_GT(towns, 10); // one-hex towns among fields and woods survive the smoothing
    ASSERT_TRUE(guess.estimatedAccuracy.has_value());
    // With seventeen examples an accuracy estimate must exist and exceed 0.8.
    EXPECT_GT(*guess.estimatedAccuracy, 0.8f);
}

TEST_F(TerrainGuessTest, ExamplesAreKeptWhole) {
    std::vector<HexExample> given = examples();
    // The user says this hex of woods is a city; the guess keeps what the user says.
    given.push_back({{30, 6}, city, 0});
    // By truthAt the hex (30, 6) is woods, so this added example contradicts the picture.
    const TerrainGuess guess = guessTerrain(*features_, given, nullptr, {true});
    for (const HexExample& example : given) {
        const HexGuess& hex =
            guess
                .hexes[static_cast<std::size_t>(overlayIndex(example.hex.column, example.hex.row))];
        EXPECT_TRUE(hex.example);
        EXPECT_EQ(hex.terrain, example.terrain);
        EXPECT_EQ(hex.roads, example.roads);
        // Every given hex, the contradicting one included, comes back as an example with exactly
        // the given terrain and roads and full confidence.
        EXPECT_EQ(hex.confidence, 1.0f);
    }
    // Left out, the picture shows that hex is woods.
    const HexGuess& odd = guess.hexes[static_cast<std::size_t>(overlayIndex(30, 6))];
    ASSERT_TRUE(odd.heldOutTerrain.has_value());
    EXPECT_EQ(*odd.heldOutTerrain, forest);
}

TEST_F(TerrainGuessTest, RoadsAreFoundOnBothSidesAndNeverEastOrWest) {
    const TerrainGuess guess = guessTerrain(*features_, examples(), nullptr, {true});
    ASSERT_TRUE(guess.roadsGuessed);
    for (int i = 0; i < overlayCount; ++i) {
        const HexPosition hex{overlayColumn(i), overlayRow(i)};
        const HexGuess& mine = guess.hexes[static_cast<std::size_t>(i)];
        // No hex may carry an east or west road bit, and each mask must equal the drawn one
        // exactly.
        EXPECT_EQ(mine.roads & eastWestRoadBits, 0);
        EXPECT_EQ(mine.roads, map_->roads[static_cast<std::size_t>(i)])
            << hex.column << "," << hex.row;
        for (HexSide side : hexSides) {
            const HexPosition next = hexNeighbour(hex, side);
            // A side that leads off the overlay may carry no road.
            if (!isOverlayHex(next)) {
                EXPECT_EQ(mine.roads & roadBit(side), 0);
                continue;
            }
            const HexGuess& theirs =
                guess.hexes[static_cast<std::size_t>(overlayIndex(next.column, next.row))];
            // A road bit on one side must be matched by the neighbour's bit on the opposite side.
            EXPECT_EQ((mine.roads & roadBit(side)) != 0,
                      (theirs.roads & roadBit(oppositeSide(side))) != 0);
        }
    }
}

TEST_F(TerrainGuessTest, SameGuessEveryTime) {
    // Two runs on the same input must agree exactly, floats included, since EXPECT_EQ compares the
    // confidences bit for bit.
    const TerrainGuess a = guessTerrain(*features_, examples(), nullptr, {true});
    const TerrainGuess b = guessTerrain(*features_, examples(), nullptr, {true});
    for (std::size_t i = 0; i < a.hexes.size(); ++i) {
        EXPECT_EQ(a.hexes[i].terrain, b.hexes[i].terrain);
        EXPECT_EQ(a.hexes[i].confidence, b.hexes[i].confidence);
        EXPECT_EQ(a.hexes[i].roads, b.hexes[i].roads);
    }
    EXPECT_EQ(a.estimatedAccuracy, b.estimatedAccuracy);
}

TEST_F(TerrainGuessTest, FewExamplesGiveNoEstimateAndNoneGiveNoGuess) {
    // Two examples, one sea and one field, are too few for an estimate but still enough to get (3,
    // 30) right as ocean and (20, 20) as clear.
    const std::vector<HexExample> few{exampleAt(*map_, {2, 5}), exampleAt(*map_, {12, 25})};
    const TerrainGuess guess = guessTerrain(*features_, few, nullptr, {});
    EXPECT_FALSE(guess.estimatedAccuracy.has_value());
    EXPECT_EQ(guess.hexes[static_cast<std::size_t>(overlayIndex(3, 30))].terrain, ocean);
    EXPECT_EQ(guess.hexes[static_cast<std::size_t>(overlayIndex(20, 20))].terrain, clear);

    // With no examples and no style, every hex comes back as terrain 0 with zero confidence and no
    // roads.
    const TerrainGuess nothing = guessTerrain(*features_, {}, nullptr, {true});
    EXPECT_EQ(nothing.exampleCount, 0);
    EXPECT_FALSE(nothing.estimatedAccuracy.has_value());
    for (const HexGuess& hex : nothing.hexes) {
        EXPECT_EQ(hex.terrain, 0);
        EXPECT_EQ(hex.confidence, 0.0f);
        EXPECT_EQ(hex.roads, 0);
    }
}

TEST_F(TerrainGuessTest, AStyleGuessesWithoutExamples) {
    // The style keeps the source name it is given and one entry for each example.
    const GuessStyle style = learnStyle(*features_, examples(), "HAND.MAP");
    EXPECT_EQ(style.sourceMap, "HAND.MAP");
    EXPECT_EQ(style.hexes.size(), examples().size());
    // With no examples at all, the style alone must reproduce truthAt for every hex and the road
    // mask at (20, 30).
    const TerrainGuess guess = guessTerrain(*features_, {}, &style, {true});
    int wrong = 0;
    for (int i = 0; i < overlayCount; ++i)
        wrong += guess.hexes[static_cast<std::size_t>(i)].terrain !=
                         truthAt({overlayColumn(i), overlayRow(i)})
                     ? 1
                     : 0;
    EXPECT_EQ(wrong, 0);
    const HexGuess& onRoad = guess.hexes[static_cast<std::size_t>(overlayIndex(20, 30))];
    EXPECT_EQ(onRoad.roads, map_->roads[static_cast<std::size_t>(overlayIndex(20, 30))]);

    // Saved and loaded, the style guesses the same.
    const std::string text = styleFileText(style);
    // The saved text is read back as bytes; terrain and roads must survive exactly, while
    // confidence may differ by up to 1e-4.
    const StyleReadResult loaded =
        readStyleFile(std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
    ASSERT_EQ(loaded.error, StyleReadError::None);
    const TerrainGuess again = guessTerrain(*features_, {}, &loaded.style, {true});
    for (std::size_t i = 0; i < guess.hexes.size(); ++i) {
        EXPECT_EQ(again.hexes[i].terrain, guess.hexes[i].terrain);
        EXPECT_EQ(again.hexes[i].roads, guess.hexes[i].roads);
        EXPECT_NEAR(again.hexes[i].confidence, guess.hexes[i].confidence, 1e-4f);
    }
}

} // namespace
} // namespace hq
