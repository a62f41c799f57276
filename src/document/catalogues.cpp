/*
 * Builds the terrain and road lookup tables and guards every lookup into them.
 * fillTerrainCatalogue copies the fixed rows into the first entries of 256-entry tables and leaves
 * the rest empty and 0. fillRoadCatalogue computes, for each of the 256 road masks, a compact
 * picture index and a hyphenated side name. The lookup functions send values outside 0..255 to
 * fixed fallbacks instead of indexing.
 */
#include "document/catalogues.h"

namespace hq {

namespace {

struct TerrainRow {
    const char* name;
    ColourValue colour; // BBGGRR
};

// A row's position is its terrain value: row i fills entry i of both tables.
constexpr std::array<TerrainRow, namedTerrainCount> terrainRows{{
    {"Clear", 0xC0FFC0},
    {"City", 0x0000FF},
    {"Airfield", 0xC0C0FF},
    {"Forest", 0x00FF00},
    {"Bocage", 0xC0E0FF},
    {"Hill", 0xE0E0E0},
    {"Mountain", 0xC0C0C0},
    {"Sand", 0xC0FFFF},
    {"Swamp", 0x80C0FF},
    {"Ocean", 0xC00000},
    {"River", 0xFFFF00},
    {"Fortification", 0xFFC0FF},
    {"Port", 0xC0C000},
    {"Stream", 0xFFFFC0},
    {"Escarpment", 0xFF80FF},
    {"Impassable River", 0xFF8080},
    {"Rough", 0x00C0C0},
}};

bool inCatalogueRange(int value) {
    return value >= 0 && value <= 255;
}

} // namespace

TerrainCatalogue fillTerrainCatalogue() {
    TerrainCatalogue catalogue;
    for (std::size_t i = 0; i < terrainRows.size(); ++i) {
        catalogue.terrainNames[i] = terrainRows[i].name;
        catalogue.terrainColours[i] = terrainRows[i].colour;
    }
    return catalogue;
}

RoadCatalogue fillRoadCatalogue() {
    RoadCatalogue catalogue;
    for (int mask = 0; mask < 256; ++mask) {
        const auto index = static_cast<std::size_t>(mask);
        // A mask with E or W set counts as an error whatever else it holds. It gets picture 0, the
        // same index as a mask with no roads.
        if (mask & eastWestRoadBits) {
            catalogue.roadPictureIndex[index] = 0;
            catalogue.roadNames[index] = roadErrorName;
            continue;
        }
        // Each present side takes the next picture bit, in naming order.
        int picture = 0;
        std::string name;
        for (std::size_t bit = 0; bit < roadSides.size(); ++bit) {
            if (!(mask & roadSides[bit].maskBit)) continue;
            // Mask 17 (N and S) sets bits 0 and 3, giving picture 9 and the name "N-S". NW alone
            // gives 32, so pictures stay within 0..63.
            picture |= 1 << bit;
            if (!name.empty()) name += '-';
            name += roadSides[bit].name;
        }
        catalogue.roadPictureIndex[index] = static_cast<std::uint8_t>(picture);
        // Mask 0 gets picture 0 and the name "NONE".
        catalogue.roadNames[index] = name.empty() ? "NONE" : name;
    }
    return catalogue;
}

const std::string& terrainNameOf(const TerrainCatalogue& catalogue, int terrain) {
    // The empty string is static so the returned reference stays valid after the call.
    static const std::string unnamed;
    if (!inCatalogueRange(terrain)) return unnamed;
    return catalogue.terrainNames[static_cast<std::size_t>(terrain)];
}

ColourValue terrainColourOf(const TerrainCatalogue& catalogue, int terrain) {
    if (!inCatalogueRange(terrain)) return 0;
    return catalogue.terrainColours[static_cast<std::size_t>(terrain)];
}

int roadPictureOf(const RoadCatalogue& catalogue, int roads) {
    if (!inCatalogueRange(roads)) return 0;
    return catalogue.roadPictureIndex[static_cast<std::size_t>(roads)];
}

const std::string& roadNameOf(const RoadCatalogue& catalogue, int roads) {
    // A static copy of the error text, so the returned reference outlives the call.
    static const std::string errorName = roadErrorName;
    if (!inCatalogueRange(roads)) return errorName;
    return catalogue.roadNames[static_cast<std::size_t>(roads)];
}

} // namespace hq
