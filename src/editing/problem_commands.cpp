#include "editing/problem_commands.h"

#include "editing/hex_edits.h"
#include "editing/map_problems.h"
#include "editing/program_state.h"

namespace hq {

namespace {

// Makes the edit through the same way redo takes, so that doing and doing again
// cannot differ, and hands it on for the history.
StateChange makeRoadEdit(ProgramState& state, HexEdit edit) {
    if (edit.empty()) return {};
    StateChange change = redoHexEdit(state, edit);
    change.edit = std::move(edit);
    return change;
}

// An edit giving one hex a new road mask.
HexEdit oneHexEdit(const MapDocument& document, HexPosition hex, std::int16_t after,
                   std::string description) {
    const int index = gridIndexOf(hex);
    const std::int16_t before = document.grid[static_cast<std::size_t>(index)].roads;
    return {.field = HexField::Roads,
            .after = after,
            .hexes = {{static_cast<std::uint16_t>(index), before}},
            .description = std::move(description)};
}

std::string roadDescription(const char* verb, HexPosition hex, HexSide side) {
    return std::string(verb) + " Road " + roadSideName(side) + " of " + hexPositionText(hex);
}

} // namespace

StateChange refreshMapProblems(ProgramState& state) {
    StateChange change;
    std::vector<MapProblem> problems = findMapProblems(state.document);
    change.overlayElements = markRoadEnds(state.overlay, problems);
    change.problems = problems != state.problems;
    state.problems = std::move(problems);
    return change;
}

StateChange completeRoad(ProgramState& state, HexPosition hex, HexSide side) {
    if (!isOneSidedRoad(state.document, hex, side)) return {};
    const HexPosition partner = hexNeighbour(hex, side);
    const std::int16_t roads = state.document.hex(partner.column, partner.row).roads;
    return makeRoadEdit(state,
                        oneHexEdit(state.document, partner,
                                   static_cast<std::int16_t>(roads | roadBit(oppositeSide(side))),
                                   roadDescription("Complete", hex, side)));
}

StateChange removeRoad(ProgramState& state, HexPosition hex, HexSide side) {
    if (!isOneSidedRoad(state.document, hex, side)) return {};
    const std::int16_t roads = state.document.hex(hex.column, hex.row).roads;
    return makeRoadEdit(state, oneHexEdit(state.document, hex,
                                          static_cast<std::int16_t>(roads & ~roadBit(side)),
                                          roadDescription("Remove", hex, side)));
}

StateChange completeAllRoads(ProgramState& state) {
    HexEdit edit{.field = HexField::Roads};
    for (const MaskChange& change : completedRoadMasks(state.document)) {
        edit.hexes.push_back({static_cast<std::uint16_t>(change.gridIndex), change.before});
        edit.afters.push_back(change.after);
    }
    edit.description = "Complete All Roads" + hexCountText(edit);
    return makeRoadEdit(state, std::move(edit));
}

} // namespace hq
