#include "editing/hex_selection.h"

#include "editing/edit_lock.h"
#include "editing/program_state.h"
#include "editing/state_change.h"

namespace hq {

namespace {

std::size_t gridIndex(int column, int row) {
    return static_cast<std::size_t>(row * gridColumns + column);
}

void showMarker(ProgramState& state, int column, int row, bool shown, StateChange& change) {
    const int index = overlayIndex(column, row);
    auto marker = state.overlay.markerShown.begin() + index;
    if (*marker == shown) return;
    *marker = shown;
    change.overlayElements.push_back(index);
}

void select(ProgramState& state, int column, int row, bool selected, StateChange& change) {
    state.selection.selected[gridIndex(column, row)] = selected;
    showMarker(state, column, row, selected, change);
}

// SHIFT: the current hex joins or leaves the selection. The count guards the
// removal, so it never goes below zero however the flags came about.
void toggleCurrentHex(ProgramState& state, StateChange& change) {
    HexSelection& selection = state.selection;
    const int column = selection.currentColumn;
    const int row = selection.currentRow;
    if (selection.isSelected(column, row)) {
        if (selection.selectionCount < 1) return;
        --selection.selectionCount;
        select(state, column, row, false, change);
    } else {
        ++selection.selectionCount;
        select(state, column, row, true, change);
    }
}

// CTRL: exactly the hexes from the anchor down and right to the current hex. A
// current hex above or left of the anchor gives an empty block.
void selectBlock(ProgramState& state, StateChange& change) {
    const HexSelection& selection = state.selection;
    if (selection.selectionCount < 1) return;
    for (int row = 0; row < overlayRows; ++row) {
        for (int column = 0; column < overlayColumns; ++column) {
            const bool inBlock = selection.anchorRow <= row && row <= selection.currentRow &&
                                 selection.anchorColumn <= column &&
                                 column <= selection.currentColumn;
            select(state, column, row, inBlock, change);
        }
    }
}

void selectOnly(ProgramState& state, int column, int row, StateChange& change) {
    clearSelection(state, change);
    select(state, column, row, true, change);
    state.selection.selectionCount = 1;
}

} // namespace

PressModifier pressModifier(bool shift, bool ctrl, bool alt) {
    if (shift && !ctrl && !alt) return PressModifier::Shift;
    if (ctrl && !shift && !alt) return PressModifier::Ctrl;
    return PressModifier::None;
}

void clearSelection(ProgramState& state, StateChange& change) {
    for (int index = 0; index < overlayCount; ++index) {
        if (!state.overlay.markerShown[static_cast<std::size_t>(index)]) continue;
        state.overlay.markerShown[static_cast<std::size_t>(index)] = false;
        change.overlayElements.push_back(index);
    }
    state.selection.selected.fill(false);
}

StateChange pressOnPointerSurface(ProgramState& state, PressButton button, PressModifier modifier,
                                  float xTwips, float yTwips) {
    StateChange change;
    lockForEditing(state);
    // Where the test finds no hex, the press acts on the hex it found last.
    toPicturePixels(state.hit, xTwips, yTwips, state.editor.twipsPerPixelX,
                    state.editor.twipsPerPixelY);
    hexHitTest(state.hit);
    HexSelection& selection = state.selection;
    selection.currentColumn = static_cast<std::int16_t>(state.hit.hitColumn);
    selection.currentRow = static_cast<std::int16_t>(state.hit.hitRow);
    if (button != PressButton::Left) return change;

    switch (modifier) {
    case PressModifier::Shift:
        toggleCurrentHex(state, change);
        break;
    case PressModifier::Ctrl:
        selectBlock(state, change);
        break;
    case PressModifier::None:
        selectOnly(state, selection.currentColumn, selection.currentRow, change);
        selection.anchorColumn = selection.currentColumn;
        selection.anchorRow = selection.currentRow;
        break;
    }
    return change;
}

StateChange pressOnRoadPicture(ProgramState& state, int index, PressButton button,
                               PressModifier modifier) {
    StateChange change;
    if (index < 0 || index > lastOverlayIndex) return change;
    HexSelection& selection = state.selection;
    selection.currentColumn = static_cast<std::int16_t>(overlayColumn(index));
    selection.currentRow = static_cast<std::int16_t>(overlayRow(index));
    lockForEditing(state);

    if (button == PressButton::Right) {
        // The pressed hex joins the set the road window changes, silently: its
        // marker stays as it is and the count is raised to 1 at most.
        if (selection.selectionCount < 1) selection.selectionCount = 1;
        selection.selected[gridIndex(selection.currentColumn, selection.currentRow)] = true;
        change.roadDirectionsAsked = true;
    } else if (button == PressButton::Left) {
        // Block selection is out of reach while roads are shown: CTRL selects
        // the hex alone, and the anchor stays; the status line says why.
        if (modifier == PressModifier::Shift)
            toggleCurrentHex(state, change);
        else
            selectOnly(state, selection.currentColumn, selection.currentRow, change);
        if (modifier == PressModifier::Ctrl)
            change.status = "Block selection works with the road pictures hidden (Ctrl+R)";
    }
    return change;
}

StateChange selectHexAlone(ProgramState& state, int column, int row) {
    StateChange change;
    if (column < 0 || column >= overlayColumns || row < 0 || row >= overlayRows) return change;
    HexSelection& selection = state.selection;
    selectOnly(state, column, row, change);
    selection.currentColumn = static_cast<std::int16_t>(column);
    selection.currentRow = static_cast<std::int16_t>(row);
    selection.anchorColumn = column;
    selection.anchorRow = row;
    return change;
}

StateChange clickOnFrameStrip(ProgramState& state) {
    StateChange change;
    clearSelection(state, change);
    return change;
}

} // namespace hq
