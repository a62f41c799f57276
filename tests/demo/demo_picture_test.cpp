#include "demo/demo_picture.h"
#include "demo/terrain_styles.h"
#include "document/catalogues.h"
#include "graphics/composite_bitmap.h"
#include "written_demo.h"

#include <gtest/gtest.h>

namespace hq {
namespace {

TEST(DemoPicture, TilesComposeBackIntoTheWholePicture) {
    const test::WrittenDemo& demo = test::writtenDemo();
    EXPECT_EQ(demo.composition.tilesFound, 12);
    EXPECT_TRUE(demo.composition.problems.empty());
    EXPECT_EQ(demo.composition.pictureWidth, 1920);
    EXPECT_EQ(demo.composition.pictureHeight, 1920);
    EXPECT_TRUE(demo.composed.pixels == demo::drawDemoPicture(demo.scenario).pixels);
}

// Every palette index a terrain's style draws with.
std::bitset<256> terrainColourFamily(int terrain) {
    const demo::TerrainStyle& style = demo::terrainStyle(terrain);
    std::bitset<256> family;
    for (const auto* part : {&style.ground, &style.detail, &style.outline, &style.road})
        for (const std::uint8_t index : *part)
            family.set(index);
    return family;
}

TEST(TerrainColourFamilies, AreSeparateAndDrawnInRealColours) {
    // A colour must tell which terrain drew it, and unused palette entries are
    // black: drawing with one would leave black specks.
    for (std::int16_t a : demo::demoTerrains) {
        const std::bitset<256> family = terrainColourFamily(a);
        EXPECT_GE(family.count(), 2u) << "terrain " << a;
        for (std::size_t index = 0; index < 256; ++index) {
            if (family.test(index)) {
                EXPECT_NE(compositePalette[index], 0u) << "terrain " << a << " index " << index;
            }
        }
        for (std::int16_t b : demo::demoTerrains) {
            if (a != b) {
                EXPECT_TRUE((family & terrainColourFamily(b)).none()) << a << " " << b;
            }
        }
    }
}

// For each terrain type of the demo map: its first hex, row by row, whose
// centre lies in the picture; and every other hex of that type after it.
class CentrePixel : public testing::TestWithParam<std::int16_t> {};

TEST_P(CentrePixel, BelongsToTheTerrainsColourFamily) {
    const test::WrittenDemo& demo = test::writtenDemo();
    const std::int16_t type = GetParam();
    const std::bitset<256> family = terrainColourFamily(type);
    int checked = 0;
    for (int row = 0; row < overlayRows; ++row) {
        for (int column = 0; column < overlayColumns; ++column) {
            if (demo.scenario.document.hex(column, row).terrain != type) continue;
            const HexBox box = hexBox(column, row);
            const int x = box.left + 31;
            const int y = box.top + 25;
            if (x < 0 || y < 0 || x >= 1920 || y >= 1920) continue;
            const std::uint8_t pixel = demo.composed.line(y)[x];
            EXPECT_TRUE(family.test(pixel)) << (checked == 0 ? "first " : "") << "hex " << column
                                            << ", " << row << " shows index " << int{pixel};
            ++checked;
        }
    }
    EXPECT_GT(checked, 0);
}

INSTANTIATE_TEST_SUITE_P(
    DemoTerrains, CentrePixel, testing::ValuesIn(demo::demoTerrains), [](const auto& info) {
        std::string name =
            fillTerrainCatalogue().terrainNames[static_cast<std::size_t>(info.param)];
        return name;
    });

} // namespace
} // namespace hq
