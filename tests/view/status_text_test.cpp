/*
 * Checks the status text for a hex: its terrain name, its position and its roads, given either as
 * directions built from the road bits or as a road picture's tool tip.
 */
#include "map_fixture.h"
#include "view/status_text.h"

#include <gtest/gtest.h>

namespace hq {
namespace {

using StatusText = MapFixture;

TEST_F(StatusText, NamesTerrainPlaceAndRoadsOfTheHex) {
    setHex(1, 0, 0, 0);   // Clear
    setHex(12, 7, 3, 17); // Forest, N and S
    setHex(3, 2, 1, 2);   // City, NE
    setHex(0, 0, 16, 160);
    setHex(43, 38, 15, 1);
    EXPECT_EQ(hexStatusText(document, terrain, 1, 0), "Clear ( 1, 0) - Roads: None");
    // Directions run from the highest bit down, so roads 17 (N 1, S 16) read " S - N " and 160
    // reads " NW - SW ".
    EXPECT_EQ(hexStatusText(document, terrain, 12, 7), "Forest ( 12, 7) - Roads:  S - N ");
    EXPECT_EQ(hexStatusText(document, terrain, 3, 2), "City ( 3, 2) - Roads:  NE ");
    EXPECT_EQ(hexStatusText(document, terrain, 0, 0), "Rough ( 0, 0) - Roads:  NW - SW ");
    EXPECT_EQ(hexStatusText(document, terrain, 43, 38), "Impassable River ( 43, 38) - Roads:  N ");
}

TEST_F(StatusText, ShowsUnnamedTerrainWithAnEmptyName) {
    setHex(5, 6, 17, 0);
    setHex(6, 6, -3, 0);
    setHex(7, 6, 300, 0);
    // Terrain values outside the catalogue, below or above it, leave the name empty but keep the
    // rest of the text.
    EXPECT_EQ(hexStatusText(document, terrain, 5, 6), " ( 5, 6) - Roads: None");
    EXPECT_EQ(hexStatusText(document, terrain, 6, 6), " ( 6, 6) - Roads: None");
    EXPECT_EQ(hexStatusText(document, terrain, 7, 6), " ( 7, 6) - Roads: None");
}

TEST_F(StatusText, GivesNothingForAPlaceOffTheGrid) {
    // Column -1, column 45 and row 40 lie off the grid and give an empty string, not a partial
    // text.
    EXPECT_EQ(hexStatusText(document, terrain, -1, 0), "");
    EXPECT_EQ(hexStatusText(document, terrain, 45, 0), "");
    EXPECT_EQ(hexStatusText(document, terrain, 0, 40), "");
}

TEST(RoadsStatusText, ListsDirectionsFromTheHighestBitDown) {
    struct Case {
        int roads;
        const char* text;
    };
    // Zero and negative values such as -1 and -32768 read "None".
    const Case cases[] = {
        {0, "None"},
        {-1, "None"},
        {-32768, "None"},
        {1, " N "},
        {2, " NE "},
        {17, " S - N "},
        {68, " W - E "}, // the invalid corner bits are named all the same
        {128, " NW "},
        {187, " NW - SW - S - SE - NE - N "},
        {255, " NW - W - SW - S - SE - E - NE - N "},
        // Each value is subtracted at most once, so from 255 up (only from a
        // damaged file) every test holds and all eight directions show.
        {256, " NW - W - SW - S - SE - E - NE - N "},
        {300, " NW - W - SW - S - SE - E - NE - N "},
        {32767, " NW - W - SW - S - SE - E - NE - N "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.roads);
        EXPECT_EQ(roadsStatusText(c.roads), c.text);
    }
}

TEST_F(StatusText, RoadPictureVariantUsesTheToolTip) {
    setHex(12, 7, 3, 17);
    setHex(43, 38, 9, 4);
    // This variant takes an overlay index, so 320 resolves to hex (12, 7), and joins the given
    // tool tip with " = "; indices -1 and 1716 lie off the overlay and give an empty string.
    EXPECT_EQ(roadStatusText(document, terrain, 320, "N-S"), "Forest ( 12, 7) - Roads = N-S");
    EXPECT_EQ(roadStatusText(document, terrain, 1715, "Error - Roads West or East has been used"),
              "Ocean ( 43, 38) - Roads = Error - Roads West or East has been used");
    EXPECT_EQ(roadStatusText(document, terrain, 0, "NONE"), "Clear ( 0, 0) - Roads = NONE");
    EXPECT_EQ(roadStatusText(document, terrain, -1, "NONE"), "");
    EXPECT_EQ(roadStatusText(document, terrain, 1716, "NONE"), "");
}

} // namespace
} // namespace hq
