/*
 * Mouse tools that change the terrain or roads of map hexes. A press starts a ToolStroke in
 * state.tools, drags extend it along the hexes between the last and current position, and a
 * release, the next press or a tool change ends it. All of a stroke's changes are then recorded as
 * one named edit. Every hex change goes through changeHex, which keeps each hex's value from
 * before the stroke, sets the edit lock at the first real change and repaints. Fill works as a
 * stroke of its own within a single press. Pick only reads a hex.
 */
#include "editing/drawing_tools.h"

#include "common/number_text.h"
#include "editing/edit_commands.h"
#include "editing/edit_history.h"
#include "editing/edit_lock.h"
#include "editing/problem_commands.h"
#include "editing/program_state.h"
#include "editing/terrain_guessing.h"
#include "view/hex_sets.h"

#include <algorithm>
#include <iterator>

namespace hq {

namespace {

std::int16_t& fieldOf(ProgramState& state, HexPosition hex, HexField field) {
    HexRecord& record = state.document.grid[std::size_t(gridIndexOf(hex))];
    return field == HexField::Terrain ? record.terrain : record.roads;
}

void startStroke(ProgramState& state, HexField field, int after, HexPosition hex) {
    ToolStroke& stroke = state.tools.stroke;
    // Resetting drops any unfinished edit, so callers end the previous stroke first; toolPress
    // does this through toolRelease.
    stroke = ToolStroke{};
    stroke.active = true;
    stroke.last = hex;
    stroke.edit.field = field;
    stroke.edit.after = std::int16_t(after);
    // For each grid index, its position in edit.hexes, or -1 while the hex is unchanged in this
    // stroke.
    stroke.place.assign(gridColumns * gridRows, -1);
}

// Gives a hex a new value within the stroke, recording the value it had before
// its first change. The first change of all sets the edit lock as a press does.
void changeHex(ProgramState& state, HexPosition hex, std::int16_t value, StateChange& change) {
    // Hexes outside the shown 44 × 39 area are skipped.
    if (!isOverlayHex(hex)) return;
    ToolStroke& stroke = state.tools.stroke;
    const int grid = gridIndexOf(hex);
    markSetByHand(state, grid); // also where it had the value already
    std::int16_t& stored = fieldOf(state, hex, stroke.edit.field);
    // Unchanged values are not recorded, so a stroke that changes nothing leaves an empty edit and
    // no history entry.
    if (stored == value) return;
    if (stroke.edit.empty()) lockForEditing(state);
    int& place = stroke.place[std::size_t(grid)];
    // Only the first change of a hex records its old value, so undo returns it to its state before
    // the stroke. Road changes differ from hex to hex, so afterEach keeps each hex's latest value;
    // terrain uses the single edit.after.
    if (place < 0) {
        place = int(stroke.edit.hexes.size());
        stroke.edit.hexes.push_back({std::uint16_t(grid), stored});
        if (stroke.edit.field == HexField::Roads) stroke.edit.afterEach.push_back(value);
    } else if (stroke.edit.field == HexField::Roads) {
        stroke.edit.afterEach[std::size_t(place)] = value;
    }
    stored = value;
    repaintHex(state, grid, change);
}

void paintBrush(ProgramState& state, HexPosition centre, StateChange& change) {
    // The brush may reach past the map edge; changeHex drops those hexes.
    for (const HexPosition hex : brushHexes(centre, state.tools.brushSize))
        changeHex(state, hex, state.tools.stroke.edit.after, change);
}

// The road between two neighbours: the bit of each towards the other. Other
// bits, E (4) and W (64) among them, stay as they are.
void linkRoad(ProgramState& state, HexPosition from, HexPosition to, StateChange& change) {
    const auto side = sideTowards(from, to);
    // With no side between the two hexes, or either hex off the shown area, nothing changes.
    if (!side || !isOverlayHex(from) || !isOverlayHex(to)) return;
    const bool removing = state.tools.stroke.removing;
    auto withBit = [&](HexPosition hex, HexSide towards) {
        const std::int16_t roads = fieldOf(state, hex, HexField::Roads);
        const std::int16_t bit = roadBit(towards);
        // Drawing ORs the bit in and removing masks it out. Roads 4 stay 4 after removing another
        // side's bit.
        return std::int16_t(removing ? roads & ~bit : roads | bit);
    };
    changeHex(state, from, withBit(from, *side), change);
    // The neighbour gets the opposite side's bit so the road joins from both ends.
    changeHex(state, to, withBit(to, oppositeSide(*side)), change);
}

std::string terrainName(const ProgramState& state, int terrain) {
    return terrainNameOf(state.terrain, terrain);
}

// The stroke's changes as one edit with its name; the stroke ends.
StateChange finishStroke(ProgramState& state, const std::string& verb) {
    StateChange change;
    ToolStroke& stroke = state.tools.stroke;
    if (!stroke.active) return change;
    // An empty edit adds no history entry, but the stroke still ends below.
    if (!stroke.edit.empty()) {
        stroke.edit.description = verb + hexCountText(stroke.edit);
        recordEdit(state, std::move(stroke.edit), change);
    }
    stroke = ToolStroke{};
    return change;
}

std::string strokeVerb(const ProgramState& state) {
    const ToolStroke& stroke = state.tools.stroke;
    if (stroke.edit.field == HexField::Roads) return stroke.removing ? "Remove Road" : "Draw Road";
    return "Paint " + terrainName(state, stroke.edit.after);
}

bool isNamedTerrain(int terrain) {
    // Only terrains 0 to namedTerrainCount - 1 can be chosen, painted, filled or picked.
    return terrain >= 0 && terrain < namedTerrainCount;
}

StateChange fill(ProgramState& state, HexPosition hex, bool wholeMap) {
    const int chosen = state.tools.chosenTerrain;
    if (!isNamedTerrain(chosen)) return {};
    // The clicked hex's terrain is read before any change; when it already equals the chosen one,
    // no hex changes and no edit is recorded.
    const std::int16_t from = fieldOf(state, hex, HexField::Terrain);
    auto sameTerrain = [&](HexPosition other) {
        return fieldOf(state, other, HexField::Terrain) == from;
    };
    std::vector<HexPosition> hexes;
    if (wholeMap) {
        // Whole map: every shown hex with that terrain, connected or not, scanned over indices 0
        // to 1715.
        for (int index = 0; index < overlayCount; ++index) {
            const HexPosition other{overlayColumn(index), overlayRow(index)};
            if (sameTerrain(other)) hexes.push_back(other);
        }
    } else {
        hexes = connectedHexes(hex, sameTerrain);
    }
    StateChange change;
    // The fill is its own stroke, so all its hexes undo together as "Fill <terrain>".
    startStroke(state, HexField::Terrain, chosen, hex);
    for (const HexPosition other : hexes)
        changeHex(state, other, std::int16_t(chosen), change);
    change += finishStroke(state, "Fill " + terrainName(state, chosen));
    return change;
}

} // namespace

std::string toolName(DrawingTool tool) {
    switch (tool) {
    case DrawingTool::SelectHexes:
        return "Select Hexes";
    case DrawingTool::PaintTerrain:
        return "Paint Terrain";
    case DrawingTool::FillTerrain:
        return "Fill Terrain";
    case DrawingTool::PickTerrain:
        return "Pick Terrain";
    case DrawingTool::DrawRoads:
        return "Draw Roads";
    }
    return {};
}

HexPosition toolHexAt(double x, double y) {
    // Coordinates are rounded half to even before the nearest shown hex is found.
    return nearestOverlayHex(roundHalfEven(x), roundHalfEven(y));
}

StateChange chooseTool(ProgramState& state, DrawingTool tool) {
    // Ending the stroke first records it under the old tool's verb.
    StateChange change = toolRelease(state);
    state.tools.tool = tool;
    return change;
}

void changeBrushSize(ProgramState& state, int steps) {
    const auto* current =
        std::find(std::begin(brushSizes), std::end(brushSizes), state.tools.brushSize);
    // A size missing from brushSizes makes find return the end, index size(brushSizes); steps -1
    // then selects the last size. The clamp holds the index inside the list.
    const auto at = std::clamp(int(current - std::begin(brushSizes)) + steps, 0,
                               int(std::size(brushSizes)) - 1);
    state.tools.brushSize = brushSizes[at];
}

void chooseTerrain(ProgramState& state, int terrain) {
    state.tools.chosenTerrain = isNamedTerrain(terrain) ? terrain : -1;
}

std::vector<HexPosition> toolOutline(const ProgramState& state, HexPosition hex) {
    switch (state.tools.tool) {
    case DrawingTool::SelectHexes:
        return {};
    case DrawingTool::PaintTerrain:
        return brushHexes(hex, state.tools.brushSize);
    default:
        return {hex};
    }
}

StateChange pickTerrain(ProgramState& state, HexPosition hex) {
    if (!isOverlayHex(hex)) return {};
    // Unnamed terrain leaves the previous choice as it is.
    const int terrain = fieldOf(state, hex, HexField::Terrain);
    if (isNamedTerrain(terrain)) state.tools.chosenTerrain = terrain;
    return {};
}

StateChange toolPress(ProgramState& state, PressButton button, ToolModifiers modifiers,
                      HexPosition hex) {
    // Ends a stroke whose release never came, so it is recorded.
    StateChange change = toolRelease(state); // a release that never came
    if (state.view.strategicView || !isOverlayHex(hex)) return change;
    const DrawingTool tool = state.tools.tool;
    // Left with Alt picks under any tool.
    if (button == PressButton::Left && (modifiers.alt || tool == DrawingTool::PickTerrain)) {
        pickTerrain(state, hex);
        return change;
    }
    // Left draws roads; right or Shift removes them. Nothing changes until a drag, because a road
    // link needs two hexes.
    if (tool == DrawingTool::DrawRoads && button != PressButton::Middle) {
        startStroke(state, HexField::Roads, 0, hex);
        state.tools.stroke.removing = button == PressButton::Right || modifiers.shift;
        return change;
    }
    if (button != PressButton::Left) return change;
    // Painting without a named chosen terrain does nothing.
    if (tool == DrawingTool::PaintTerrain && isNamedTerrain(state.tools.chosenTerrain)) {
        startStroke(state, HexField::Terrain, state.tools.chosenTerrain, hex);
        paintBrush(state, hex, change);
    } else if (tool == DrawingTool::FillTerrain) {
        change += fill(state, hex, modifiers.shift);
    }
    // The map is checked again only when some hex was repainted.
    if (!change.overlayElements.empty()) checkMapAgain(state, change);
    return change;
}

StateChange toolDrag(ProgramState& state, HexPosition hex) {
    StateChange change;
    ToolStroke& stroke = state.tools.stroke;
    // Drags are ignored with no stroke, on the same hex, or off the shown area.
    if (!stroke.active || hex == stroke.last || !isOverlayHex(hex)) return change;
    const std::vector<HexPosition> path = hexesBetween(stroke.last, hex);
    // The loop starts at 1, so path[0], the hex the stroke was on, is not painted again; each
    // later step links or paints one hex.
    for (std::size_t i = 1; i < path.size(); ++i) {
        if (stroke.edit.field == HexField::Roads)
            linkRoad(state, path[i - 1], path[i], change);
        else
            paintBrush(state, path[i], change);
    }
    stroke.last = hex;
    if (!change.overlayElements.empty()) checkMapAgain(state, change);
    return change;
}

StateChange toolRelease(ProgramState& state) {
    if (!state.tools.stroke.active) return {};
    // The verb is taken before finishStroke resets the stroke.
    return finishStroke(state, strokeVerb(state));
}

} // namespace hq
