#include "editing/problem_commands.h"

#include "editing/hex_edits.h"
#include "editing/hex_selection.h"
#include "analysis/map_problems.h"
#include "editing/program_state.h"
#include "editing/zoom_commands.h"
#include "view/zoom.h"

#include <algorithm>
#include <cmath>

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

// The scroll value that shows picture pixels first..end (exclusive) of one
// direction: the current one while they are wholly in view, else the one that
// puts them in the middle. Only the map area's pixels count: column 0 and row 0
// of even columns reach outside it.
int scrollToShow(int first, int end, int scroll, int span, int percent, int maximum) {
    const double scale = zoomScale(percent);
    const double from = std::max(0, first) * scale;
    const double to = std::min(mapAreaSide, end) * scale;
    if (from >= scroll && to <= scroll + span) return scroll;
    const double centred = (from + to - span) / 2.0;
    return std::clamp(static_cast<int>(std::lround(centred)), 0, maximum);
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

StateChange goToProblemHex(ProgramState& state, HexPosition hex, ViewSpan view) {
    StateChange change = selectHexAlone(state, hex.column, hex.row);
    if (!isOverlayHex(hex) || state.view.strategicView) return change; // all of it is in view
    const int percent = state.zoom.percent;
    const ScrollMaxima maxima = scrollMaximaAt(percent);
    const ScrollTarget shown = shownScroll(state);
    const HexBox box = hexBox(hex.column, hex.row);
    const ScrollTarget wanted{
        scrollToShow(box.left, box.right, shown.horizontal, view.width, percent, maxima.horizontal),
        scrollToShow(box.top, box.bottom, shown.vertical, view.height, percent, maxima.vertical)};
    if (wanted.horizontal != shown.horizontal || wanted.vertical != shown.vertical)
        change.scroll = wanted;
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
        edit.afterEach.push_back(change.after);
    }
    edit.description = "Complete All Roads" + hexCountText(edit);
    return makeRoadEdit(state, std::move(edit));
}

} // namespace hq
