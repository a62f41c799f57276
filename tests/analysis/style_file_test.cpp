#include "analysis/style_file.h"

#include <gtest/gtest.h>
#include <random>

namespace hq {
namespace {

std::vector<std::uint8_t> bytesOf(const std::string& text) {
    return {text.begin(), text.end()};
}

// Features are set in only a few slots, so the written lines show where each value lands.
GuessStyle smallStyle() {
    GuessStyle style;
    style.sourceMap = "MAP07.MAP";
    style.estimatedAccuracy = 0.975f;
    style.calibration = {{0.25f, 0.5f}, {0.75f, 0.96875f}};
    StyleHex forest{3, {}};
    forest.features[0] = 0.5f;
    forest.features[hexfeature::count - 1] = -1.25f;
    StyleHex city{1, {}};
    city.features[5] = 0.1f;
    style.hexes = {forest, city};
    StyleSide road{true, {}};
    road.features[sidefeature::count - 1] = 30.0f;
    style.sides = {road, StyleSide{false, {}}};
    return style;
}

// A hex line: the terrain, then every feature, zeros written as 0.
std::string hexLine(int terrain, std::size_t count, std::size_t first, const char* firstValue,
                    std::size_t last, const char* lastValue) {
    std::string line = std::to_string(terrain);
    for (std::size_t i = 0; i < count; ++i)
        line += std::string(" ") + (i == first ? firstValue : i == last ? lastValue : "0");
    return line + "\n";
}

TEST(StyleFile, IsReadableTextLineByLine) {
    const std::string text = styleFileText(smallStyle());
    // The calibration pairs are written flat on one line, pair after pair.
    const std::string header = "hexquill-style 1\n"
                               "source MAP07.MAP\n"
                               "features " +
                               std::to_string(hexfeature::count) + " " +
                               std::to_string(sidefeature::count) + " " +
                               std::to_string(colourGroupCount) +
                               "\n"
                               "accuracy 0.975\n"
                               "calibration 0.25 0.5 0.75 0.96875\n"
                               "hexes 2\n";
    ASSERT_EQ(text.substr(0, header.size()), header);
    const std::string forestLine =
        hexLine(3, hexfeature::count, 0, "0.5", hexfeature::count - 1, "-1.25");
    EXPECT_EQ(text.substr(header.size(), forestLine.size()), forestLine);
    std::string zeros;
    for (int i = 0; i + 1 < sidefeature::count; ++i)
        zeros += " 0";
    // Each side line starts with 1 for a road or 0 for none, then its features, and the file
    // closes with "end".
    EXPECT_TRUE(text.ends_with("sides 2\n1" + zeros + " 30\n0" + zeros + " 0\nend\n"));
}

TEST(StyleFile, ReadsBackWhatItWrote) {
    const GuessStyle style = smallStyle();
    const std::string text = styleFileText(style);
    const StyleReadResult read = readStyleFile(bytesOf(text));
    ASSERT_EQ(read.error, StyleReadError::None) << styleReadProblemText(read);
    EXPECT_EQ(read.style.sourceMap, style.sourceMap);
    EXPECT_EQ(read.style.estimatedAccuracy, style.estimatedAccuracy);
    EXPECT_EQ(read.style.calibration, style.calibration);
    ASSERT_EQ(read.style.hexes.size(), 2u);
    EXPECT_EQ(read.style.hexes[0].terrain, 3);
    EXPECT_EQ(read.style.hexes[0].features, style.hexes[0].features);
    EXPECT_EQ(read.style.hexes[1].features, style.hexes[1].features);
    ASSERT_EQ(read.style.sides.size(), 2u);
    EXPECT_TRUE(read.style.sides[0].road);
    EXPECT_FALSE(read.style.sides[1].road);
    EXPECT_EQ(read.style.sides[0].features, style.sides[0].features);
    // Writing what was read gives the same text again, so nothing is lost or reformatted.
    EXPECT_EQ(styleFileText(read.style), text);

    // Windows line ends read the same.
    std::string crlf;
    // Every "\n" becomes "\r\n".
    for (char c : text)
        crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    EXPECT_EQ(readStyleFile(bytesOf(crlf)).error, StyleReadError::None);
}

TEST(StyleFile, WithoutEstimateOrCalibration) {
    GuessStyle style = smallStyle();
    style.estimatedAccuracy.reset();
    style.calibration.clear();
    const StyleReadResult read = readStyleFile(bytesOf(styleFileText(style)));
    ASSERT_EQ(read.error, StyleReadError::None);
    EXPECT_FALSE(read.style.estimatedAccuracy.has_value());
    EXPECT_TRUE(read.style.calibration.empty());
}

struct BadFile {
    const char* name;
    std::string from; // replaced in a good file ...
    std::string to;   // ... by this
    StyleReadError error;
    int line;
};

class BadStyleFile : public testing::TestWithParam<BadFile> {};

TEST_P(BadStyleFile, IsRefusedWithItsReason) {
    std::string text = styleFileText(smallStyle());
    const BadFile& bad = GetParam();
    const std::size_t at = text.find(bad.from);
    ASSERT_NE(at, std::string::npos);
    text.replace(at, bad.from.size(), bad.to);
    const StyleReadResult read = readStyleFile(bytesOf(text));
    EXPECT_EQ(read.error, bad.error);
    EXPECT_EQ(read.line, bad.line);
    // A refused file leaves no hexes behind.
    EXPECT_TRUE(read.style.hexes.empty());
    EXPECT_FALSE(styleReadProblemText(read).empty());
}

// Only the hex feature count is replaced, so "features 80" keeps the side and group counts after
// it.
const std::string featureLine = "features " + std::to_string(hexfeature::count);

INSTANTIATE_TEST_SUITE_P(
    Cases, BadStyleFile,
    testing::Values(
        BadFile{"OtherFormat", "hexquill-style 1", "P6 1920 1920", StyleReadError::NotAStyle, 1},
        BadFile{"LaterVersion", "hexquill-style 1", "hexquill-style 2",
                StyleReadError::UnsupportedVersion, 1},
        BadFile{"OtherBuild", featureLine, "features 80", StyleReadError::OtherFeatures, 3},
        BadFile{"NoSource", "source MAP07.MAP", "sauce", StyleReadError::Malformed, 2},
        BadFile{"AccuracyAboveOne", "accuracy 0.975", "accuracy 1.5", StyleReadError::Malformed, 4},
        BadFile{"CalibrationOutOfOrder", "0.25 0.5 0.75", "0.75 0.5 0.25",
                StyleReadError::Malformed, 5},
        BadFile{"MoreHexesThanLines", "hexes 2", "hexes 3", StyleReadError::Malformed, 9},
        BadFile{"HugeCount", "hexes 2", "hexes 99999999999", StyleReadError::Malformed, 6},
        BadFile{"NegativeCount", "sides 2", "sides -1", StyleReadError::Malformed, 9},
        BadFile{"NotANumber", "\n3 0.5 ", "\n3 nan ", StyleReadError::Malformed, 7},
        BadFile{"TerrainTooLarge", "\n3 ", "\n40000 ", StyleReadError::Malformed, 7},
        BadFile{"RoadNeitherNorOne", "sides 2\n1 ", "sides 2\n2 ", StyleReadError::Malformed, 10},
        BadFile{"TwoBlanks", "\n3 0.5 ", "\n3 0.5  ", StyleReadError::Malformed, 7},
        BadFile{"NoEnd", "end\n", "", StyleReadError::Malformed, 11}),
    [](const auto& info) { return std::string(info.param.name); });

// A well-formed file with no hexes is refused as Empty rather than Malformed.
TEST(StyleFile, WithNoHexesIsRefused) {
    GuessStyle style = smallStyle();
    style.hexes.clear();
    const StyleReadResult read = readStyleFile(bytesOf(styleFileText(style)));
    EXPECT_EQ(read.error, StyleReadError::Empty);
}

TEST(StyleFile, EveryCutShortFileIsRefused) {
    const std::string text = styleFileText(smallStyle());
    // Only the last line end may go: "end" is then still the last line.
    for (std::size_t length = 0; length + 1 < text.size(); ++length) {
        const StyleReadResult read =
            readStyleFile(std::span(reinterpret_cast<const std::uint8_t*>(text.data()), length));
        EXPECT_NE(read.error, StyleReadError::None) << "cut at " << length;
    }
}

TEST(StyleFile, GarbageNeverCrashesTheReader) {
    const std::string text = styleFileText(smallStyle());
    // A fixed seed, so every run damages the same bytes.
    std::mt19937 random(7);
    for (int round = 0; round < 300; ++round) {
        std::vector<std::uint8_t> bytes(text.begin(), text.end());
        // A few bytes changed at random, or a whole file of random bytes.
        if (round % 3 == 0) {
            bytes.resize(random() % 2000);
            for (std::uint8_t& byte : bytes)
                byte = static_cast<std::uint8_t>(random());
        } else {
            for (int change = 0; change < 1 + round % 5; ++change)
                bytes[random() % bytes.size()] = static_cast<std::uint8_t>(random());
        }
        const StyleReadResult read = readStyleFile(bytes);
        // A damaged file may still read, so only refusals are checked: each must leave no hexes
        // and give a line of at least 1.
        if (read.error != StyleReadError::None) {
            EXPECT_TRUE(read.style.hexes.empty());
            EXPECT_GT(read.line, 0);
        }
    }
}

} // namespace
} // namespace hq
