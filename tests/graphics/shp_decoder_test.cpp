/*
 * Checks decodeShpImage, which paints a row-coded pixel stream onto a Canvas at a left/top
 * position, and checks encodeShpImage against it in a round trip. Table cases feed hand-written
 * streams into a GuardedCanvas whose padding and spare rows start as 0xEE, so a stray write shows
 * as a changed guard byte. Each case compares the picture lines and the DecodeReport counters.
 * Separate tests cover skips over existing pixels, an explicit keep-area, canvases with fewer
 * storage rows than lines, and a full tile placed deep in a default canvas. RoundTrip encodes
 * generated images and expects the decoder to rebuild them exactly.
 */
#include "graphics/canvas.h"
#include "graphics/shp_codec.h"

#include <climits>
#include <gtest/gtest.h>
#include <random>
#include <string>
#include <vector>

namespace hq {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Every byte of a test canvas starts as this value. The stream cases paint only small indices, so
// an untouched pixel is never mistaken for a painted one.
constexpr std::uint8_t untouched = 0xEE;

// An 8 x 4 canvas whose storage rows are 12 bytes (4 bytes of padding after each
// line) followed by two whole spare rows: a write above the top line or past the
// right edge lands in bytes the test checks.
struct GuardedCanvas {
    static constexpr int width = 8;
    static constexpr int height = 4;
    // The 4 bytes past width mean a write up to four pixels beyond the right edge of a line lands
    // in a checked byte.
    static constexpr int stride = 12;
    // Canvas keeps lines bottom-up, with line y in storage row height-1-y, as the
    // missing-storage-rows test shows. These two rows after the picture therefore catch writes to
    // lines -1 and -2.
    static constexpr int spareRows = 2;
    Canvas canvas{width, height, stride, Bytes(stride*(height + spareRows), untouched)};

    // Picture line y as text: '.' for an untouched pixel, else the index in hex.
    std::string line(int y) const {
        std::string text;
        for (int x = 0; x < width; ++x) {
            const std::uint8_t p = canvas.line(y)[x];
            // Only the low four bits are shown, which is enough because every index the stream
            // cases paint is below 16.
            text += p == untouched ? '.' : "0123456789ABCDEF"[p & 15];
        }
        return text;
    }
    bool guardsIntact() const {
        for (int row = 0; row < height + spareRows; ++row)
            for (int x = row < height ? width : 0; x < stride; ++x)
                if (canvas.pixels[row * stride + x] != untouched) return false;
        return true;
    }
};

// Holds one decode case: the stream, the index of the last row to decode, the placement, and the
// expected picture lines. It also holds the expected report: rows whose 0x00 end was reached,
// whether the stream ran out first, and whether any pixel fell outside the canvas.
struct StreamCase {
    std::string name;
    Bytes stream;
    int lastRow;
    int left;
    int top;
    std::vector<std::string> lines; // expected picture lines 0..3
    int rowsFinished;
    bool streamEnded;
    bool clipped;
};

// Each 0x01 0xFF pair skips 255 pixels, so 1000 pairs move the pen 255000 pixels right and 8 pairs
// move it 2040.
Bytes manySkips(int count) {
    Bytes stream;
    for (int i = 0; i < count; ++i)
        stream.insert(stream.end(), {0x01, 0xFF});
    return stream;
}

Bytes join(Bytes a, const Bytes& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

const std::vector<std::string> blank = {"........", "........", "........", "........"};

// The last cases place the image at INT_MAX or INT_MIN, or push the pen 255000 pixels right. Each
// expects a blank or one-line picture, clipped set, and the usual row count, so position sums must
// never wrap round into the canvas.
class DecodeStream : public testing::TestWithParam<StreamCase> {};

// The whole picture and the guard bytes are both checked. A write that misses its pixels but stays
// in storage fails, and so does one that escapes into padding, even when the report fields match.
TEST_P(DecodeStream, DrawsOnlyInsideTheCanvas) {
    const StreamCase& c = GetParam();
    GuardedCanvas target;
    const DecodeReport report = decodeShpImage(c.stream, c.lastRow, c.left, c.top, target.canvas);
    for (int y = 0; y < GuardedCanvas::height; ++y)
        EXPECT_EQ(target.line(y), c.lines[y]) << "line " << y;
    EXPECT_TRUE(target.guardsIntact());
    EXPECT_EQ(report.rowsFinished, c.rowsFinished);
    EXPECT_EQ(report.streamEnded, c.streamEnded);
    EXPECT_EQ(report.clipped, c.clipped);
}

// Code bytes as these cases use them: 0x00 ends a row and starts the next line at the same left,
// and 0x01 n skips n pixels. An even byte 2n paints n copies of the next byte, and an odd byte
// 2n+1 from 3 up copies the n bytes after it. AllFourKinds therefore reads as literal 1, skip 2,
// three 4s, row end, literal 5 6, row end. A stream cut mid-code keeps what it already painted, as
// LiteralCutShort shows with 1 2 of a three-pixel literal.
INSTANTIATE_TEST_SUITE_P(
    Streams, DecodeStream,
    testing::Values(
        StreamCase{"AllFourKinds",
                   {0x03, 1, 0x01, 2, 0x06, 4, 0x00, 0x05, 5, 6, 0x00},
                   1,
                   0,
                   0,
                   {"1..444..", "56......", "........", "........"},
                   2,
                   false,
                   false},
        StreamCase{"PlacedAtLeftAndTop",
                   {0x04, 7, 0x00, 0x04, 8, 0x00},
                   1,
                   5,
                   2,
                   {"........", "........", ".....77.", ".....88."},
                   2,
                   false,
                   false},
        StreamCase{"StopsAfterLastRow",
                   {0x03, 1, 0x00, 0x03, 2, 0x00},
                   0,
                   0,
                   0,
                   {"1.......", "........", "........", "........"},
                   1,
                   false,
                   false},
        StreamCase{"NegativeLastRowDoesNothing", {0x04, 7, 0x00}, -1, 0, 0, blank, 0, false, false},
        StreamCase{"EmptyStream", {}, 0, 0, 0, blank, 0, true, false},
        StreamCase{"EndsBeforeLastRow",
                   {0x03, 1, 0x00},
                   3,
                   0,
                   0,
                   {"1.......", "........", "........", "........"},
                   1,
                   true,
                   false},
        StreamCase{"LiteralCutShort",
                   {0x07, 1, 2},
                   0,
                   0,
                   0,
                   {"12......", "........", "........", "........"},
                   0,
                   true,
                   false},
        StreamCase{"RunWithoutValue", {0x04}, 0, 0, 0, blank, 0, true, false},
        StreamCase{"SkipWithoutCount",
                   {0x03, 3, 0x01},
                   0,
                   0,
                   0,
                   {"3.......", "........", "........", "........"},
                   0,
                   true,
                   false},
        StreamCase{"RunPastRightEdge",
                   {0x08, 7, 0x00},
                   0,
                   5,
                   0,
                   {".....777", "........", "........", "........"},
                   1,
                   false,
                   true},
        StreamCase{"LiteralPastRightEdge",
                   {0x07, 1, 2, 3, 0x00},
                   0,
                   6,
                   0,
                   {"......12", "........", "........", "........"},
                   1,
                   false,
                   true},
        StreamCase{"LongestRunOnANarrowCanvas",
                   {0xFE, 3, 0x00},
                   0,
                   0,
                   0,
                   {"33333333", "........", "........", "........"},
                   1,
                   false,
                   true},
        StreamCase{"NegativeLeft",
                   {0x09, 1, 2, 3, 4, 0x00},
                   0,
                   -2,
                   0,
                   {"34......", "........", "........", "........"},
                   1,
                   false,
                   true},
        StreamCase{"NegativeTop",
                   {0x05, 1, 2, 0x00, 0x05, 3, 4, 0x00},
                   1,
                   0,
                   -1,
                   {"34......", "........", "........", "........"},
                   2,
                   false,
                   true},
        StreamCase{"PastTheBottom",
                   {0x03, 9, 0x00, 0x03, 8, 0x00},
                   1,
                   0,
                   3,
                   {"........", "........", "........", "9......."},
                   2,
                   false,
                   true},
        StreamCase{"HugeSkipsThenNextRowStartsAtLeft",
                   join(manySkips(1000), {0x04, 5, 0x00, 0x03, 6, 0x00}),
                   1,
                   0,
                   0,
                   {"........", "6.......", "........", "........"},
                   2,
                   false,
                   true},
        StreamCase{"LargestLeft",
                   {0x04, 5, 0x01, 0xFF, 0x04, 5, 0x00},
                   0,
                   INT_MAX,
                   0,
                   blank,
                   1,
                   false,
                   true},
        StreamCase{"SmallestLeftSkippedBack", join(manySkips(8), {0x04, 5, 0x00}), 0, INT_MIN, 0,
                   blank, 1, false, true},
        StreamCase{"LargestTop",
                   {0x03, 1, 0x00, 0x03, 1, 0x00, 0x03, 1, 0x00},
                   2,
                   0,
                   INT_MAX,
                   blank,
                   3,
                   false,
                   true},
        StreamCase{"SmallestTop", {0x03, 1, 0x00}, 0, 0, INT_MIN, blank, 1, false, true}),
    [](const auto& info) { return info.param.name; });

// Pixels under a skip keep the canvas's existing 9s: literal 1 at x 0, skip 2 over x 1 and 2, then
// literal 2 at x 3.
TEST(DecodeStream, SkippedPixelsKeepWhatWasThere) {
    Canvas canvas{4, 1, 4, Bytes{9, 9, 9, 9}};
    decodeShpImage(Bytes{0x03, 1, 0x01, 2, 0x03, 2, 0x00}, 0, 0, 0, canvas);
    EXPECT_EQ(canvas.pixels, (Bytes{1, 9, 9, 2}));
}

TEST(DecodeStream, KeptToAnAreaDropsWhatFallsOutsideIt) {
    GuardedCanvas target;
    // Line 0: a run of 3, a skip of 1, a literal of 3; line 1: a run of 8; line 2: a run of 2.
    const Bytes stream = {0x06, 1, 0x01, 1, 0x07, 2, 3, 4, 0x00, 0x10, 5, 0x00, 0x04, 6, 0x00};
    const DecodeReport report =
        decodeShpImage(stream, 2, 0, 0, target.canvas, PixelArea{2, 0, 6, 2});
    EXPECT_EQ(target.line(0), "..1.23..");
    EXPECT_EQ(target.line(1), "..5555..");
    EXPECT_EQ(target.line(2), "........");
    EXPECT_TRUE(target.guardsIntact());
    EXPECT_TRUE(report.clipped);
    EXPECT_EQ(report.rowsFinished, 3);
}

// The pen reaches x 27 (run 2, skip 3, literal 2, skip 20). The 0x22 run of 17 sevens is then cut
// at the 40-pixel edge, leaving 13.
TEST(DecodeStream, RunsAndLiteralsEndWhereTheySayBeforeASkip) {
    // Short runs and literals followed by skips: the pixels after each stay.
    Canvas canvas{40, 1, 40, Bytes(40, 9)};
    const Bytes stream = {0x04, 1, 0x01, 3, 0x05, 2, 2, 0x01, 20, 0x22, 7, 0x00};
    decodeShpImage(stream, 0, 0, 0, canvas);
    Bytes expected(40, 9);
    expected[0] = expected[1] = 1;
    expected[5] = expected[6] = 2;
    for (int x = 27; x < 40; ++x)
        expected[static_cast<std::size_t>(x)] = 7;
    EXPECT_EQ(canvas.pixels, expected);
}

TEST(DecodeStream, CanvasWithMissingStorageRowsDropsTheTopLines) {
    // Four lines claimed, two stored: storage rows 0 and 1 are lines 3 and 2.
    Canvas canvas{4, 4, 4, Bytes(8, 0)};
    const Bytes stream = {0x08, 1, 0x00, 0x08, 2, 0x00, 0x08, 3, 0x00, 0x08, 4, 0x00};
    const DecodeReport report = decodeShpImage(stream, 3, 0, 0, canvas);
    EXPECT_EQ(canvas.pixels, (Bytes{4, 4, 4, 4, 3, 3, 3, 3}));
    EXPECT_TRUE(report.clipped);
    EXPECT_EQ(report.rowsFinished, 4);
}

// clearCanvas leaves the default canvas at zero, and the tile goes at left 1280, top 1440. The
// checks show tile row y in storage row 479 - y and in columns 1280 to 1919. Column 1279, column 0
// and storage rows from 480 up stay zero, with no clipping.
TEST(DecodeStream, TileTwentyThreeFillsTheFirstStorageRows) {
    Canvas canvas;
    clearCanvas(canvas);
    Bytes stream;
    for (int y = 0; y < 480; ++y) {
        // 640 pixels of index 1 + y % 200 as runs of 127 and a run of 5.
        const auto index = static_cast<std::uint8_t>(1 + y % 200);
        for (int i = 0; i < 5; ++i)
            stream.insert(stream.end(), {0xFE, index});
        stream.insert(stream.end(), {0x0A, index, 0x00});
    }
    const DecodeReport report = decodeShpImage(stream, 479, 1280, 1440, canvas);
    EXPECT_EQ(report.rowsFinished, 480);
    EXPECT_FALSE(report.clipped);
    EXPECT_FALSE(report.streamEnded);
    for (int row = 0; row < 1920; ++row) {
        const std::uint8_t* storage = canvas.storageRow(row);
        // The tile's top line (y 0, index 1) is storage row 479, its last (y 479) row 0.
        const std::uint8_t expected =
            row < 480 ? static_cast<std::uint8_t>(1 + (479 - row) % 200) : 0;
        ASSERT_EQ(storage[1279], 0) << "row " << row;
        ASSERT_EQ(storage[1280], expected) << "row " << row;
        ASSERT_EQ(storage[1919], expected) << "row " << row;
        ASSERT_EQ(storage[0], 0) << "row " << row;
    }
}

// Images coded and decoded again come back unchanged.
struct ImageCase {
    std::string name;
    int width;
    int height;
    Bytes pixels;
};

// Draws count pixels uniformly from 0 to values-1 with a fixed seed, so failures repeat.
Bytes randomPixels(std::size_t count, unsigned seed, int values) {
    std::mt19937 generator(seed);
    std::uniform_int_distribution<int> pick(0, values - 1);
    Bytes pixels(count);
    for (auto& p : pixels)
        p = static_cast<std::uint8_t>(pick(generator));
    return pixels;
}

// Stretches of equal pixels of random lengths 1..300.
Bytes randomRuns(std::size_t count, unsigned seed) {
    // Lengths up to 300 cross the 127-pixel run limit and two full runs at 254; the final stretch
    // is cut to count.
    std::mt19937 generator(seed);
    std::uniform_int_distribution<int> length(1, 300);
    std::uniform_int_distribution<int> value(0, 255);
    Bytes pixels;
    while (pixels.size() < count)
        pixels.insert(pixels.end(), length(generator), value(generator));
    pixels.resize(count);
    return pixels;
}

// 255 and 0 alternate, so no two neighbours match and nothing can be coded as a run.
Bytes alternatingPixels(std::size_t count) {
    Bytes pixels(count);
    for (std::size_t i = 0; i < count; ++i)
        pixels[i] = i % 2 ? 0 : 255;
    return pixels;
}

// Gives min(run, width) pixels of 200, then 3s to the row end. The cases put run at 126, 127, 128,
// 255 and 300, around one and two full 127-pixel runs.
Bytes runRow(std::size_t run, std::size_t width) {
    Bytes row(width, 3);
    std::fill(row.begin(), row.begin() + static_cast<std::ptrdiff_t>(std::min(run, width)), 200);
    return row;
}

class RoundTrip : public testing::TestWithParam<ImageCase> {};

TEST_P(RoundTrip, DecodingTheCodeGivesThePixelsBack) {
    const ImageCase& c = GetParam();
    ASSERT_EQ(c.pixels.size(), static_cast<std::size_t>(c.width * c.height));
    const Bytes stream = encodeShpImage(c.pixels, c.width, c.height);

    // Stride equals width, so each line is exactly one image row with no padding.
    Canvas canvas{c.width, c.height, c.width, Bytes(c.pixels.size(), untouched)};
    const DecodeReport report = decodeShpImage(stream, c.height - 1, 0, 0, canvas);
    EXPECT_EQ(report.rowsFinished, c.height);
    EXPECT_FALSE(report.streamEnded);
    EXPECT_FALSE(report.clipped); // every row is exactly as wide as the image
    for (int y = 0; y < c.height; ++y) {
        const auto* expected = c.pixels.data() + static_cast<std::ptrdiff_t>(y) * c.width;
        ASSERT_EQ(Bytes(canvas.line(y), canvas.line(y) + c.width),
                  Bytes(expected, expected + c.width))
            << "line " << y;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Images, RoundTrip,
    testing::Values(ImageCase{"OnePixel", 1, 1, {77}}, ImageCase{"TwoEqual", 2, 1, {5, 5}},
                    ImageCase{"TwoDifferent", 2, 1, {5, 6}},
                    ImageCase{"Run126", 300, 1, runRow(126, 300)},
                    ImageCase{"Run127", 300, 1, runRow(127, 300)},
                    ImageCase{"Run128", 300, 1, runRow(128, 300)},
                    ImageCase{"Run255", 300, 1, runRow(255, 300)},
                    ImageCase{"Run300", 300, 1, runRow(300, 300)},
                    ImageCase{"Alternating", 640, 3, alternatingPixels(640 * 3)},
                    ImageCase{"OneColumn", 1, 50, randomPixels(50, 1, 2)},
                    ImageCase{"RandomTwoValues", 333, 7, randomPixels(333 * 7, 2, 2)},
                    ImageCase{"RandomAnyValue", 640, 5, randomPixels(640 * 5, 3, 256)},
                    ImageCase{"RandomRunsFullTile", 640, 480, randomRuns(640 * 480, 4)}),
    [](const auto& info) { return info.param.name; });

} // namespace
} // namespace hq
