/*
 * Checks the rules the demo scenario's MapDocument must keep, using the copy shared through
 * writtenDemo(). Road bits must agree on both sides of each hex side, and none may point off the
 * shown map or at the E and W corners. The unshown column 44 and row 39 must stay default records,
 * and the terrains used must match demoTerrains exactly. The river course must step hex by hex
 * into the ocean, and the road network must join every city. Every test except the unshown-edge
 * check loops over the overlay area only.
 */
#include "demo/demo_scenario.h"
#include "demo/hex_paths.h"
#include "written_demo.h"

#include <gtest/gtest.h>
#include <map>
#include <queue>
#include <set>

namespace hq {
namespace {

using demo::terrain::city;
using demo::terrain::ocean;
using demo::terrain::river;
using demo::terrain::stream;

// Returns a reference into the static demo, so each call is cheap and all tests see one document.
const MapDocument& document() {
    return test::writtenDemo().scenario.document;
}

TEST(DemoScenario, EveryRoadBitIsMirroredInTheNeighbour) {
    // The mask bits of the six sides; E (4) and W (64) are corners.
    struct Side {
        HexSide side;
        int bit;
        int oppositeBit;
    };
    // Each side's bit pairs with the bit of the opposite side as seen from the neighbour: N 1 with
    // S 16, NE 2 with SW 32, and SE 8 with NW 128.
    constexpr Side sides[] = {{HexSide::N, 1, 16}, {HexSide::NE, 2, 32}, {HexSide::SE, 8, 128},
                              {HexSide::S, 16, 1}, {HexSide::SW, 32, 2}, {HexSide::NW, 128, 8}};
    int roadEnds = 0;
    for (int row = 0; row < overlayRows; ++row) {
        for (int column = 0; column < overlayColumns; ++column) {
            const int roads = document().hex(column, row).roads;
            EXPECT_EQ(roads & (4 | 64), 0) << column << ", " << row;
            for (const Side& side : sides) {
                const HexPosition next = hexNeighbour({column, row}, side.side);
                const bool here = (roads & side.bit) != 0;
                if (!isShownHex(next)) {
                    EXPECT_FALSE(here) << "road off the map at " << column << ", " << row;
                    continue;
                }
                const bool there =
                    (document().hex(next.column, next.row).roads & side.oppositeBit) != 0;
                EXPECT_EQ(here, there) << column << ", " << row << " bit " << side.bit;
                // Each road between two hexes is counted once from each end, so more than 20 ends
                // means at least eleven links.
                roadEnds += here ? 1 : 0;
            }
        }
    }
    EXPECT_GT(roadEnds, 20);
}

TEST(DemoScenario, UnshownColumnAndRowStayZero) {
    for (int row = 0; row < gridRows; ++row)
        EXPECT_EQ(document().hex(44, row), HexRecord{}) << "row " << row;
    for (int column = 0; column < gridColumns; ++column)
        EXPECT_EQ(document().hex(column, 39), HexRecord{}) << "column " << column;
}

TEST(DemoScenario, UsesEveryTerrainItClaimsAndNoOther) {
    std::map<int, int> hexesPerTerrain;
    for (int row = 0; row < overlayRows; ++row)
        for (int column = 0; column < overlayColumns; ++column)
            ++hexesPerTerrain[document().hex(column, row).terrain];
    for (std::int16_t terrain : demo::demoTerrains)
        EXPECT_GT(hexesPerTerrain[terrain], 0) << "terrain " << terrain;
    // Every listed terrain appears, so a map with as many keys as the list has entries holds no
    // terrain outside the list.
    EXPECT_EQ(hexesPerTerrain.size(), std::size(demo::demoTerrains));
    EXPECT_GE(hexesPerTerrain[city], 4);
    EXPECT_LE(hexesPerTerrain[city], 8);
}

TEST(DemoScenario, RiverRunsFromLandIntoTheSea) {
    const std::vector<HexPosition>& course = test::writtenDemo().scenario.riverCourse;
    ASSERT_GE(course.size(), 6u);
    // The loop stops before the last hex, which must be ocean rather than river or stream.
    for (std::size_t i = 0; i + 1 < course.size(); ++i) {
        SCOPED_TRACE(i);
        const std::int16_t type = document().hex(course[i].column, course[i].row).terrain;
        EXPECT_TRUE(type == river || type == stream) << type;
        EXPECT_EQ(hexDistance(course[i], course[i + 1]), 1);
    }
    EXPECT_EQ(document().hex(course.back().column, course.back().row).terrain, ocean);
}

TEST(DemoScenario, RoadsJoinEveryCity) {
    std::vector<HexPosition> cities;
    for (int row = 0; row < overlayRows; ++row)
        for (int column = 0; column < overlayColumns; ++column)
            if (document().hex(column, row).terrain == city) cities.push_back({column, row});
    ASSERT_FALSE(cities.empty());

    // Walk the road network from the first city.
    std::set<int> reached{overlayIndex(cities[0].column, cities[0].row)};
    std::queue<HexPosition> open;
    open.push(cities[0]);
    while (!open.empty()) {
        const HexPosition hex = open.front();
        open.pop();
        for (HexSide side : hexSides) {
            const HexPosition next = hexNeighbour(hex, side);
            // Only the road bits of the hex being left are read; whether they match the
            // neighbour's bits is checked by the mirror test.
            if ((document().hex(hex.column, hex.row).roads & roadBit(side)) == 0 ||
                !isShownHex(next))
                continue;
            if (reached.insert(overlayIndex(next.column, next.row)).second) open.push(next);
        }
    }
    for (const HexPosition& town : cities)
        EXPECT_TRUE(reached.count(overlayIndex(town.column, town.row)))
            << town.column << ", " << town.row;
}

} // namespace
} // namespace hq
