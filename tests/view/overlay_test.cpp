/*
 * Checks how updateOverlayFromMap and paintOverlayElement fill each overlay element's outline
 * colour, road picture and road tool tip from the document's terrain and road values through the
 * catalogues. Elements are indexed row * 44 + column, so hex (12, 7) is element 320 and (0, 1) is
 * element 44.
 */
#include "map_fixture.h"
#include "view/overlay.h"

#include <gtest/gtest.h>

namespace hq {
namespace {

class OverlayRepaint : public MapFixture {
  protected:
    Overlay overlay;
};

TEST_F(OverlayRepaint, ShowsTerrainColourRoadPictureAndRoadName) {
    setHex(12, 7, 3, 17);   // Forest, N-S
    setHex(1, 0, 1, 187);   // City, all six sides
    setHex(43, 38, 15, 33); // Impassable River, N-SW
    setHex(0, 1, 9, 136);   // Ocean, SE-NW
    updateOverlayFromMap(overlay, document, terrain, roads);

    struct Case {
        int index;
        ColourValue colour;
        int picture;
        const char* toolTip;
    };
    // Hexes never set keep terrain 0 and roads 0 from the fresh document, which show as 0xC0FFC0,
    // picture 0 and "NONE".
    const Case cases[] = {
        {320, 0x00FF00, 9, "N-S"},    {1, 0x0000FF, 63, "N-NE-SE-S-SW-NW"},
        {1715, 0xFF8080, 17, "N-SW"}, {44, 0xC00000, 36, "SE-NW"},
        {0, 0xC0FFC0, 0, "NONE"}, // untouched hexes are clear without roads
        {900, 0xC0FFC0, 0, "NONE"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        const auto i = static_cast<std::size_t>(c.index);
        EXPECT_EQ(overlay.outlineColour[i], c.colour);
        EXPECT_EQ(overlay.roadPicture[i], c.picture);
        EXPECT_EQ(overlay.roadToolTip[i], c.toolTip);
    }
}

TEST_F(OverlayRepaint, ShowsCornerRoadBitsAsPictureZeroWithTheErrorName) {
    // Any mask holding bit 4 or 64, such as 5 or 255, gets picture 0 and the error text.
    for (const int mask : {4, 64, 68, 255, 5}) {
        SCOPED_TRACE(mask);
        setHex(2, 3, 0, mask);
        updateOverlayFromMap(overlay, document, terrain, roads);
        EXPECT_EQ(overlay.roadPicture[overlayIndex(2, 3)], 0);
        EXPECT_EQ(overlay.roadToolTip[overlayIndex(2, 3)],
                  "Error - Roads West or East has been used");
        EXPECT_EQ(document.hex(2, 3).roads, mask); // the document keeps the mask
    }
}

TEST_F(OverlayRepaint, ValuesOutsideTheCataloguesShowBlackAndTheRoadError) {
    setHex(5, 5, 17, 0);
    // Terrain 17, 300 and -1 lie outside the terrain catalogue and show colour 0; road values 256
    // and -1 take the error text.
    setHex(6, 5, 300, 256);
    setHex(7, 5, -1, -1);
    updateOverlayFromMap(overlay, document, terrain, roads);
    for (const int column : {5, 6, 7})
        EXPECT_EQ(overlay.outlineColour[overlayIndex(column, 5)], 0u) << column;
    for (const int column : {6, 7}) {
        EXPECT_EQ(overlay.roadPicture[overlayIndex(column, 5)], 0) << column;
        EXPECT_EQ(overlay.roadToolTip[overlayIndex(column, 5)],
                  "Error - Roads West or East has been used");
    }
}

TEST_F(OverlayRepaint, LeavesColumn44AndRow39Alone) {
    // Hexes past the overlay must not bleed into the elements of other hexes.
    for (int row = 0; row < gridRows; ++row)
        setHex(44, row, 1, 187);
    for (int column = 0; column < gridColumns; ++column)
        setHex(column, 39, 1, 187);
    updateOverlayFromMap(overlay, document, terrain, roads);
    for (int i = 0; i < overlayCount; ++i) {
        const auto element = static_cast<std::size_t>(i);
        ASSERT_EQ(overlay.outlineColour[element], 0xC0FFC0u) << i;
        ASSERT_EQ(overlay.roadPicture[element], 0) << i;
        ASSERT_EQ(overlay.roadToolTip[element], "NONE") << i;
    }
}

TEST_F(OverlayRepaint, PaintsOneElementAndIgnoresIndicesOffTheOverlay) {
    // Roads 24 are the SE (8) and S (16) bits; element 46 is column 2, row 1, and element 45 must
    // stay unpainted.
    const HexRecord forestRoad{3, 24, {}}; // SE-S
    paintOverlayElement(overlay, 46, forestRoad, terrain, roads);
    EXPECT_EQ(overlay.outlineColour[46], 0x00FF00u);
    EXPECT_EQ(overlay.roadPicture[46], 12);
    EXPECT_EQ(overlay.roadToolTip[46], "SE-S");
    EXPECT_EQ(overlay.roadPicture[45], 0);

    // Indices -1 and 1716 lie just outside the 1716 elements; comparing with a copy shows they
    // write nothing.
    const Overlay untouched = overlay;
    paintOverlayElement(overlay, -1, forestRoad, terrain, roads);
    paintOverlayElement(overlay, 1716, forestRoad, terrain, roads);
    EXPECT_EQ(overlay.roadPicture, untouched.roadPicture);
    EXPECT_EQ(overlay.outlineColour, untouched.outlineColour);
}

TEST_F(OverlayRepaint, ToolTipsPointIntoTheRoadCatalogue) {
    setHex(4, 4, 0, 17);
    updateOverlayFromMap(overlay, document, terrain, roads);
    // Pointer equality shows the tool tip shares the catalogue's characters rather than holding a
    // copy, so the catalogue must outlive the overlay's tool tips.
    EXPECT_EQ(overlay.roadToolTip[overlayIndex(4, 4)].data(), roads.roadNames[17].data());
}

} // namespace
} // namespace hq
