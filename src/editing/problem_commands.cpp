/*
 * Keeps the map's problem list and turns the problems window's buttons into recorded edits.
 * refreshMapProblems gathers the checker's problems and, when the comparison is on, the terrains a
 * sure guess contradicts, and stores them in state.problems. problemRepair judges each line
 * against the current document. fixProblem, removeProblem and fixAllProblems act only where it
 * allows, building HexEdits of road masks or terrain. Every edit passes through makeEdit or
 * makeEditStep, so the history holds each one as an undoable step.
 */
#include "editing/problem_commands.h"

#include "analysis/guessed_map.h"
#include "editing/edit_commands.h"
#include "editing/edit_history.h"
#include "editing/hex_selection.h"
#include "editing/program_state.h"
#include "editing/zoom_commands.h"
#include "view/zoom.h"

#include <algorithm>
#include <cmath>

namespace hq {

namespace {

// How sure a guess must be before the map's terrain is questioned by it.
constexpr float sureGuess = 0.9f;

} // namespace

} // namespace hq

namespace hq {

namespace {

// Makes the edit through the same way redo takes, so that doing and doing again
// cannot differ, and records it.
StateChange makeEdit(ProgramState& state, HexEdit edit) {
    // An empty edit returns no change and records nothing, so a Fix with nothing to do leaves no
    // empty step in the history.
    if (edit.empty()) return {};
    StateChange change = redoHexEdit(state, edit);
    recordEdit(state, std::move(edit), change);
    return change;
}

// An edit giving one hex a new road mask.
HexEdit oneHexEdit(const MapDocument& document, HexPosition hex, std::int16_t after,
                   std::string description) {
    const int index = gridIndexOf(hex);
    // The old mask is read from the document so that undo restores it exactly; the edit's single
    // `after` applies to its one hex.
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
    // Example with a scale of 2: pixels 100..150 become 200..300. With scroll 0 and span 250 they
    // are not wholly shown, so the centred value is (200 + 300 - 250) / 2 = 125, clamped to
    // 0..maximum.
    const double scale = zoomScale(percent);
    // first and end are first cut to 0..mapAreaSide, so a box reaching past the map area counts
    // only its inside part.
    const double from = std::max(0, first) * scale;
    const double to = std::min(mapAreaSide, end) * scale;
    if (from >= scroll && to <= scroll + span) return scroll;
    const double centred = (from + to - span) / 2.0;
    return std::clamp(static_cast<int>(std::lround(centred)), 0, maximum);
}

} // namespace

StateChange refreshMapProblems(ProgramState& state) {
    StateChange change;
    // Built afresh on each check; nothing of the old list is carried over.
    std::vector<MapProblem> problems = findMapProblems(state.document);
    // With the comparison on, a sure guess the map contradicts is one too.
    if (state.guessing.comparedInProblems && state.guessing.guess)
        for (const TerrainDisagreement& disagreement :
             terrainDisagreements(state.document, *state.guessing.guess, sureGuess))
            problems.push_back(terrainDisagreementProblem(disagreement));
    change.overlayElements = markRoadEnds(state.overlay, problems);
    // Compared before the move, so the window is told to redraw only when the list really differs.
    change.problems = problems != state.problems;
    state.problems = std::move(problems);
    return change;
}

// Folds the refresh into a change the caller has already built.
void checkMapAgain(ProgramState& state, StateChange& change) {
    change += refreshMapProblems(state);
}

StateChange goToProblemHex(ProgramState& state, HexPosition hex, ViewSpan view) {
    // The selection is made first, so its change is reported even when no scrolling follows.
    StateChange change = selectHexAlone(state, hex.column, hex.row);
    if (!isOverlayHex(hex) || state.view.strategicView) return change; // all of it is in view
    const int percent = state.zoom.percent;
    // Nor further than the map reaches: past it the view would show nothing.
    const int side = zoomedLength(mapAreaSide, percent);
    ScrollMaxima maxima = scrollMaximaAt(percent);
    // Example: a zoomed side of 1000 with a view 1200 wide gives max(0, -200) = 0, so the view
    // cannot scroll sideways at all.
    maxima.horizontal = std::min(maxima.horizontal, std::max(0, side - view.width));
    maxima.vertical = std::min(maxima.vertical, std::max(0, side - view.height));
    const ScrollTarget shown = shownScroll(state);
    const HexBox box = hexBox(hex.column, hex.row);
    const ScrollTarget wanted{
        scrollToShow(box.left, box.right, shown.horizontal, view.width, percent, maxima.horizontal),
        scrollToShow(box.top, box.bottom, shown.vertical, view.height, percent, maxima.vertical)};
    // scroll is set only when it moves, so a hex already in view produces no scroll request.
    if (wanted.horizontal != shown.horizontal || wanted.vertical != shown.vertical)
        change.scroll = wanted;
    return change;
}

StateChange completeRoad(ProgramState& state, HexPosition hex, HexSide side) {
    // Checked against the current document, so a stale line of the problems window does nothing.
    if (!isOneSidedRoad(state.document, hex, side)) return {};
    const HexPosition partner = hexNeighbour(hex, side);
    const std::int16_t roads = state.document.hex(partner.column, partner.row).roads;
    // The partner's mask is ORed with the bit facing the hex, so its other roads stay as they are.
    return makeEdit(state,
                    oneHexEdit(state.document, partner,
                               static_cast<std::int16_t>(roads | roadBit(oppositeSide(side))),
                               roadDescription("Complete", hex, side)));
}

StateChange removeRoad(ProgramState& state, HexPosition hex, HexSide side) {
    if (!isOneSidedRoad(state.document, hex, side)) return {};
    const std::int16_t roads = state.document.hex(hex.column, hex.row).roads;
    // Only the one side's bit is cleared; the hex keeps its other roads.
    return makeEdit(state, oneHexEdit(state.document, hex,
                                      static_cast<std::int16_t>(roads & ~roadBit(side)),
                                      roadDescription("Remove", hex, side)));
}

StateChange completeAllRoads(ProgramState& state) {
    HexEdit edit{.field = HexField::Roads};
    for (const MaskChange& change : completedRoadMasks(state.document)) {
        // afterEach is kept parallel to hexes, entry by entry; with nothing to complete the edit
        // stays empty and makeEdit records nothing.
        edit.hexes.push_back({static_cast<std::uint16_t>(change.gridIndex), change.before});
        edit.afterEach.push_back(change.after);
    }
    edit.description = "Complete All Roads" + hexCountText(edit);
    return makeEdit(state, std::move(edit));
}

} // namespace hq

namespace hq {

namespace {

std::int16_t roadsOf(const ProgramState& state, HexPosition hex) {
    return state.document.hex(hex.column, hex.row).roads;
}

bool isNamedTerrain(int terrain) {
    // Named terrains are the range 0 up to, but not including, namedTerrainCount.
    return terrain >= 0 && terrain < namedTerrainCount;
}

// Whether the problem is still there in the map as it is now.
bool isStillThere(const ProgramState& state, const MapProblem& problem) {
    // Each kind is checked again against the map as it is now, so a line mended some other way is
    // seen as gone.
    const HexRecord& hex = state.document.hex(problem.hex.column, problem.hex.row);
    switch (problem.kind) {
    case MapProblemKind::OneSidedRoad:
        return isOneSidedRoad(state.document, problem.hex, problem.side);
    case MapProblemKind::EastWestRoadBits:
        return (hex.roads & eastWestRoadBits) != 0;
    case MapProblemKind::RoadMaskOutOfRange:
        return hex.roads < 0 || hex.roads > 255;
    case MapProblemKind::UnknownTerrain:
        // The same unknown value must still be there; a hex changed to a different unknown terrain
        // no longer counts as this problem.
        return hex.terrain == problem.value && !isNamedTerrain(hex.terrain);
    case MapProblemKind::TerrainUnlikePicture:
        // problem.value holds the terrain the picture suggests; the problem lasts while the hex
        // differs from it.
        return hex.terrain != problem.value;
    }
    return false;
}

// The mask a Fix leaves: E and W cleared, and a mask out of range read as the
// road window reads it.
std::int16_t mendedMask(std::int16_t roads) {
    // A mask in 0..255 is used as it is; one outside that range is first read through the road
    // window's checks, and E and W are cleared either way.
    const int read = roads < 0 || roads > 255 ? roadMaskFromChecks(fillRoadChecks(roads)) : roads;
    return static_cast<std::int16_t>(read & ~eastWestRoadBits);
}

// Every road of a hex away, with the halves of its neighbours leading into it.
HexEdit removeHexRoads(const ProgramState& state, HexPosition hex) {
    HexEdit edit{.field = HexField::Roads};
    // Only hexes whose mask actually changes are listed, each with its old mask and, in afterEach,
    // its new one.
    auto change = [&](HexPosition at, std::int16_t after) {
        const std::int16_t before = roadsOf(state, at);
        if (before == after) return;
        edit.hexes.push_back({static_cast<std::uint16_t>(gridIndexOf(at)), before});
        edit.afterEach.push_back(after);
    };
    change(hex, 0);
    for (const HexSide side : hexSides) {
        const HexPosition across = hexNeighbour(hex, side);
        // Neighbours outside the overlay are skipped; each neighbour inside loses only the bit
        // that faces the hex.
        if (!isOverlayHex(across)) continue;
        change(across,
               static_cast<std::int16_t>(roadsOf(state, across) & ~roadBit(oppositeSide(side))));
    }
    edit.description = "Remove Roads of " + hexPositionText(hex);
    return edit;
}

HexEdit terrainEdit(const ProgramState& state, const std::vector<HexPosition>& hexes, int terrain) {
    // A single `after` gives every listed hex the same terrain; an empty list gives an empty edit.
    HexEdit edit{.field = HexField::Terrain, .after = static_cast<std::int16_t>(terrain)};
    for (const HexPosition hex : hexes)
        edit.hexes.push_back({static_cast<std::uint16_t>(gridIndexOf(hex)),
                              state.document.hex(hex.column, hex.row).terrain});
    return edit;
}

} // namespace

ProblemRepair problemRepair(const ProgramState& state, const MapProblem& problem) {
    ProblemRepair repair;
    // A problem that is gone gets the default repair: no Fix and no Remove.
    if (!isStillThere(state, problem)) return repair;
    const std::string removeAll = "Take every road of the hex away, and the halves of its "
                                  "neighbours' roads that lead into it.";
    switch (problem.kind) {
    case MapProblemKind::OneSidedRoad:
        repair = {true, true, "Fix", "Complete the road: the hex across gets the road back.",
                  "Take the road that has no partner away."};
        break;
    case MapProblemKind::EastWestRoadBits:
        repair = {true, true, "Fix", "Clear the road bits E and W: they are corners, not sides.",
                  removeAll};
        break;
    case MapProblemKind::RoadMaskOutOfRange:
        repair = {true, true, "Fix",
                  "Keep the directions the road window shows for this value, without E and W.",
                  removeAll};
        break;
    case MapProblemKind::UnknownTerrain: {
        const int chosen = state.tools.chosenTerrain;
        // Fix is offered only while a named terrain is chosen; an unknown terrain is never offered
        // a Remove.
        repair.canFix = isNamedTerrain(chosen);
        repair.fixCaption =
            repair.canFix ? "Fix: " + terrainNameOf(state.terrain, chosen) : std::string("Fix");
        repair.fixTip = repair.canFix
                            ? "Give the hex the terrain chosen in the terrain list."
                            : "Choose a terrain in the terrain list first: Fix gives it the hex.";
        break;
    }
    case MapProblemKind::TerrainUnlikePicture:
        // The picture's terrain is always available, so Fix is always offered here; Remove is not.
        repair.canFix = true;
        repair.fixCaption = "Fix: " + terrainNameOf(state.terrain, problem.value);
        repair.fixTip = "Give the hex the terrain the picture shows.";
        break;
    }
    return repair;
}

StateChange fixProblem(ProgramState& state, const MapProblem& problem) {
    // problemRepair is asked again, so a stale or unfixable line changes nothing, not even the
    // set-by-hand mark below.
    if (!problemRepair(state, problem).canFix) return {};
    const HexPosition hex = problem.hex;
    markSetByHand(state, gridIndexOf(hex));
    switch (problem.kind) {
    case MapProblemKind::OneSidedRoad:
        return completeRoad(state, hex, problem.side);
    case MapProblemKind::EastWestRoadBits:
    case MapProblemKind::RoadMaskOutOfRange:
        return makeEdit(state, oneHexEdit(state.document, hex, mendedMask(roadsOf(state, hex)),
                                          "Fix Roads of " + hexPositionText(hex)));
    case MapProblemKind::UnknownTerrain:
    case MapProblemKind::TerrainUnlikePicture: {
        // The terrain comes from the terrain list for an unknown terrain, and from the problem
        // itself for a picture's guess.
        const int terrain = problem.kind == MapProblemKind::UnknownTerrain
                                ? state.tools.chosenTerrain
                                : problem.value;
        HexEdit edit = terrainEdit(state, {hex}, terrain);
        edit.description =
            "Set Terrain " + terrainNameOf(state.terrain, terrain) + " of " + hexPositionText(hex);
        return makeEdit(state, std::move(edit));
    }
    }
    return {};
}

StateChange removeProblem(ProgramState& state, const MapProblem& problem) {
    // Only the kinds that problemRepair gives a Remove reach the edits below.
    if (!problemRepair(state, problem).canRemove) return {};
    if (problem.kind == MapProblemKind::OneSidedRoad)
        return removeRoad(state, problem.hex, problem.side);
    return makeEdit(state, removeHexRoads(state, problem.hex));
}

namespace {

// The guess's word on a hex is a question to the user, not a fault to mend in bulk.
bool isFault(const MapProblem& problem) {
    return problem.kind != MapProblemKind::TerrainUnlikePicture;
}

} // namespace

bool canFixAll(const ProgramState& state) {
    // Lines where the picture questions a terrain never make Fix All available.
    return std::ranges::any_of(state.problems, [&](const MapProblem& problem) {
        return isFault(problem) && problemRepair(state, problem).canFix;
    });
}

StateChange fixAllProblems(ProgramState& state) {
    // With an empty list this is also true, and the one-edit completeAllRoads path is taken.
    const bool roadsAlone = std::ranges::all_of(state.problems, [](const MapProblem& problem) {
        return isRoadRepair(problem) || !isFault(problem);
    });
    if (roadsAlone) return completeAllRoads(state);
    // Every mask mended first, then the roads left one-sided completed.
    MapDocument mended = state.document;
    for (int index = 0; index < overlayCount; ++index) {
        HexRecord& hex = mended.grid[static_cast<std::size_t>(
            gridIndexOf({overlayColumn(index), overlayRow(index)}))];
        hex.roads = mendedMask(hex.roads);
    }
    // Roads left one-sided after mending are completed on the same copy.
    for (const MaskChange& change : completedRoadMasks(mended))
        mended.grid[static_cast<std::size_t>(change.gridIndex)].roads = change.after;
    HexEdit roads{.field = HexField::Roads};
    std::vector<HexPosition> unknownTerrain;
    const bool terrainChosen = isNamedTerrain(state.tools.chosenTerrain);
    for (int index = 0; index < overlayCount; ++index) {
        const HexPosition hex{overlayColumn(index), overlayRow(index)};
        const std::size_t grid = static_cast<std::size_t>(gridIndexOf(hex));
        const std::int16_t before = state.document.grid[grid].roads;
        // The copy is compared with the document hex by hex, so the edit lists only masks that
        // really change.
        if (mended.grid[grid].roads != before) {
            roads.hexes.push_back({static_cast<std::uint16_t>(grid), before});
            roads.afterEach.push_back(mended.grid[grid].roads);
        }
        // Unknown terrains are collected only while a named terrain is chosen; otherwise the
        // terrain edit stays empty.
        if (terrainChosen && !isNamedTerrain(state.document.grid[grid].terrain))
            unknownTerrain.push_back(hex);
    }
    // Both edits go into one step, so a single undo takes back the roads and the terrains
    // together.
    EditStep step{{std::move(roads), terrainEdit(state, unknownTerrain, state.tools.chosenTerrain)},
                  {}};
    std::size_t hexes = 0;
    for (const HexEdit& edit : step.edits)
        hexes += edit.hexes.size();
    // Example: 3 mended masks and 1 terrain give "Fix All Problems (4 hexes)"; a single hex gives
    // "(1 hex)". A hex in both edits counts twice.
    step.name = "Fix All Problems (" + std::to_string(hexes) + (hexes == 1 ? " hex)" : " hexes)");
    return makeEditStep(state, std::move(step));
}

} // namespace hq
