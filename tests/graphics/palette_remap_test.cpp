/*
 * Tests the remapping of 24-bit RGB pictures onto the 256-entry compositePalette, judged against a
 * separate CIELAB computation in doubles. remapPicture returns a canvas of palette indices, a mean
 * error and an error code; its options carry a dither flag and a set of excluded indices. The
 * tests check labFromRgb against published values, that every pixel takes the nearest allowed
 * entry, the canvas's bottom-up padded layout, that dithering keeps the average colour of flat
 * areas, that excluded entries never appear, that no pixel's result depends on the others, and
 * which inputs are refused. The last test checks how fitPictureSize scales sizes to a limit.
 */
#include "graphics/composite_bitmap.h"
#include "graphics/palette_remap.h"
#include "graphics/picture_read.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <random>
#include <vector>

namespace hq {
namespace {

// CIELAB worked out here on its own, in doubles, from the sRGB and CIE
// definitions (D65 white), to judge the remapping's choices.
struct TestLab {
    double l, a, b;
};

// Decodes one 8-bit sRGB channel to linear light: a straight segment up to 0.04045 (0x01 gives 1 /
// 255 / 12.92, about 0.0003) and the 2.4 power curve above it.
double testLinear(std::uint32_t v) {
    const double c = v / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

TestLab testLabOfLinear(double r, double g, double b) {
    // Linear sRGB to CIE XYZ using the standard sRGB matrix rows.
    const double x = 0.4124564 * r + 0.3575761 * g + 0.1804375 * b;
    const double y = 0.2126729 * r + 0.7151522 * g + 0.0721750 * b;
    const double z = 0.0193339 * r + 0.1191920 * g + 0.9503041 * b;
    auto f = [](double t) {
        // Cube root above (6/29)^3, and below it the linear part that meets the curve there, so
        // the function stays finite-sloped near black.
        return t > 216.0 / 24389.0 ? std::cbrt(t) : (24389.0 / 27.0 * t + 16.0) / 116.0;
    };
    // X and Z are divided by the D65 white point's values; Y is already relative to white.
    const double fx = f(x / 0.95047), fy = f(y), fz = f(z / 1.08883);
    return {116 * fy - 16, 500 * (fx - fy), 200 * (fy - fz)};
}

TestLab testLab(std::uint32_t rgb) {
    // Splits 0xRRGGBB, with red in bits 16 to 23; any top byte is masked off.
    return testLabOfLinear(testLinear(rgb >> 16 & 0xff), testLinear(rgb >> 8 & 0xff),
                           testLinear(rgb & 0xff));
}

// Squared distance is enough for comparing candidates; the square root is taken only for reported
// distances.
double squaredTestDistance(const TestLab& u, const TestLab& v) {
    return (u.l - v.l) * (u.l - v.l) + (u.a - v.a) * (u.a - v.a) + (u.b - v.b) * (u.b - v.b);
}

double testDistance(const TestLab& u, const TestLab& v) {
    return std::sqrt(squaredTestDistance(u, v));
}

RgbPicture pictureOf(int width, int height, const std::vector<std::uint32_t>& colours) {
    return RgbPicture{width, height, colours};
}

// A fixed seed gives the same picture every run, so failures repeat; the colours have a zero top
// byte.
RgbPicture randomPicture(int width, int height, unsigned seed) {
    std::mt19937 generator(seed);
    std::uniform_int_distribution<std::uint32_t> colour(0, 0xFFFFFF);
    std::vector<std::uint32_t> colours(static_cast<std::size_t>(width) * height);
    for (auto& c : colours)
        c = colour(generator);
    return pictureOf(width, height, colours);
}

RgbPicture flatPicture(int width, int height, std::uint32_t colour) {
    return pictureOf(width, height, std::vector<std::uint32_t>(width * height, colour));
}

std::uint32_t pixelOf(const RgbPicture& picture, int x, int y) {
    // Pixels are stored row-major from the top line: index y times width plus x.
    return picture.pixels[static_cast<std::size_t>(y) * picture.width + x];
}

// Published values for the sRGB primaries, white, grey and black (D65).
TEST(Cielab, MatchesPublishedValues) {
    struct Case {
        std::uint32_t rgb;
        double l, a, b;
    };
    // 0x010101 falls in the linear part of both the sRGB decoding and the Lab curve.
    const Case cases[] = {
        {0xFF0000, 53.2408, 80.0925, 67.2032},
        {0x00FF00, 87.7347, -86.1827, 83.1793},
        {0x0000FF, 32.2970, 79.1875, -107.8602},
        {0xFFFFFF, 100.0, 0.0, 0.0},
        {0x808080, 53.5850, 0.0, 0.0},
        {0x000000, 0.0, 0.0, 0.0},
        {0x010101, 0.2742, 0.0, 0.0},
    };
    for (const Case& c : cases) {
        const Lab lab = labFromRgb(c.rgb);
        EXPECT_NEAR(lab.lightness, c.l, 0.01) << std::hex << c.rgb;
        EXPECT_NEAR(lab.a, c.a, 0.01) << std::hex << c.rgb;
        EXPECT_NEAR(lab.b, c.b, 0.01) << std::hex << c.rgb;
    }
}

TEST(PaletteRemap, EveryGameColourMapsToItselfOrItsFirstTwin) {
    // All 256 entries as one line of 256 pixels, so pixel k holds entry k's colour.
    const std::vector<std::uint32_t> colours(compositePalette.begin(), compositePalette.end());
    const RemappedPicture result = remapPicture(pictureOf(256, 1, colours));
    ASSERT_EQ(result.error, RemapError::None);
    for (int k = 0; k < 256; ++k) {
        // The expected index is the lowest entry with the same colour: a colour stored at both 5
        // and 40 would expect 5 at both places.
        const auto first = std::ranges::find(compositePalette, compositePalette[k]);
        EXPECT_EQ(result.canvas.line(0)[k], first - compositePalette.begin()) << "entry " << k;
    }
    // Exact palette colours must give exactly zero error, not just a small one.
    EXPECT_EQ(result.meanError, 0.0);
}

TEST(PaletteRemap, EachPixelTakesTheNearestAllowedColour) {
    const RgbPicture picture = randomPicture(320, 320, 25);
    PaletteIndexSet noGreys;
    // Indices 1 to 13 form the second exclusion case.
    for (int k = 1; k <= 13; ++k)
        noGreys.set(k);
    std::vector<TestLab> paletteLab;
    for (const std::uint32_t colour : compositePalette)
        paletteLab.push_back(testLab(colour));
    for (const PaletteIndexSet& excluded : {PaletteIndexSet{}, noGreys}) {
        // The first option is the dither flag, off here, so each pixel is remapped on its own.
        const RemappedPicture result = remapPicture(picture, {false, excluded});
        ASSERT_EQ(result.error, RemapError::None);
        int wrong = 0;
        double errorSum = 0;
        for (int y = 0; y < picture.height; ++y)
            for (int x = 0; x < picture.width; ++x) {
                const TestLab colour = testLab(pixelOf(picture, x, y));
                double best = 1e9;
                for (int k = 0; k < 256; ++k)
                    if (!excluded[k])
                        best = std::min(best, squaredTestDistance(colour, paletteLab[k]));
                best = std::sqrt(best);
                const int chosen = result.canvas.line(y)[x];
                const double distance = testDistance(colour, paletteLab[chosen]);
                errorSum += distance;
                // A choice is wrong if it is excluded or more than 1e-3 farther than the
                // brute-force best; ties between equally near entries pass.
                if (excluded[chosen] || distance > best + 1e-3) ++wrong;
            }
        EXPECT_EQ(wrong, 0) << "excluded " << excluded.count();
        // meanError must be the mean CIELAB distance over all 102400 pixels.
        EXPECT_NEAR(result.meanError, errorSum / (320.0 * 320.0), 1e-3);
    }
}

TEST(PaletteRemap, LinesAreStoredBottomUpAndPaddedWithZeros) {
    // Five colours of the palette itself, one per column; each line shifted by one.
    const std::uint32_t columns[5] = {compositePalette[16], compositePalette[232],
                                      compositePalette[100], compositePalette[9],
                                      compositePalette[81]};
    // The expected indices are the entries themselves; by the first-twin rule this holds only if
    // none of these five repeats an earlier entry's colour.
    const std::uint8_t indices[5] = {16, 232, 100, 9, 81};
    std::vector<std::uint32_t> colours;
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x)
            colours.push_back(columns[(x + y) % 5]);
    const RemappedPicture result = remapPicture(pictureOf(5, 3, colours));
    ASSERT_EQ(result.error, RemapError::None);
    const Canvas& canvas = result.canvas;
    EXPECT_EQ(canvas.width, 5);
    EXPECT_EQ(canvas.height, 3);
    // Each stored line is padded from 5 to 8 bytes, the next multiple of 4.
    EXPECT_EQ(canvas.stride, 8);
    std::vector<std::uint8_t> expected; // storage row 0 is the bottom line (y = 2)
    // Built from y = 2 down to 0 because storage begins with the bottom line; canvas.line(y) hides
    // that order from the other tests.
    for (int y = 2; y >= 0; --y) {
        for (int x = 0; x < 5; ++x)
            expected.push_back(indices[(x + y) % 5]);
        expected.insert(expected.end(), 3, 0);
    }
    EXPECT_EQ(canvas.pixels, expected);

    // The same lines seven pixels apart, the gaps holding white, and the top
    // bytes set as a picture library leaves them.
    std::vector<std::uint32_t> spaced(7 * 3, 0xFFFFFFFFu);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x)
            spaced[static_cast<std::size_t>(7 * y + x)] = 0xFF000000u | colours[5 * y + x];
    // A view seven pixels per line: the two white pixels closing each line must not reach the
    // canvas.
    EXPECT_EQ(remapPicture(RgbPixels{5, 3, 7, spaced.data()}).canvas.pixels, expected);
}

// How far the mean colour of an area is from the colour it stands for: the
// light of its pixels averaged as the eye averages dots seen from afar (in
// linear light), then compared in CIELAB.
double meanOffset(const Canvas& canvas, std::uint32_t colour) {
    double sum[3] = {0, 0, 0};
    for (int y = 0; y < canvas.height; ++y)
        for (int x = 0; x < canvas.width; ++x) {
            // Each canvas index is turned back into its palette colour.
            const std::uint32_t rgb = compositePalette[canvas.line(y)[x]];
            for (int channel = 0; channel < 3; ++channel)
                sum[channel] += testLinear(rgb >> (16 - 8 * channel) & 0xff);
        }
    const double pixels = canvas.width * canvas.height;
    // Averaging happens in linear light, and only the mean is converted to Lab.
    return testDistance(testLabOfLinear(sum[0] / pixels, sum[1] / pixels, sum[2] / pixels),
                        testLab(colour));
}

// A flat area dithered keeps its colour at least as well as the nearest game
// colour alone, whatever the colour, also where the palette cannot mix it
// (saturated colours far beyond the game's earthy ones), and meets it where
// the palette can.
TEST(PaletteRemap, DitheringKeepsTheColourOfAFlatArea) {
    std::vector<std::uint32_t> colours;
    // Four levels per channel give 64 colours spread over the whole RGB cube.
    for (const std::uint32_t red : {0x00u, 0x55u, 0xAAu, 0xFFu})
        for (const std::uint32_t green : {0x00u, 0x55u, 0xAAu, 0xFFu})
            for (const std::uint32_t blue : {0x00u, 0x55u, 0xAAu, 0xFFu})
                colours.push_back(red << 16 | green << 8 | blue);
    // Greens, a purple and others that used to turn brown or grey.
    colours.insert(colours.end(),
                   {0x208030u, 0x2080D0u, 0x20E080u, 0x802080u, 0xE0E030u, 0xBA7A5Eu, 0x7F3F00u});
    for (const std::uint32_t colour : colours) {
        const RgbPicture picture = flatPicture(64, 64, colour);
        const double plain = meanOffset(remapPicture(picture, {false, {}}).canvas, colour);
        const RemappedPicture dithered = remapPicture(picture, {true, {}});
        ASSERT_EQ(dithered.error, RemapError::None);
        // Dithering may be at most 1.0 worse in mean offset than plain remapping.
        EXPECT_LE(meanOffset(dithered.canvas, colour), plain + 1.0) << std::hex << colour;
    }
    // Between palette colours, where the nearest colour alone is well off.
    for (const std::uint32_t colour : {0x505050u, 0xAC9476u, 0x626066u, 0x654321u, 0xE08030u}) {
        const RgbPicture picture = flatPicture(64, 64, colour);
        // Plain nearest-colour remapping is off by more than 2.0 for these colours, while
        // dithering must get under 0.5.
        EXPECT_GT(meanOffset(remapPicture(picture, {false, {}}).canvas, colour), 2.0)
            << std::hex << colour;
        EXPECT_LT(meanOffset(remapPicture(picture, {true, {}}).canvas, colour), 0.5)
            << std::hex << colour;
    }
}

TEST(PaletteRemap, ExcludedIndicesNeverAppear) {
    RgbPicture picture = randomPicture(96, 64, 7);
    // Pure black, white and greys too, whose nearest colours are all excluded.
    for (int x = 0; x < 96; ++x)
        picture.pixels[x] = static_cast<std::uint32_t>(x * 255 / 95) * 0x010101u;
    PaletteIndexSet excluded;
    for (int k = 0; k < 256; ++k)
        if (compositePalette[k] == 0 || k % 3 == 0) excluded.set(k);
    for (const bool dither : {false, true}) {
        const RemappedPicture result = remapPicture(picture, {dither, excluded});
        ASSERT_EQ(result.error, RemapError::None);
        int found = 0;
        for (int y = 0; y < picture.height; ++y)
            for (int x = 0; x < picture.width; ++x)
                found += excluded[result.canvas.line(y)[x]];
        EXPECT_EQ(found, 0) << (dither ? "dithered" : "plain");
    }
}

// What the remapping learns from earlier pixels speeds it up but never changes
// an answer: the picture turned upside down gives the same indices upside down.
TEST(PaletteRemap, APixelsIndexDoesNotDependOnTheOtherPixels) {
    const RgbPicture picture = randomPicture(160, 120, 3);
    RgbPicture flipped = picture;
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x)
            flipped.pixels[static_cast<std::size_t>(picture.height - 1 - y) * picture.width + x] =
                pixelOf(picture, x, y);
    const RemappedPicture result = remapPicture(picture);
    const RemappedPicture flippedResult = remapPicture(flipped);
    for (int y = 0; y < picture.height; ++y)
        ASSERT_TRUE(std::equal(result.canvas.line(y), result.canvas.line(y) + picture.width,
                               flippedResult.canvas.line(picture.height - 1 - y)))
            << "line " << y;
    // The mean error must also match, within the rounding of a different summing order.
    EXPECT_NEAR(result.meanError, flippedResult.meanError, 1e-9);
}

TEST(PaletteRemap, RefusesWhatCannotBeRemapped) {
    PaletteIndexSet everything;
    everything.set();
    struct Case {
        RgbPicture picture;
        PaletteIndexSet excluded;
        RemapError error;
    };
    const Case cases[] = {
        {flatPicture(0, 4, 0), {}, RemapError::NoPixels},
        {RgbPicture{4, -1, {}}, {}, RemapError::NoPixels},
        {RgbPicture{4, 4, std::vector<std::uint32_t>(15)}, {}, RemapError::NoPixels},
        {RgbPicture{65536, 65536, std::vector<std::uint32_t>(16)}, {}, RemapError::NoPixels},
        {flatPicture(4, 4, 0x123456), everything, RemapError::NoColourLeft},
    };
    for (const Case& c : cases) {
        const RemappedPicture result = remapPicture(c.picture, {false, c.excluded});
        EXPECT_EQ(result.error, c.error);
        // No canvas is produced for any refused input.
        EXPECT_TRUE(result.canvas.pixels.empty());
    }
    const std::vector<std::uint32_t> pixels(16);
    // A stride of 3, shorter than the width of 4, and a null pixel pointer.
    for (const RgbPixels& view : {RgbPixels{4, 4, 3, pixels.data()}, RgbPixels{4, 4, 4, nullptr}})
        EXPECT_EQ(remapPicture(view).error, RemapError::NoPixels);
}

} // namespace
} // namespace hq

namespace hq {
namespace {

TEST(FitPictureSize, TheLongerSideBecomesTheLimitAndTheOtherKeepsTheAspect) {
    struct Case {
        PictureSize size, fitted;
    };
    // With a limit of 1920, 20 × 1920 / 3000 = 12.8 becomes 13. Heights 3 and 5 halved give 1.5
    // and 2.5, which both become 2, so halves round to even. 1 × 1920 / 100000 stays 1 rather than
    // 0, and sizes already within the limit are unchanged.
    const Case cases[] = {
        {{4000, 3000}, {1920, 1440}}, {{3000, 4000}, {1440, 1920}}, {{3000, 20}, {1920, 13}},
        {{3840, 3}, {1920, 2}},       {{3840, 5}, {1920, 2}},       {{100000, 1}, {1920, 1}},
        {{1921, 1921}, {1920, 1920}}, {{1920, 1920}, {1920, 1920}}, {{640, 480}, {640, 480}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(fitPictureSize(c.size, 1920), c.fitted) << c.size.width << " x " << c.size.height;
}

} // namespace
} // namespace hq
