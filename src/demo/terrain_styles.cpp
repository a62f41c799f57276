#include "demo/terrain_styles.h"

#include "demo/demo_scenario.h"

namespace hq::demo {

namespace {

// Indices into the game's fixed palette. The families do not share an index,
// so a colour tells which terrain drew it.
const TerrainStyle clearStyle{
    {49, 50, 51, 52, 53, 54}, // pale to deep yellow-green grass
    {103, 104},               // beach sand
    {},
    {101, 66}, // light tan verge, dark brown track
};
const TerrainStyle cityStyle{
    {228, 227, 226, 225},                 // pale grey paving
    {86, 85, 84, 83, 82, 81, 80, 79, 78}, // tan to brick-red roofs
    {75, 74, 73},                         // dark red-brown roof edges
    {229, 73},                            // main street
};
const TerrainStyle forestStyle{
    {56, 57, 58, 59},            // shaded forest floor
    {60, 61, 216, 62, 215, 208}, // tree crowns, sunlit to shadowed
    {209, 210},                  // crown edges and tree shadows
    {100, 65},
};
const TerrainStyle hillStyle{
    {43, 42, 41, 40, 39, 38, 37, 36, 35, 34}, // khaki slopes, lit to shadowed
    {},
    {},
    {99, 67},
};
const TerrainStyle mountainStyle{
    {3, 4, 5, 6, 7, 8, 9, 10, 11, 12}, // rock, lit to shadowed
    {1, 2},                            // snow
    {},
    {98, 68},
};
const TerrainStyle swampStyle{
    {185, 186, 187, 188}, // sage-green marsh
    {205, 206, 207},      // dark pools
    {22, 23, 24},         // reeds
    {102, 28},
};
const TerrainStyle oceanStyle{
    {198, 199, 200, 201, 180, 179, 204}, // shallow to deep water
    {193},                               // surf
    {},
    {},
};
const TerrainStyle riverStyle{
    {197, 196, 182}, // water
    {95, 94},        // bridge deck
    {181, 29},       // banks, bridge rails
    {97, 29},
};
const TerrainStyle portStyle{
    {235, 236, 237, 238}, // quay stone
    {147, 148, 149},      // warehouse roofs
    {138, 134},           // hulls and dark edges
    {234, 138},
};
const TerrainStyle streamStyle{
    {195, 194}, // water
    {151, 146}, // plank bridge
    {184, 91},  // banks, bridge rails
    {19, 145},
};
const TerrainStyle roughStyle{
    {152, 153, 154, 155}, // dry beige ground
    {92, 93},             // scrub
    {13, 64},             // stones
    {20, 144},
};

} // namespace

const TerrainStyle& terrainStyle(int type) {
    switch (type) {
    case terrain::city:
        return cityStyle;
    case terrain::forest:
        return forestStyle;
    case terrain::hill:
        return hillStyle;
    case terrain::mountain:
        return mountainStyle;
    case terrain::swamp:
        return swampStyle;
    case terrain::ocean:
        return oceanStyle;
    case terrain::river:
        return riverStyle;
    case terrain::port:
        return portStyle;
    case terrain::stream:
        return streamStyle;
    case terrain::rough:
        return roughStyle;
    default:
        return clearStyle;
    }
}

} // namespace hq::demo
