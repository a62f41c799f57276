#include "hex_centres.h"
#include "view/hex_sets.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <set>

namespace hq {
namespace {

using test::allOverlayHexes;
using test::centreDistance;
using test::touchAcrossSide;

TEST(HexSets, BrushesHoldTheHexesWithinOneOrTwoRingsOfCentres) {
    // One ring lies within 55 pixels of the centre, two rings within 110 (the
    // third ring begins at about 133).
    struct Case {
        int size;
        double reach;
    };
    const Case sizes[] = {{1, 1}, {7, 55}, {19, 110}};
    const HexPosition centres[] = {{10, 10}, {11, 10}, {0, 0}, {1, 0}, {43, 38}, {42, 38}, {2, 37}};
    for (const Case& size : sizes) {
        for (const HexPosition centre : centres) {
            SCOPED_TRACE(testing::Message()
                         << size.size << " at " << centre.column << "," << centre.row);
            std::vector<HexPosition> expected;
            for (const HexPosition hex : allOverlayHexes())
                if (centreDistance(centre, hex) < size.reach) expected.push_back(hex);
            EXPECT_EQ(brushHexes(centre, size.size), expected);
            if (centre == HexPosition{10, 10}) {
                EXPECT_EQ(int(expected.size()), size.size);
            }
        }
    }
}

TEST(HexSets, TheHexesBetweenTwoHexesFollowTheLineStepBySide) {
    const std::pair<HexPosition, HexPosition> lines[] = {
        {{5, 5}, {5, 5}},
        {{5, 5}, {6, 5}},
        {{5, 5}, {5, 12}},
        {{4, 4}, {20, 4}},
        {{3, 9}, {17, 2}},
        {{0, 0}, {43, 38}},
        {{43, 0}, {0, 38}},
        {{20, 30}, {8, 12}},
        {{10, 10}, {12, 10}}, // two columns over, across the corner between two hexes
        // Along the top and bottom rows, where every other step lies on the
        // border between a hex of the map and one beyond it.
        {{0, 0}, {4, 0}},
        {{4, 0}, {0, 0}},
        {{1, 38}, {5, 38}},
        {{5, 38}, {1, 38}},
    };
    for (const auto& [from, to] : lines) {
        SCOPED_TRACE(testing::Message()
                     << from.column << "," << from.row << " to " << to.column << "," << to.row);
        const std::vector<HexPosition> hexes = hexesBetween(from, to);
        ASSERT_FALSE(hexes.empty());
        EXPECT_EQ(hexes.front(), from);
        EXPECT_EQ(hexes.back(), to);
        const test::Centre a = test::centreOf(from);
        const test::Centre b = test::centreOf(to);
        for (std::size_t i = 0; i < hexes.size(); ++i) {
            const HexPosition hex = hexes[i];
            EXPECT_TRUE(isOverlayHex(hex));
            if (i > 0) {
                EXPECT_TRUE(touchAcrossSide(hexes[i - 1], hex)) << "step " << i;
            }
            // Every hex lies on the line: its centre no further from the line
            // than a hex's outer radius (31 pixels).
            const test::Centre c = test::centreOf(hex);
            const double length = std::hypot(b.x - a.x, b.y - a.y);
            const double offLine =
                length == 0
                    ? std::hypot(c.x - a.x, c.y - a.y)
                    : std::abs((b.x - a.x) * (a.y - c.y) - (a.x - c.x) * (b.y - a.y)) / length;
            EXPECT_LE(offLine, 31.0) << "hex " << hex.column << "," << hex.row;
        }
        // No hex twice.
        std::set<int> seen;
        for (const HexPosition hex : hexes)
            EXPECT_TRUE(seen.insert(overlayIndex(hex.column, hex.row)).second);
    }
}

TEST(HexSets, ARegionReachesAcrossSidesOnly) {
    // A pattern of hexes: a bent band from (4, 4), an island two hexes off its
    // end, and the corner hex.
    const std::set<std::pair<int, int>> pattern = {{4, 4}, {4, 5},  {5, 5},  {6, 5}, {7, 5},
                                                   {8, 5}, {11, 4}, {12, 4}, {0, 0}};
    auto belongs = [&](HexPosition hex) { return pattern.count({hex.column, hex.row}) > 0; };
    // The region worked out from centre distances.
    std::vector<HexPosition> expected{{4, 4}};
    for (std::size_t i = 0; i < expected.size(); ++i)
        for (const HexPosition hex : allOverlayHexes())
            if (belongs(hex) && touchAcrossSide(expected[i], hex) &&
                std::find(expected.begin(), expected.end(), hex) == expected.end())
                expected.push_back(hex);
    std::sort(expected.begin(), expected.end(), [](HexPosition a, HexPosition b) {
        return overlayIndex(a.column, a.row) < overlayIndex(b.column, b.row);
    });
    EXPECT_EQ(connectedHexes({4, 4}, belongs), expected);
    EXPECT_EQ(expected.size(), 6u);
    EXPECT_EQ(connectedHexes({5, 9}, belongs), std::vector<HexPosition>{});
    const std::vector<HexPosition> corner{{0, 0}};
    EXPECT_EQ(connectedHexes({0, 0}, belongs), corner);
    // The whole map is one region.
    EXPECT_EQ(connectedHexes({20, 20}, [](HexPosition) { return true; }).size(), 1716u);
}

TEST(HexSets, SidesAndTheirRoadBitsPointAtTheNeighbourThere) {
    // Direction of each side as a centre offset, and its road bit.
    struct Case {
        double dx;
        double dy;
        int bit;
    };
    const Case cases[] = {{0, -50, 1}, {45, -25, 2},  {45, 25, 8},
                          {0, 50, 16}, {-45, 25, 32}, {-45, -25, 128}};
    for (const HexPosition from : {HexPosition{7, 7}, HexPosition{8, 7}}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << from.column << " bit " << c.bit);
            const test::Centre centre = test::centreOf(from);
            HexPosition to{-1, -1};
            for (const HexPosition hex : allOverlayHexes()) {
                const test::Centre other = test::centreOf(hex);
                if (other.x == centre.x + c.dx && other.y == centre.y + c.dy) to = hex;
            }
            const auto side = sideTowards(from, to);
            ASSERT_TRUE(side);
            EXPECT_EQ(roadBit(*side), c.bit);
            EXPECT_EQ(sideTowards(to, from), oppositeSide(*side));
        }
        EXPECT_FALSE(sideTowards(from, {from.column + 2, from.row}));
        EXPECT_FALSE(sideTowards(from, from));
    }
}

} // namespace
} // namespace hq
