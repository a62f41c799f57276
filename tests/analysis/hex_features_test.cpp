/*
 * Checks hexPictureFeatures on hand-drawn canvases. The palette's colour groups must share out
 * each colour whole, and a flat hex must show only its colour, stored as square roots of group
 * shares. Hatching must show in the directional texture slots, and pixel counts must follow the
 * picture's own size. Each side between overlay hexes must be listed once and indexed from both of
 * its hexes, a road must raise only its own side's line features, and repeated runs must agree.
 */
#include "analysis/hex_features.h"
#include "drawn_hexes.h"

#include <gtest/gtest.h>
#include <numeric>

namespace hq {
namespace {

// Palette indices used to paint the test pictures.
constexpr std::uint8_t grass = 52;   // B0C890
constexpr std::uint8_t woods = 210;  // 38443C
constexpr std::uint8_t roadGrey = 8; // 909090

// The group taking the largest share of a palette colour; on a tie, the first such group.
std::size_t groupOf(std::uint8_t index) {
    const auto& share = paletteColourGroups().share[index];
    return static_cast<std::size_t>(std::max_element(share.begin(), share.end()) - share.begin());
}

TEST(ColourGroups, EachPaletteColourIsSharedOutWhole) {
    const ColourGroups& groups = paletteColourGroups();
    for (std::size_t index = 0; index < 256; ++index) {
        const float sum =
            std::accumulate(groups.share[index].begin(), groups.share[index].end(), 0.0f);
        EXPECT_NEAR(sum, 1.0f, 1e-5f) << index;
    }
    // Far apart colours fall into different groups; two close greens share one.
    EXPECT_NE(groupOf(grass), groupOf(woods));
    EXPECT_EQ(groupOf(52), groupOf(53));
}

TEST(HexFeatures, AFlatHexShowsOnlyItsColour) {
    const Canvas canvas =
        test::drawnHexes([](HexPosition hex) { return hex.column < 20 ? grass : woods; });
    const HexPictureFeatures features = hexPictureFeatures(canvas, 1920, 1920);
    const auto& grassShare = paletteColourGroups().share[grass];
    const HexFeatures& inside = features.hexes[overlayIndex(10, 10)];
    for (std::size_t g = 0; g < colourGroupCount; ++g) {
        // Centre and rim both hold the square root of each group's share, as every pixel of this
        // hex is grass.
        EXPECT_NEAR(inside[hexfeature::centreGroups + g], std::sqrt(grassShare[g]), 1e-5f);
        EXPECT_NEAR(inside[hexfeature::rimGroups + g], std::sqrt(grassShare[g]), 1e-5f);
    }
    // A flat hex has no texture; its neighbours' colours are its own.
    for (int texture = hexfeature::centreTexture; texture < hexfeature::count; ++texture)
        EXPECT_FLOAT_EQ(inside[static_cast<std::size_t>(texture)], 0.0f) << texture;
    // A hex beside the woods sees them around it, though not in itself.
    const HexFeatures& edge = features.hexes[overlayIndex(19, 10)];
    // Column 19 is grass beside column 20, the first woods column.
    EXPECT_GT(edge[hexfeature::aroundGroups + groupOf(woods)], 0.3f);
    EXPECT_LT(edge[hexfeature::centreGroups + groupOf(woods)], 0.05f);
}

TEST(HexFeatures, HatchingShowsWhichWayItRuns) {
    // Ink on every fourth diagonal running down and back ("/"): the next pixel
    // down and back is always alike, the others differ half the time.
    Canvas canvas;
    clearCanvas(canvas);
    // Woods wherever x + y is a multiple of four, a quarter of all pixels.
    for (int y = 0; y < canvas.height; ++y)
        for (int x = 0; x < canvas.width; ++x)
            canvas.line(y)[x] = (x + y) % 4 == 0 ? woods : grass;
    const HexPictureFeatures features = hexPictureFeatures(canvas, 1920, 1920);
    const HexFeatures& hex = features.hexes[overlayIndex(10, 10)];
    // The four directions follow the slot at centreTexture: across, down, down and across, down
    // and back.
    const std::size_t across = hexfeature::centreTexture + 1;
    EXPECT_NEAR(hex[across], 0.5f, 0.02f);     // across
    EXPECT_NEAR(hex[across + 1], 0.5f, 0.02f); // down
    EXPECT_NEAR(hex[across + 2], 0.5f, 0.02f); // down and across
    EXPECT_FLOAT_EQ(hex[across + 3], 0.0f);    // down and back, along the lines
    EXPECT_NEAR(hex[hexfeature::centreGroups + groupOf(woods)], 0.5f,
                0.03f); // a quarter, as a root
}

TEST(HexFeatures, CountOnlyThePixelsOfThePicture) {
    const Canvas canvas = test::drawnHexes([](HexPosition) { return grass; });
    const HexPictureFeatures whole = hexPictureFeatures(canvas, 1920, 1920);
    // A hex wholly inside the picture has more than 2000 pixels, and its neighbour in column 11
    // has the same count.
    const int full = whole.pixelCounts[overlayIndex(10, 10)];
    EXPECT_GT(full, 2000);
    EXPECT_EQ(whole.pixelCounts[overlayIndex(11, 10)], full);
    // Column 0 lies mostly left of the picture.
    EXPECT_LT(whole.pixelCounts[overlayIndex(0, 10)], full / 3);
    EXPECT_GT(whole.pixelCounts[overlayIndex(0, 10)], 0);

    // A 640 by 480 picture: hex (5,5) lies wholly inside and keeps its full count, while hex
    // (20,20) lies outside and counts none.
    const HexPictureFeatures small = hexPictureFeatures(canvas, 640, 480);
    EXPECT_EQ(small.pictureWidth, 640);
    EXPECT_EQ(small.pixelCounts[overlayIndex(5, 5)], full);
    EXPECT_EQ(small.pixelCounts[overlayIndex(20, 20)], 0);
}

TEST(HexFeatures, EverySideBetweenOverlayHexesComesOnce) {
    const Canvas canvas = test::drawnHexes([](HexPosition) { return grass; });
    const HexPictureFeatures features = hexPictureFeatures(canvas, 1920, 1920);
    // 44 x 39 hexes: 43 x 39 N-S pairs... counted from the lattice itself.
    std::size_t expected = 0;
    // Each overlay hex counts every neighbour also on the overlay, so each shared side is counted
    // twice, once from each end.
    for (int i = 0; i < overlayCount; ++i)
        for (HexSide side : hexSides)
            expected += isOverlayHex(hexNeighbour({overlayColumn(i), overlayRow(i)}, side)) ? 1 : 0;
    EXPECT_EQ(features.sides.size() * 2, expected);
    for (std::size_t s = 0; s < features.sides.size(); ++s) {
        const HexSideLink& link = features.sides[s];
        EXPECT_EQ(hexNeighbour({overlayColumn(link.from), overlayRow(link.from)}, link.side),
                  (HexPosition{overlayColumn(link.to), overlayRow(link.to)}));
        // hexSides gives each hex, for each side, the index of that side's link, and it agrees
        // from both ends.
        EXPECT_EQ(features.hexSides[link.from][static_cast<std::size_t>(link.side)],
                  static_cast<int>(s));
        EXPECT_EQ(features.hexSides[link.to][static_cast<std::size_t>(oppositeSide(link.side))],
                  static_cast<int>(s));
    }
}

TEST(HexFeatures, ARoadBetweenTwoCentresStandsOutOnItsSideOnly) {
    Canvas canvas = test::drawnHexes([](HexPosition) { return grass; });
    const HexPosition from{10, 10};
    const HexPosition to = hexNeighbour(from, HexSide::NE);
    test::drawRoad(canvas, from, to, roadGrey);
    const HexPictureFeatures features = hexPictureFeatures(canvas, 1920, 1920);
    const int roadSide =
        features.hexSides[overlayIndex(10, 10)][static_cast<std::size_t>(HexSide::NE)];
    const int plainSide =
        features.hexSides[overlayIndex(10, 10)][static_cast<std::size_t>(HexSide::SE)];
    // One slot after the side scalars: above 10 where the road runs along the side, below 1 on a
    // plain side.
    const std::size_t leastContrast = sidefeature::scalars + 1;
    EXPECT_GT(features.lines[roadSide][leastContrast], 10.0f);
    EXPECT_LT(features.lines[plainSide][leastContrast], 1.0f);
    EXPECT_GT(features.lines[roadSide][sidefeature::lineGroups + groupOf(roadGrey)], 0.9f);
    // The road grey shows in the line's groups and not at all beside the line.
    EXPECT_EQ(features.lines[roadSide][sidefeature::besideGroups + groupOf(roadGrey)], 0.0f);
}

TEST(HexFeatures, SameAnswerEveryTime) {
    const Canvas canvas = test::drawnHexes([](HexPosition hex) {
        // column * 7 is even just when column is, so grass and woods alternate by column.
        return static_cast<std::uint8_t>(hex.column * 7 % 2 == 0 ? grass : woods);
    });
    const HexPictureFeatures a = hexPictureFeatures(canvas, 1920, 1920);
    const HexPictureFeatures b = hexPictureFeatures(canvas, 1920, 1920);
    EXPECT_EQ(a.hexes, b.hexes);
    EXPECT_EQ(a.lines, b.lines);
    // Neighbour lists must match index for index, in the same order.
    for (std::size_t i = 0; i < a.similarHexes.size(); ++i)
        for (std::size_t k = 0; k < a.similarHexes[i].size(); ++k)
            EXPECT_EQ(a.similarHexes[i][k].index, b.similarHexes[i][k].index);
}

} // namespace
} // namespace hq
