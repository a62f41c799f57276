#include "graphics/palette_hull.h"

#include <gtest/gtest.h>
#include <vector>

namespace hq {
namespace {

// The corners of the cube from 0.25 to 0.75 in each component; with middle
// points on its edges, faces and inside when `steps` is above 2, many of them
// in one plane.
std::vector<LinearRgb> cubeColours(int steps) {
    std::vector<LinearRgb> colours;
    for (int r = 0; r < steps; ++r)
        for (int g = 0; g < steps; ++g)
            for (int b = 0; b < steps; ++b) {
                const auto at = [steps](int i) { return 0.25f + 0.5f * i / (steps - 1); };
                colours.push_back({at(r), at(g), at(b)});
            }
    return colours;
}

void expectColour(const LinearRgb& found, const LinearRgb& expected) {
    EXPECT_NEAR(found.red, expected.red, 1e-5);
    EXPECT_NEAR(found.green, expected.green, 1e-5);
    EXPECT_NEAR(found.blue, expected.blue, 1e-5);
}

TEST(PaletteHull, AWayLeavesTheHullWhereItCrossesItsSurface) {
    for (const int steps : {2, 3, 5}) {
        SCOPED_TRACE(steps);
        PaletteHull hull(cubeColours(steps));
        ASSERT_TRUE(hull.isSolid());
        EXPECT_TRUE(hull.contains({0.5f, 0.5f, 0.5f}));
        EXPECT_TRUE(hull.contains({0.74f, 0.26f, 0.74f}));
        EXPECT_FALSE(hull.contains({0.76f, 0.5f, 0.5f}));
        EXPECT_FALSE(hull.contains({0.5f, 0.5f, 0.2f}));
        // Inside: the colour itself.
        const PaletteHull::Reach inside =
            hull.reachToward({0.25f, 0.25f, 0.25f}, {0.6f, 0.3f, 0.7f});
        expectColour(inside.colour, {0.6f, 0.3f, 0.7f});
        EXPECT_EQ(inside.face, -1);
        // Out through the face red = 0.75, two thirds of the way.
        const PaletteHull::Reach out = hull.reachToward({0.25f, 0.25f, 0.25f}, {1.0f, 0.5f, 0.5f});
        expectColour(out.colour, {0.75f, 0.25f + 0.25f * 2 / 3, 0.25f + 0.25f * 2 / 3});
        ASSERT_GE(out.face, 0);
        EXPECT_TRUE(hull.isBeyond(out.face, {0.76f, 0.3f, 0.3f}));
        EXPECT_FALSE(hull.isBeyond(out.face, {0.74f, 0.9f, 0.1f}));
        // Out through an edge and a corner.
        expectColour(hull.reachToward({0.5f, 0.5f, 0.5f}, {1.0f, 1.0f, 0.5f}).colour,
                     {0.75f, 0.75f, 0.5f});
        expectColour(hull.reachToward({0.5f, 0.5f, 0.5f}, {0.0f, 0.0f, 0.0f}).colour,
                     {0.25f, 0.25f, 0.25f});
        // From a corner straight out: nowhere to go.
        expectColour(hull.reachToward({0.75f, 0.75f, 0.75f}, {0.9f, 0.8f, 0.8f}).colour,
                     {0.75f, 0.75f, 0.75f});
        // Beyond full light the colour is taken at full light first.
        expectColour(hull.reachToward({0.5f, 0.5f, 0.5f}, {0.5f, 0.5f, 1.5f}).colour,
                     {0.5f, 0.5f, 0.75f});

        // The middle is a quarter from every face; what is known of it, less
        // than that, holds for every direction.
        const float room = hull.room({0.5f, 0.5f, 0.5f});
        EXPECT_GT(room, 0.15f);
        EXPECT_LE(room, 0.25f);
        for (const LinearRgb& step : {LinearRgb{1, 0, 0}, {0, -1, 0}, {0.577f, 0.577f, -0.577f}})
            EXPECT_TRUE(
                hull.contains({0.5f + room * 0.999f * step.red, 0.5f + room * 0.999f * step.green,
                               0.5f + room * 0.999f * step.blue}));
        EXPECT_EQ(hull.room({0.745f, 0.5f, 0.5f}), 0.0f);
        EXPECT_EQ(hull.room({0.755f, 0.5f, 0.5f}), -1.0f);
    }
}

TEST(PaletteHull, ColoursInOnePlaneOrTooFewMakeNoSolid) {
    const std::vector<std::vector<LinearRgb>> flat = {
        {},
        {{0.2f, 0.2f, 0.2f}},
        {{0.1f, 0.2f, 0.3f}, {0.5f, 0.5f, 0.5f}, {0.9f, 0.1f, 0.4f}},
        // Greys only, and four colours of one plane.
        {{0.1f, 0.1f, 0.1f}, {0.3f, 0.3f, 0.3f}, {0.6f, 0.6f, 0.6f}, {0.9f, 0.9f, 0.9f}},
        {{0.1f, 0.1f, 0.5f}, {0.9f, 0.1f, 0.5f}, {0.1f, 0.9f, 0.5f}, {0.9f, 0.9f, 0.5f}},
        // Four colours, one of them twice.
        {{0.1f, 0.1f, 0.1f}, {0.1f, 0.1f, 0.1f}, {0.9f, 0.1f, 0.1f}, {0.1f, 0.9f, 0.1f}},
    };
    for (const auto& colours : flat) {
        PaletteHull hull(colours);
        EXPECT_FALSE(hull.isSolid()) << colours.size();
        EXPECT_FALSE(hull.contains({0.5f, 0.5f, 0.5f}));
        expectColour(hull.reachToward({0.3f, 0.3f, 0.3f}, {0.5f, 0.5f, 0.5f}).colour,
                     {0.3f, 0.3f, 0.3f});
    }
}

} // namespace
} // namespace hq
