/*
 * Pins down the bytes encodeShpImage produces for pixel rows. Fixed one-row cases spell out the
 * expected codes at the length limits. Random rows and a whole 640 x 480 tile are compared byte
 * for byte with fuzz::referenceEncode, and invalid sizes must give an empty stream.
 */
#include "graphics/shp_codec.h"
#include "reference_encoder.h"

#include <gtest/gtest.h>
#include <random>
#include <string>
#include <vector>

namespace hq {
namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes repeated(std::size_t count, std::uint8_t value) {
    return Bytes(count, value);
}

// count pixels of which no two neighbours are equal: 10, 11, 10, 11, ...
Bytes alternating(std::size_t count) {
    Bytes row(count);
    for (std::size_t i = 0; i < count; ++i)
        row[i] = static_cast<std::uint8_t>(10 + i % 2);
    return row;
}

Bytes concat(std::initializer_list<Bytes> parts) {
    Bytes all;
    for (const Bytes& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

struct RowCase {
    std::string name;
    Bytes row;
    Bytes expected;
};

class EncodeRow : public testing::TestWithParam<RowCase> {};

// Each row is coded as a one-row image of its own width, so the expected bytes end with that row's
// single 0x00.
TEST_P(EncodeRow, GivesTheGameCode) {
    const RowCase& c = GetParam();
    EXPECT_EQ(encodeShpImage(c.row, static_cast<int>(c.row.size()), 1), c.expected);
}

const Bytes v = {0x2A};
const Bytes alt200 = alternating(200);
const Bytes alt128 = alternating(128);

// These cases fix the encoder's choices. Two or more equal pixels become a run (2n, value) of at
// most 127, and a lone pixel next to runs becomes a one-pixel literal 0x03. Unequal neighbours
// gather into one literal of up to 127, written 0xFF when full. Leftovers after full blocks follow
// the same rules: 128 equal pixels end in a 0x03 literal, 300 end in a run of 46 (0x5C), and
// Alternating200 splits into 127 + 73 (0x93).
INSTANTIATE_TEST_SUITE_P(
    Rows, EncodeRow,
    testing::Values(
        RowCase{"RunThenLonePixel", {5, 5, 5, 9}, {0x06, 0x05, 0x03, 0x09, 0x00}},
        RowCase{"LonePixelThenRunAtEnd", {5, 9, 9}, {0x03, 0x05, 0x04, 0x09, 0x00}},
        RowCase{"RunOfTwoThenLastPixel", {5, 5, 9}, {0x04, 0x05, 0x03, 0x09, 0x00}},
        RowCase{"OnePixel", {0x63}, {0x03, 0x63, 0x00}},
        RowCase{"TwoDifferentPixelsMakeOneBlock", {5, 9}, {0x05, 0x05, 0x09, 0x00}},
        RowCase{"LiteralBlockEndsWithLastPixel",
                {1, 2, 3, 3, 4, 5},
                {0x05, 0x01, 0x02, 0x04, 0x03, 0x05, 0x04, 0x05, 0x00}},
        RowCase{"Equal127ThenDifferent",
                concat({repeated(127, 0x2A), {9}}),
                {0xFE, 0x2A, 0x03, 0x09, 0x00}},
        RowCase{"Equal128", repeated(128, 0x2A), {0xFE, 0x2A, 0x03, 0x2A, 0x00}},
        RowCase{"Equal129", repeated(129, 0x2A), {0xFE, 0x2A, 0x04, 0x2A, 0x00}},
        RowCase{"Equal255", repeated(255, 0x2A), {0xFE, 0x2A, 0xFE, 0x2A, 0x03, 0x2A, 0x00}},
        RowCase{"Equal300", repeated(300, 0x2A), {0xFE, 0x2A, 0xFE, 0x2A, 0x5C, 0x2A, 0x00}},
        RowCase{"Alternating200", alt200,
                concat({{0xFF},
                        Bytes(alt200.begin(), alt200.begin() + 127),
                        {0x93},
                        Bytes(alt200.begin() + 127, alt200.end()),
                        {0x00}})},
        RowCase{"Alternating128", alt128,
                concat({{0xFF},
                        Bytes(alt128.begin(), alt128.begin() + 127),
                        {0x03},
                        {alt128.back()},
                        {0x00}})}),
    [](const auto& info) { return info.param.name; });

// Row 0 becomes the run 04 05 00 and row 1 the literal 05 05 09 00. The 5s at the end of row 0 and
// the start of row 1 never merge into one run across the row end.
TEST(EncodeImage, CodesEachRowOnItsOwnTopRowFirst) {
    const Bytes pixels = {5, 5, //
                          5, 9};
    EXPECT_EQ(encodeShpImage(pixels, 2, 2), (Bytes{0x04, 0x05, 0x00, 0x05, 0x05, 0x09, 0x00}));
}

// Rows made of stretches of the lengths where the rules change (a lone pixel,
// runs around 127 and 254, literals around 127), in random order and values,
// and textures where neighbours are equal by chance: each coded as the game's
// walk codes it, in every width from 1 on.
TEST(EncodeImage, CodesEveryRowAsTheGamesWalk) {
    // The fixed seed makes all 400 trials identical on every run.
    std::mt19937 random(26);
    const int lengths[] = {1, 1, 1, 2, 3, 7, 8, 9, 126, 127, 128, 129, 253, 254, 255, 256, 300};
    for (int trial = 0; trial < 400; ++trial) {
        Bytes row;
        const int width = 1 + static_cast<int>(random() % 900);
        while (static_cast<int>(row.size()) < width) {
            const int length = lengths[random() % std::size(lengths)];
            // One stretch in three is noise from 0 to 2, where equal neighbours appear by chance.
            const bool texture = random() % 3 == 0;
            const auto value = static_cast<std::uint8_t>(random() % 4);
            for (int i = 0; i < length; ++i)
                row.push_back(texture ? static_cast<std::uint8_t>(random() % 3) : value);
        }
        row.resize(static_cast<std::size_t>(width));
        ASSERT_EQ(encodeShpImage(row, width, 1), fuzz::referenceEncode(row, width, 1))
            << "trial " << trial << ", width " << width;
    }
}

TEST(EncodeImage, CodesAWholeTileAsTheGamesWalk) {
    std::mt19937 random(640);
    Bytes pixels(std::size_t(640) * 480);
    // Every seventh row is all 9s. In the other rows, pixels with i % 5 == 0 are always 0, and the
    // rest draw from 0 up to i % 5.
    for (std::size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = static_cast<std::uint8_t>(i / 640 % 7 == 0 ? 9 : random() % (1 + i % 5));
    EXPECT_EQ(encodeShpImage(pixels, 640, 480), fuzz::referenceEncode(pixels, 640, 480));
}

// Zero width, a negative height and a buffer shorter than width x height each give an empty
// stream, not a partial one.
TEST(EncodeImage, RefusesSizesItCannotCode) {
    const Bytes pixels(4, 1);
    EXPECT_TRUE(encodeShpImage(pixels, 0, 1).empty());
    EXPECT_TRUE(encodeShpImage(pixels, 1, -1).empty());
    EXPECT_TRUE(encodeShpImage(pixels, 3, 2).empty()); // needs 6 pixels
}

} // namespace
} // namespace hq
