/*
 * Edits the terrain or road value of document hexes and turns each change into a HexEdit for the
 * history. setField writes the value into every picked hex and keeps the old value of each hex
 * that differed. repaintEdited then refreshes the overlay element of each such hex and checks the
 * map's problems again when anything changed, and recordEdit files the edit. Undo and redo reuse
 * the same HexEdit through putHexValues, which writes back either the kept old values or the
 * edit's new ones and then sets the edit lock.
 */
#include "editing/edit_commands.h"

#include "common/number_text.h"
#include "editing/edit_history.h"
#include "editing/edit_lock.h"
#include "editing/hex_selection.h"
#include "editing/problem_commands.h"
#include "editing/program_state.h"
#include "editing/terrain_guessing.h"

#include <algorithm>

namespace hq {

namespace {

// The bit of each road box, in box order; a mask is the sum of the checked boxes' bits, so N and S
// together give 1 + 16 = 17.
constexpr std::array<int, 8> roadCheckValues{1, 2, 4, 8, 16, 32, 64, 128};

// Any field other than Terrain means roads; the reference writes straight into the grid record.
std::int16_t& fieldOf(HexRecord& hex, HexField field) {
    return field == HexField::Terrain ? hex.terrain : hex.roads;
}

// Gives `value` to every hex the predicate picks, in grid order, recording the
// hexes whose value changed.
template <typename Picks>
HexEdit setField(ProgramState& state, HexField field, int value, Picks picks) {
    HexEdit edit;
    edit.field = field;
    edit.after = static_cast<std::int16_t>(value);
    // Walks every grid record, not just the overlay hexes; the predicate alone decides which hexes
    // are touched.
    for (int index = 0; index < gridColumns * gridRows; ++index) {
        if (!picks(index)) continue;
        std::int16_t& stored = fieldOf(state.document.grid[static_cast<std::size_t>(index)], field);
        // A hex that already holds the value is not recorded, so an edit that changes nothing has
        // no hexes and the history drops it.
        if (stored == edit.after) continue;
        // The old value is kept before it is overwritten; undo writes it back.
        edit.hexes.push_back({static_cast<std::uint16_t>(index), stored});
        stored = edit.after;
    }
    return edit;
}

// Shows the edited hexes, and what the map's problems are now.
void repaintEdited(ProgramState& state, const HexEdit& edit, StateChange& change) {
    // repaintHex skips any hex outside the overlay, so only hexes that have an element are listed.
    for (const HexEdit::Before& hex : edit.hexes)
        repaintHex(state, hex.gridIndex, change);
    // The problem check runs only when some hex actually changed.
    if (!edit.empty()) checkMapAgain(state, change);
}

bool isSelected(const ProgramState& state, int gridIndex) {
    return state.selection.selected[static_cast<std::size_t>(gridIndex)];
}

// The selected hexes are set by hand, whether or not their values change.
void markSelectionSetByHand(ProgramState& state) {
    // Every selected hex is marked, including those that setField later skips because they already
    // hold the value.
    for (int index = 0; index < gridColumns * gridRows; ++index)
        if (isSelected(state, index)) markSetByHand(state, index);
}

bool isOverlayHex(int gridIndex) {
    // The grid is row-major, so the remainder is the column and the quotient the row; both must
    // fall inside the overlay's size.
    return gridIndex % gridColumns < overlayColumns && gridIndex / gridColumns < overlayRows;
}

// What every edit that ends with the selection does: empty it, count 0, lock on.
void endWithEmptySelection(ProgramState& state, StateChange& change) {
    clearSelection(state, change);
    state.selection.selectionCount = 0;
    state.editor.editLock = true;
}

// The values an edit replaced, or the one it gave, back into its hexes, with
// the lock set as any edit sets it.
StateChange putHexValues(ProgramState& state, const HexEdit& edit, bool after) {
    StateChange change;
    // afterOf(i) gives the value redo writes into the i-th recorded hex.
    for (std::size_t i = 0; i < edit.hexes.size(); ++i) {
        const HexEdit::Before& hex = edit.hexes[i];
        fieldOf(state.document.grid[hex.gridIndex], edit.field) =
            after ? edit.afterOf(i) : hex.value;
    }
    repaintEdited(state, edit, change);
    lockForEditing(state);
    return change;
}

} // namespace

void repaintHex(ProgramState& state, int gridIndex, StateChange& change) {
    const int column = gridIndex % gridColumns;
    const int row = gridIndex / gridColumns;
    // Grid hexes beyond the overlay's columns or rows have no element, so nothing is painted or
    // listed for them.
    if (column >= overlayColumns || row >= overlayRows) return;
    const int index = overlayIndex(column, row);
    paintOverlayElement(state.overlay, index, state.document.grid[gridIndex], state.terrain,
                        state.roads);
    // Each painted element is listed, so the view redraws only those elements.
    change.overlayElements.push_back(index);
}

std::string hexCountText(const HexEdit& edit) {
    return " (" + std::to_string(edit.hexes.size()) +
           (edit.hexes.size() == 1 ? " hex)" : " hexes)");
}

StateChange assignTerrain(ProgramState& state, int terrain) {
    StateChange change;
    // A value outside the named types returns before anything is marked, cleared or locked.
    if (terrain < 0 || terrain >= namedTerrainCount) return change;
    // Marking runs before setField and before the selection is emptied, while the selection still
    // names the hexes.
    markSelectionSetByHand(state);
    HexEdit edit = setField(state, HexField::Terrain, terrain,
                            [&](int index) { return isSelected(state, index); });
    endWithEmptySelection(state, change);
    repaintEdited(state, edit, change);
    // The name is built after setField, so the hex count it gives is the number of hexes that
    // changed.
    edit.description = "Set Terrain " + terrainNameOf(state.terrain, terrain) + hexCountText(edit);
    recordEdit(state, std::move(edit), change);
    return change;
}

StateChange massUpdate(ProgramState& state, int from, int to) {
    StateChange change;
    // If from equals to, setField skips every hex; the edit is empty and the history does not
    // record it.
    HexEdit edit = setField(state, HexField::Terrain, to, [&](int index) {
        return isOverlayHex(index) &&
               state.document.grid[static_cast<std::size_t>(index)].terrain == from;
    });
    repaintEdited(state, edit, change);
    edit.description = "Mass Update " + terrainNameOf(state.terrain, from) + " -> " +
                       terrainNameOf(state.terrain, to);
    recordEdit(state, std::move(edit), change);
    return change;
}

int roadMaskFromChecks(const RoadChecks& checks) {
    int mask = 0;
    for (std::size_t box = 0; box < checks.size(); ++box)
        if (checks[box]) mask += roadCheckValues[box];
    return mask;
}

RoadChecks fillRoadChecks(int mask) {
    RoadChecks checks{};
    // A mask of zero or below checks no box.
    if (mask < 1) return checks;
    // Takes the bits from the largest down; for example 17 is below 128, 64 and 32, takes 16 (S)
    // and leaves 1, which takes N.
    for (std::size_t box = checks.size(); box-- > 0;) {
        if (mask >= roadCheckValues[box]) {
            checks[box] = true;
            mask -= roadCheckValues[box];
        }
    }
    return checks;
}

std::string roadWindowCaption(const ProgramState& state) {
    const HexSelection& selection = state.selection;
    // More than one selected hex gives the general caption; otherwise the current column and row
    // are shown.
    if (selection.selectionCount > 1) return "Set Roaddirections for:\r\n Selected Hexes";
    return "Roaddirections for Hex:\r\n(" + numberText(selection.currentColumn) + " ," +
           numberText(selection.currentRow) + ")";
}

StateChange setRoads(ProgramState& state, int mask) {
    StateChange change;
    markSelectionSetByHand(state);
    HexEdit edit =
        setField(state, HexField::Roads, mask, [&](int index) { return isSelected(state, index); });
    repaintEdited(state, edit, change);
    endWithEmptySelection(state, change);
    edit.description = "Set Roads" + hexCountText(edit);
    recordEdit(state, std::move(edit), change);
    return change;
}

StateChange cancelRoads(ProgramState& state) {
    StateChange change;
    // Unlike setRoads, nothing is written, recorded or locked here.
    clearSelection(state, change);
    state.selection.selectionCount = 0;
    return change;
}

StateChange undoHexEdit(ProgramState& state, const HexEdit& edit) {
    return putHexValues(state, edit, /*after=*/false);
}

StateChange redoHexEdit(ProgramState& state, const HexEdit& edit) {
    return putHexValues(state, edit, /*after=*/true);
}

} // namespace hq
