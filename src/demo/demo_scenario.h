#pragma once
// The demo scenario: a map of our own with terrain and roads on every shown hex.
#include "demo/terrain_fields.h"
#include "document/map_document.h"
#include "view/hex_sets.h"

#include <cstdint>
#include <vector>

namespace hq::demo {

// Terrain values of the catalogue that the demo map uses.
namespace terrain {
inline constexpr std::int16_t clear = 0;
inline constexpr std::int16_t city = 1;
inline constexpr std::int16_t forest = 3;
inline constexpr std::int16_t hill = 5;
inline constexpr std::int16_t mountain = 6;
inline constexpr std::int16_t swamp = 8;
inline constexpr std::int16_t ocean = 9;
inline constexpr std::int16_t river = 10;
inline constexpr std::int16_t port = 12;
inline constexpr std::int16_t stream = 13;
inline constexpr std::int16_t rough = 16;
} // namespace terrain

// Every terrain value the demo map is made of.
inline constexpr std::int16_t demoTerrains[] = {terrain::clear,  terrain::city,     terrain::forest,
                                                terrain::hill,   terrain::mountain, terrain::swamp,
                                                terrain::ocean,  terrain::river,    terrain::port,
                                                terrain::stream, terrain::rough};

inline constexpr std::int16_t demoMapNumber = 1;

// What makes one scenario differ from another. The demo map's own values are
// the defaults.
struct ScenarioRecipe {
    TerrainFields fields;
    std::uint32_t riverSeed = 53;
    std::uint32_t deltaSeed = 61;
    std::uint32_t townSeed = 71;
    // Coastal cities with a port of their own, beside the one at the river mouth.
    int extraPorts = 0;
    std::int16_t mapNumber = demoMapNumber;
};

struct DemoScenario {
    MapDocument document; // the recipe's map number, a new map's tail, terrain and roads set
    // The river from its source in the hills to the first sea hex, one hex
    // after the other; the picture draws it through these centres.
    std::vector<HexPosition> riverCourse;
    ScenarioRecipe recipe; // what it was made from; the picture reads its fields
};

// The same scenario every time: no clock, no random device.
DemoScenario makeDemoScenario();

// The scenario of a recipe, the same every time for the same recipe.
DemoScenario makeScenario(const ScenarioRecipe& recipe);

// A recipe of its own for every seed: other coasts, hills, woods, marshes,
// river and towns, with four more ports on the coast. Seeds give different maps
// of the same kinds of land.
ScenarioRecipe variedRecipe(std::uint32_t seed, std::int16_t mapNumber);

} // namespace hq::demo
