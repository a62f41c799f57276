#include "document/map_document.h"
#include "view/lattice.h"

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

} // namespace
} // namespace hq
