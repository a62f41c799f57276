// The quality of the guesses on one painted map of each picture style, so that
// a change that makes them worse fails here; bench/guess_quality measures the
// whole table on more maps. Every figure is taken on hexes not learned from.
#include "analysis/guess_evaluation.h"
#include "demo/picture_styles.h"

#include <gtest/gtest.h>
#include <map>

namespace hq {
namespace {

struct Painted {
    demo::DemoScenario scenario;
    HexPictureFeatures features;
};

// Painted once per test program: painting takes longer than guessing.
const Painted& painted(demo::PictureStyle style, std::uint32_t seed) {
    static std::map<std::pair<demo::PictureStyle, std::uint32_t>, Painted> maps;
    const auto key = std::pair(style, seed);
    if (!maps.contains(key)) {
        Painted& map = maps[key];
        map.scenario = demo::makeScenario(demo::variedRecipe(seed, 1));
        map.features = hexPictureFeatures(demo::drawStyledPicture(map.scenario, style), 1920, 1920);
    }
    return maps.at(key);
}

class GuessQuality : public testing::TestWithParam<demo::PictureStyle> {};

TEST_P(GuessQuality, FivePercentExamplesGuessTheRestOfTheMap) {
    const Painted& map = painted(GetParam(), 1);
    const std::vector<HexExample> examples =
        chooseExamples(map.scenario.document, 86, ExampleSpread::Random, 5);
    ASSERT_EQ(examples.size(), 86u);
    const TerrainGuess guess = guessTerrain(map.features, examples, nullptr, {true});
    const GuessScore score = scoreGuess(map.scenario.document, guess);
    EXPECT_EQ(score.hexesScored, overlayCount - 86);
    // The goals are 97 % and road F1 0.97; this draw reaches 99 % and 0.99 on
    // every style, so these lines leave room and still catch a change for the
    // worse.
    EXPECT_GE(score.accuracy(), 0.98);
    EXPECT_GE(score.roadF1(), 0.97);
    ASSERT_TRUE(guess.estimatedAccuracy.has_value());
    EXPECT_NEAR(*guess.estimatedAccuracy, score.accuracy(), 0.05);
}

INSTANTIATE_TEST_SUITE_P(Styles, GuessQuality, testing::ValuesIn(demo::pictureStyles),
                         [](const auto& info) {
                             std::string name(demo::pictureStyleName(info.param));
                             for (char& c : name)
                                 if (c == ' ') c = '_';
                             return name;
                         });

TEST(GuessQuality, AStyleOfOneMapGuessesAnotherWithoutExamples) {
    const Painted& source = painted(demo::PictureStyle::FlatPrint, 1);
    const Painted& target = painted(demo::PictureStyle::FlatPrint, 2);
    const GuessStyle style =
        learnStyle(source.features, everyHexExample(source.scenario.document), "one");
    const TerrainGuess guess = guessTerrain(target.features, {}, &style, {true});
    const GuessScore score = scoreGuess(target.scenario.document, guess);
    EXPECT_EQ(score.hexesScored, overlayCount);
    EXPECT_GE(score.accuracy(), 0.98);
    EXPECT_GE(score.roadF1(), 0.95);
}

} // namespace
} // namespace hq
