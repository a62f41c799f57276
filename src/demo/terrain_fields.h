#pragma once
// The continuous fields a scenario map is made from, in picture pixels. The
// scenario reads them at hex centres to type the hexes, and the picture reads
// them at every pixel, so a hex typed Ocean is water at its centre and a land
// hex is land there: the coastline can wander freely between the centres.
#include <cstdint>

namespace hq::demo {

// What makes one map's fields differ from another's: the noise seeds and where
// the coasts run. The demo map's own values are the defaults.
struct TerrainFields {
    std::uint32_t coastSeed = 11;
    std::uint32_t reliefSeed = 23;
    std::uint32_t vegetationSeed = 37;
    std::uint32_t wetnessSeed = 41;
    std::uint32_t rockinessSeed = 43;
    int westCoast = 330;   // x of the west shore, before its wobble
    int southCoast = 1560; // y of the south shore at x = 0, before its wobble
};

// Height above the sea in pixels of distance, roughly: below 0 is sea. The sea
// lies along the west edge and the south-west of the picture.
int landLevel(const TerrainFields& fields, int x, int y);

// Land this close above the sea is beach.
inline constexpr int beachLevel = 5;

// 0..4095, rising towards the north-east: hills and mountains.
int relief(const TerrainFields& fields, int x, int y);
inline constexpr int hillRelief = 3230;
inline constexpr int mountainRelief = 3800;

// Centred on zero: forest where it is high.
int vegetation(const TerrainFields& fields, int x, int y);
inline constexpr int forestVegetation = 300;

// Centred on zero: rough ground where it is high on higher land.
int rockiness(const TerrainFields& fields, int x, int y);
inline constexpr int roughRockiness = 650;
inline constexpr int roughRelief = 2500;

// Centred on zero: swamp where it is high on low land.
int wetness(const TerrainFields& fields, int x, int y);
inline constexpr int swampWetness = 550;

} // namespace hq::demo
