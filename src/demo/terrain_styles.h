#pragma once
// The palette indices the demo picture draws each terrain with. Every pixel of
// a hex's own drawing (ground, trees, roofs, water, its part of a road) comes
// from its terrain's style, so the pixel at a hex centre always shows a colour
// of that terrain's family.
#include <bitset>
#include <cstdint>
#include <vector>

namespace hq::demo {

using PaletteIndices = std::vector<std::uint8_t>;

struct TerrainStyle {
    PaletteIndices ground;  // the body, light to dark
    PaletteIndices detail;  // trees, roofs, rocks, beach, pools, bridge deck: light to dark
    PaletteIndices outline; // dark edges of the details
    PaletteIndices road;    // the road's light verge, then its dark track; none where no road goes
};

// The style of a terrain value; terrains the demo map does not use get the
// style of clear land.
const TerrainStyle& terrainStyle(int terrain);

} // namespace hq::demo
