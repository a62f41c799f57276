#pragma once
#include <array>
#include <cstdint>
#include <string>

namespace hq {

inline constexpr int namedTerrainCount = 17;

// Colour values are 24-bit BBGGRR numbers: red in the low byte.
using ColourValue = std::uint32_t;

struct TerrainCatalogue {
    std::array<std::string, 256> terrainNames;     // 0..16 named, others empty
    std::array<ColourValue, 256> terrainColours{}; // 0..16 set, others 0 (black)
};

struct RoadCatalogue {
    std::array<std::uint8_t, 256> roadPictureIndex{}; // mask -> road picture 0..63
    std::array<std::string, 256> roadNames;           // mask -> "N-NE", "NONE", error text
};

// The six hex sides in naming order, with their road mask bits. E (4) and W (64)
// are corners of a flat-topped hex, not sides, and make a mask invalid.
struct RoadSide {
    int maskBit;
    const char* name;
};
inline constexpr std::array<RoadSide, 6> roadSides{
    {{1, "N"}, {2, "NE"}, {8, "SE"}, {16, "S"}, {32, "SW"}, {128, "NW"}}};
inline constexpr int eastWestRoadBits = 4 | 64;

inline constexpr const char* roadErrorName = "Error - Roads West or East has been used";

TerrainCatalogue fillTerrainCatalogue();
RoadCatalogue fillRoadCatalogue();

// Lookups that accept any stored value: values outside 0..255 (possible in a
// file's signed 16-bit fields) show as an unnamed black terrain and as the road
// error entry, instead of indexing past the tables.
const std::string& terrainNameOf(const TerrainCatalogue& catalogue, int terrain);
ColourValue terrainColourOf(const TerrainCatalogue& catalogue, int terrain);
int roadPictureOf(const RoadCatalogue& catalogue, int roads);
const std::string& roadNameOf(const RoadCatalogue& catalogue, int roads);

// Red, green and blue of a BBGGRR colour value.
constexpr int redOf(ColourValue colour) {
    return static_cast<int>(colour & 0xff);
}
constexpr int greenOf(ColourValue colour) {
    return static_cast<int>((colour >> 8) & 0xff);
}
constexpr int blueOf(ColourValue colour) {
    return static_cast<int>((colour >> 16) & 0xff);
}

} // namespace hq
