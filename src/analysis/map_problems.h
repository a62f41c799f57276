#pragma once
// The map problem check: what in a map the game or the editor cannot show as
// meant. A road is two bits, one in each hex of a side, and the road window sets
// one hex at a time, so a road that ends in the middle of a side is easy to make
// and invisible until the game runs.
#include "document/map_document.h"
#include "view/lattice.h"
#include "view/overlay.h"

#include <cstdint>
#include <string>
#include <vector>

namespace hq {

enum class MapProblemKind : std::uint8_t {
    OneSidedRoad,       // a road bit whose neighbour lacks the bit back
    EastWestRoadBits,   // bit 4 or 64 set: corners, not sides
    RoadMaskOutOfRange, // a mask outside 0..255, shown as the catalogue's error entry
    UnknownTerrain,     // a terrain value the catalogue does not name
    // The picture looks like another terrain, by a sure guess: value is the
    // terrain it looks like, percent how sure the guess is.
    TerrainUnlikePicture,
};

struct MapProblem {
    MapProblemKind kind = MapProblemKind::OneSidedRoad;
    HexPosition hex;
    HexSide side = HexSide::N; // OneSidedRoad: the side the road leaves by
    int value = 0;             // the terrain or the mask the problem is about
    int percent = 0;           // TerrainUnlikePicture: how sure the guess is

    // The hex across `side`, which lacks the road back (OneSidedRoad).
    HexPosition partner() const { return hexNeighbour(hex, side); }
    friend bool operator==(const MapProblem&, const MapProblem&) = default;
};

// The problems of the overlay hexes (columns 0..43, rows 0..38), hex by hex in
// column then row order; a hex's one-sided roads first (N, NE, SE, S, SW, NW),
// then its invalid road bits, then an out-of-range mask, then an unknown
// terrain. A road towards a side with no overlay hex behind it leads off the
// map and is no problem. Column 44 and row 39 are not checked.
std::vector<MapProblem> findMapProblems(const MapDocument& document);

// What the user reads: "road NE has no partner in 13,6", "invalid road bits (E
// or W)", "invalid road mask 300", "unknown terrain 23", "terrain looks like
// Forest in the picture (93 %)".
std::string mapProblemText(const MapProblem& problem);

// A problem with its hex, as lists of problems show it: "12,7: road NE has no
// partner in 13,6".
std::string mapProblemLine(const MapProblem& problem);

// "12,7": a hex as the problem lines name it, column first.
std::string hexPositionText(HexPosition hex);

// Whether the problem can be mended by completing or removing its road.
constexpr bool isRoadRepair(const MapProblem& problem) {
    return problem.kind == MapProblemKind::OneSidedRoad;
}

// Whether a one-sided road is still there in the document (the hex has the bit,
// the partner lacks it), so that a fix chosen from an older list does nothing
// once the road was mended another way.
bool isOneSidedRoad(const MapDocument& document, HexPosition hex, HexSide side);

// The road masks of the overlay hexes that change when every one-sided road is
// completed, each hex given the bits its neighbours point at it with. In grid
// order; nothing else of the document changes.
struct MaskChange {
    int gridIndex = 0; // row * 45 + column
    std::int16_t before = 0;
    std::int16_t after = 0;
    friend bool operator==(const MaskChange&, const MaskChange&) = default;
};
std::vector<MaskChange> completedRoadMasks(const MapDocument& document);

// Marks the one-sided road ends of the problems on the overlay (roadEndSides)
// and returns the overlay elements whose marks changed, with the hexes across
// those sides, where a mark at the middle of a side reaches in.
std::vector<int> markRoadEnds(Overlay& overlay, const std::vector<MapProblem>& problems);

} // namespace hq
