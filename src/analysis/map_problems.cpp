/*
 * Checks a map document's overlay hexes for problems, turns each problem into a line of text, and
 * works out road mask changes and road-end marks from one-sided roads. findMapProblems walks every
 * overlay hex, column by column, through addHexProblems. completedRoadMasks and markRoadEnds both
 * rest on isOneSidedRoad: the first calls it directly, the second reads the OneSidedRoad problems
 * it produced.
 */
#include "analysis/map_problems.h"

#include "document/catalogues.h"

#include <array>

namespace hq {

namespace {

bool hasRoad(const HexRecord& hex, HexSide side) {
    return (hex.roads & roadBit(side)) != 0;
}

bool isMaskInRange(int roads) {
    return roads >= 0 && roads <= 255;
}

bool isNamedTerrain(int terrain) {
    return terrain >= 0 && terrain < namedTerrainCount;
}

// A hex can yield one OneSidedRoad problem per side. The other kinds carry side N, which their
// text does not read, and keep the offending mask or terrain code in `value`.
void addHexProblems(const MapDocument& document, HexPosition position,
                    std::vector<MapProblem>& problems) {
    const HexRecord& hex = document.hex(position.column, position.row);
    for (HexSide side : hexSides)
        if (isOneSidedRoad(document, position, side))
            problems.push_back({MapProblemKind::OneSidedRoad, position, side, hex.roads});
    if ((hex.roads & eastWestRoadBits) != 0)
        problems.push_back({MapProblemKind::EastWestRoadBits, position, HexSide::N, hex.roads});
    if (!isMaskInRange(hex.roads))
        problems.push_back({MapProblemKind::RoadMaskOutOfRange, position, HexSide::N, hex.roads});
    if (!isNamedTerrain(hex.terrain))
        problems.push_back({MapProblemKind::UnknownTerrain, position, HexSide::N, hex.terrain});
}

} // namespace

// A road is one-sided only when both hexes are overlay hexes and the hex across lacks the bit for
// the opposite side. For example, a hex with a road bit for N is flagged when its northern
// neighbour has no S bit.
bool isOneSidedRoad(const MapDocument& document, HexPosition hex, HexSide side) {
    if (!isOverlayHex(hex) || !hasRoad(document.hex(hex.column, hex.row), side)) return false;
    const HexPosition partner = hexNeighbour(hex, side);
    // A road towards a side with no hex behind it leads off the map.
    if (!isOverlayHex(partner)) return false;
    return !hasRoad(document.hex(partner.column, partner.row), oppositeSide(side));
}

std::vector<MapProblem> findMapProblems(const MapDocument& document) {
    std::vector<MapProblem> problems;
    for (int column = 0; column < overlayColumns; ++column)
        for (int row = 0; row < overlayRows; ++row)
            addHexProblems(document, {column, row}, problems);
    return problems;
}

std::string hexPositionText(HexPosition hex) {
    return std::to_string(hex.column) + "," + std::to_string(hex.row);
}

std::string mapProblemLine(const MapProblem& problem) {
    return hexPositionText(problem.hex) + ": " + mapProblemText(problem);
}

std::string mapProblemText(const MapProblem& problem) {
    switch (problem.kind) {
    case MapProblemKind::OneSidedRoad:
        return std::string("road ") + roadSideName(problem.side) + " has no partner in " +
               hexPositionText(problem.partner());
    case MapProblemKind::EastWestRoadBits:
        return "invalid road bits (E or W)";
    case MapProblemKind::RoadMaskOutOfRange:
        return "invalid road mask " + std::to_string(problem.value);
    case MapProblemKind::UnknownTerrain:
        return "unknown terrain " + std::to_string(problem.value);
    // The catalogue is built once, the first time this case is reached, and reused for every later
    // problem.
    case MapProblemKind::TerrainUnlikePicture: {
        static const TerrainCatalogue catalogue = fillTerrainCatalogue();
        return "terrain looks like " + terrainNameOf(catalogue, problem.value) +
               " in the picture (" + std::to_string(problem.percent) + " %)";
    }
    }
    // Reached only for a kind outside the listed cases; it gives empty text.
    return {};
}

std::vector<MaskChange> completedRoadMasks(const MapDocument& document) {
    // The bits each hex is missing; a hex may be pointed at from several sides.
    std::array<std::int16_t, gridColumns * gridRows> missing{};
    for (int column = 0; column < overlayColumns; ++column) {
        for (int row = 0; row < overlayRows; ++row) {
            for (HexSide side : hexSides) {
                if (!isOneSidedRoad(document, {column, row}, side)) continue;
                const HexPosition partner = hexNeighbour({column, row}, side);
                missing[static_cast<std::size_t>(gridIndexOf(partner))] |=
                    roadBit(oppositeSide(side));
            }
        }
    }
    std::vector<MaskChange> changes;
    for (std::size_t index = 0; index < missing.size(); ++index) {
        if (missing[index] == 0) continue;
        // The new mask ORs the missing bits onto the current one, so no existing road bit is
        // dropped. There is one change per hex that misses bits, in grid order.
        const std::int16_t before = document.grid[index].roads;
        changes.push_back(
            {static_cast<int>(index), before, static_cast<std::int16_t>(before | missing[index])});
    }
    return changes;
}

std::vector<int> markRoadEnds(Overlay& overlay, const std::vector<MapProblem>& problems) {
    // Marks are rebuilt from the problem list alone. Each byte holds the sideFlag bits of that
    // hex's one-sided roads.
    std::array<std::uint8_t, overlayCount> marks{};
    for (const MapProblem& problem : problems)
        if (problem.kind == MapProblemKind::OneSidedRoad)
            marks[static_cast<std::size_t>(overlayIndex(problem.hex.column, problem.hex.row))] |=
                sideFlag(problem.side);
    std::vector<int> changed;
    for (int index = 0; index < overlayCount; ++index) {
        const auto i = static_cast<std::size_t>(index);
        // XOR leaves the sides whose mark was added or removed. The hex and, for each such side,
        // the overlay hex across are listed, so one index may appear more than once.
        const unsigned different = marks[i] ^ overlay.roadEndSides[i];
        if (different == 0) continue;
        changed.push_back(index);
        for (HexSide side : hexSides) {
            if ((different & sideFlag(side)) == 0) continue;
            const HexPosition across =
                hexNeighbour({overlayColumn(index), overlayRow(index)}, side);
            if (isOverlayHex(across)) changed.push_back(overlayIndex(across.column, across.row));
        }
    }
    // The old marks are replaced only after the loop, which needs them for the comparison.
    overlay.roadEndSides = marks;
    return changed;
}

} // namespace hq
