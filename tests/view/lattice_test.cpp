#include "document/map_document.h"
#include "view/lattice.h"

#include <cstdlib>
#include <gtest/gtest.h>

namespace hq {
namespace {

TEST(HexLattice, PlacesTheBoxesOfTheTableHexes) {
    struct Case {
        int index;
        int column;
        int row;
        HexBox box;
    };
    const Case cases[] = {
        {0, 0, 0, {-45, -25, 17, 25}}, {1, 1, 0, {0, 0, 62, 50}},
        {2, 2, 0, {45, -25, 107, 25}}, {46, 2, 1, {45, 25, 107, 75}},
        {3, 3, 0, {90, 0, 152, 50}},   {1715, 43, 38, {1890, 1900, 1952, 1950}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        EXPECT_EQ(overlayColumn(c.index), c.column);
        EXPECT_EQ(overlayRow(c.index), c.row);
        EXPECT_EQ(overlayIndex(c.column, c.row), c.index);
        EXPECT_EQ(hexBox(c.column, c.row), c.box);
    }
}

// Where the neighbour across each side must sit, read off the boxes: the hexes
// above and below are one box height away, the diagonal ones one column pitch
// across and half a box up or down.
struct SideOffset {
    HexSide side;
    int dx;
    int dy;
};
constexpr SideOffset sideOffsets[] = {
    {HexSide::N, 0, -50}, {HexSide::NE, 45, -25}, {HexSide::SE, 45, 25},
    {HexSide::S, 0, 50},  {HexSide::SW, -45, 25}, {HexSide::NW, -45, -25},
};

TEST(HexLattice, NeighbourAcrossEachSideSitsWhereTheBoxesMeet) {
    for (int column = 0; column <= 44; ++column) {
        for (int row : {0, 1, 17, 39}) {
            const HexPosition hex{column, row};
            const HexBox box = hexBox(column, row);
            for (const SideOffset& offset : sideOffsets) {
                SCOPED_TRACE(testing::Message() << "(" << column << ", " << row << ") side "
                                                << static_cast<int>(offset.side));
                const HexPosition next = hexNeighbour(hex, offset.side);
                const HexBox nextBox = hexBox(next.column, next.row);
                EXPECT_EQ(nextBox.left - box.left, offset.dx);
                EXPECT_EQ(nextBox.top - box.top, offset.dy);
                EXPECT_EQ(hexNeighbour(next, oppositeSide(offset.side)), hex);
            }
        }
    }
}

TEST(HexLattice, CentrePixelIsTheMiddleOfTheBox) {
    EXPECT_EQ(hexCentrePixel({1, 0}), (PicturePoint{31, 25}));
    EXPECT_EQ(hexCentrePixel({2, 0}), (PicturePoint{76, 0}));
    EXPECT_EQ(hexCentrePixel({43, 38}), (PicturePoint{1921, 1925}));
}

} // namespace
} // namespace hq
