/*
 * Checks the road and terrain catalogues built by fillRoadCatalogue and fillTerrainCatalogue, both
 * through their 256-entry tables and through the lookup functions. Road masks use the bits N 1, NE
 * 2, E 4, SE 8, S 16, SW 32, W 64 and NW 128. The 64 masks without E or W map one-to-one onto
 * pictures 0–63, and every other mask maps to picture 0 with the error name. Terrain types 0–16
 * have names and colours stored as 0xBBGGRR; the rest are blank, and so are lookups outside 0–255.
 */
#include "document/catalogues.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <set>
#include <string>

namespace hq {
namespace {

// The name given to every mask with E or W set, and to lookups outside 0–255.
const std::string errorName = "Error - Roads West or East has been used";

TEST(RoadCatalogue, GivesPictureAndNameForChosenMasks) {
    struct Case {
        int mask;
        int picture;
        const char* name;
    };
    // The picture number packs the six valid bits, in the order N, NE, SE, S, SW, NW, into bits
    // 0–5. For example, 160 is SW 32 plus NW 128, giving 16 + 32 = 48, and 187 sets all six,
    // giving 63.
    const Case cases[] = {
        {0, 0, "NONE"},
        {1, 1, "N"},
        {2, 2, "NE"},
        {3, 3, "N-NE"},
        {8, 4, "SE"},
        {16, 8, "S"},
        {32, 16, "SW"},
        {33, 17, "N-SW"}, // fixed direction order, never "SW-N"
        {128, 32, "NW"},
        {129, 33, "N-NW"},
        {160, 48, "SW-NW"},
        {187, 63, "N-NE-SE-S-SW-NW"},
        // E (4) and W (64) are corners of a flat-topped hex.
        {4, 0, errorName.c_str()},
        {64, 0, errorName.c_str()},
        {68, 0, errorName.c_str()},
        {255, 0, errorName.c_str()},
        {5, 0, errorName.c_str()},
        {191, 0, errorName.c_str()},
        {251, 0, errorName.c_str()},
    };
    const RoadCatalogue catalogue = fillRoadCatalogue();
    for (const Case& c : cases) {
        EXPECT_EQ(catalogue.roadPictureIndex[c.mask], c.picture) << "mask " << c.mask;
        EXPECT_EQ(catalogue.roadNames[c.mask], c.name) << "mask " << c.mask;
        // The lookup functions must agree with direct indexing of the tables for masks inside
        // 0–255.
        EXPECT_EQ(roadPictureOf(catalogue, c.mask), c.picture) << "mask " << c.mask;
        EXPECT_EQ(roadNameOf(catalogue, c.mask), c.name) << "mask " << c.mask;
    }
}

// The 64 valid masks in picture order, each with its name.
struct ValidMask {
    int mask;
    const char* name;
};
// Entry p is the mask whose six valid bits spell p, so listing by picture number gives the masks
// in rising order.
const ValidMask validMasksInPictureOrder[64] = {
    {0, "NONE"},
    {1, "N"},
    {2, "NE"},
    {3, "N-NE"},
    {8, "SE"},
    {9, "N-SE"},
    {10, "NE-SE"},
    {11, "N-NE-SE"},
    {16, "S"},
    {17, "N-S"},
    {18, "NE-S"},
    {19, "N-NE-S"},
    {24, "SE-S"},
    {25, "N-SE-S"},
    {26, "NE-SE-S"},
    {27, "N-NE-SE-S"},
    {32, "SW"},
    {33, "N-SW"},
    {34, "NE-SW"},
    {35, "N-NE-SW"},
    {40, "SE-SW"},
    {41, "N-SE-SW"},
    {42, "NE-SE-SW"},
    {43, "N-NE-SE-SW"},
    {48, "S-SW"},
    {49, "N-S-SW"},
    {50, "NE-S-SW"},
    {51, "N-NE-S-SW"},
    {56, "SE-S-SW"},
    {57, "N-SE-S-SW"},
    {58, "NE-SE-S-SW"},
    {59, "N-NE-SE-S-SW"},
    {128, "NW"},
    {129, "N-NW"},
    {130, "NE-NW"},
    {131, "N-NE-NW"},
    {136, "SE-NW"},
    {137, "N-SE-NW"},
    {138, "NE-SE-NW"},
    {139, "N-NE-SE-NW"},
    {144, "S-NW"},
    {145, "N-S-NW"},
    {146, "NE-S-NW"},
    {147, "N-NE-S-NW"},
    {152, "SE-S-NW"},
    {153, "N-SE-S-NW"},
    {154, "NE-SE-S-NW"},
    {155, "N-NE-SE-S-NW"},
    {160, "SW-NW"},
    {161, "N-SW-NW"},
    {162, "NE-SW-NW"},
    {163, "N-NE-SW-NW"},
    {168, "SE-SW-NW"},
    {169, "N-SE-SW-NW"},
    {170, "NE-SE-SW-NW"},
    {171, "N-NE-SE-SW-NW"},
    {176, "S-SW-NW"},
    {177, "N-S-SW-NW"},
    {178, "NE-S-SW-NW"},
    {179, "N-NE-S-SW-NW"},
    {184, "SE-S-SW-NW"},
    {185, "N-SE-S-SW-NW"},
    {186, "NE-SE-S-SW-NW"},
    {187, "N-NE-SE-S-SW-NW"},
};

TEST(RoadCatalogue, MapsExactlyTheValidMasksOneToOneOntoThe64Pictures) {
    const RoadCatalogue catalogue = fillRoadCatalogue();
    std::set<int> validMasks;
    for (int picture = 0; picture < 64; ++picture) {
        const ValidMask& valid = validMasksInPictureOrder[picture];
        validMasks.insert(valid.mask);
        EXPECT_EQ(catalogue.roadPictureIndex[valid.mask], picture) << "mask " << valid.mask;
        EXPECT_EQ(catalogue.roadNames[valid.mask], valid.name) << "mask " << valid.mask;
    }
    // The 64 masks are distinct, so the mapping is one-to-one onto pictures 0–63.
    ASSERT_EQ(validMasks.size(), 64u);

    for (int mask = 0; mask < 256; ++mask) {
        if (validMasks.contains(mask)) continue;
        // Picture 0 is shared by NONE and every invalid mask; only the name tells them apart.
        EXPECT_EQ(catalogue.roadPictureIndex[mask], 0) << "mask " << mask;
        EXPECT_EQ(catalogue.roadNames[mask], errorName) << "mask " << mask;
    }
}

TEST(TerrainCatalogue, Holds17NamedTypesWithBbggrrColours) {
    struct Row {
        const char* name;
        int red;
        int green;
        int blue;
        ColourValue stored;
    };
    // The stored value holds red in the low byte and blue in the high byte, so City's pure red is
    // 0x0000FF and Ocean's blue of 192 is 0xC00000.
    const Row rows[namedTerrainCount] = {
        {"Clear", 192, 255, 192, 0xC0FFC0},      {"City", 255, 0, 0, 0x0000FF},
        {"Airfield", 255, 192, 192, 0xC0C0FF},   {"Forest", 0, 255, 0, 0x00FF00},
        {"Bocage", 255, 224, 192, 0xC0E0FF},     {"Hill", 224, 224, 224, 0xE0E0E0},
        {"Mountain", 192, 192, 192, 0xC0C0C0},   {"Sand", 255, 255, 192, 0xC0FFFF},
        {"Swamp", 255, 192, 128, 0x80C0FF},      {"Ocean", 0, 0, 192, 0xC00000},
        {"River", 0, 255, 255, 0xFFFF00},        {"Fortification", 255, 192, 255, 0xFFC0FF},
        {"Port", 0, 192, 192, 0xC0C000},         {"Stream", 192, 255, 255, 0xFFFFC0},
        {"Escarpment", 255, 128, 255, 0xFF80FF}, {"Impassable River", 128, 128, 255, 0xFF8080},
        {"Rough", 192, 192, 0, 0x00C0C0},
    };
    const TerrainCatalogue catalogue = fillTerrainCatalogue();
    for (int terrain = 0; terrain < namedTerrainCount; ++terrain) {
        const Row& row = rows[terrain];
        EXPECT_EQ(catalogue.terrainNames[terrain], row.name) << terrain;
        EXPECT_EQ(catalogue.terrainColours[terrain], row.stored) << terrain;
        EXPECT_EQ(redOf(catalogue.terrainColours[terrain]), row.red) << terrain;
        EXPECT_EQ(greenOf(catalogue.terrainColours[terrain]), row.green) << terrain;
        EXPECT_EQ(blueOf(catalogue.terrainColours[terrain]), row.blue) << terrain;
        EXPECT_EQ(terrainNameOf(catalogue, terrain), row.name) << terrain;
        EXPECT_EQ(terrainColourOf(catalogue, terrain), row.stored) << terrain;
    }
    // Types from namedTerrainCount to 255 have an empty name and colour 0.
    for (int terrain = namedTerrainCount; terrain < 256; ++terrain) {
        EXPECT_EQ(catalogue.terrainNames[terrain], "") << terrain;
        EXPECT_EQ(catalogue.terrainColours[terrain], 0u) << terrain;
    }
}

TEST(CatalogueLookups, ShowValuesOutside0To255AsUnnamedTerrainAndRoadError) {
    const TerrainCatalogue terrains = fillTerrainCatalogue();
    const RoadCatalogue roads = fillRoadCatalogue();
    // 256 + 187 shows that values are not wrapped into range, which would land on the valid mask
    // 187.
    for (const int value : {-1, 256, 32767, -32768, -187, 256 + 187}) {
        EXPECT_EQ(terrainNameOf(terrains, value), "") << value;
        EXPECT_EQ(terrainColourOf(terrains, value), 0u) << value;
        EXPECT_EQ(roadPictureOf(roads, value), 0) << value;
        EXPECT_EQ(roadNameOf(roads, value), errorName) << value;
    }
}

} // namespace
} // namespace hq
