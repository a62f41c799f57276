/*
 * Keeps the edit-lock flag and the map file list's visibility in step. Locking hides the list,
 * Reset Edit Map releases the lock and shows the list again, and a click on the hidden list only
 * explains itself.
 */
#include "editing/edit_lock.h"

#include "editing/hex_selection.h"
#include "editing/program_state.h"
#include "editing/state_change.h"

namespace hq {

void lockForEditing(ProgramState& state) {
    state.controls.fileListShown = false;
    state.editor.editLock = true;
}

void reassertEditLock(ProgramState& state) {
    if (state.editor.editLock) state.controls.fileListShown = false;
}

StateChange resetEditMap(ProgramState& state) {
    StateChange change;
    state.controls.fileListShown = true;
    state.editor.editLock = false;
    state.controls.legendShown = false;
    state.controls.terrainListShown = true;
    clearSelection(state, change);
    return change;
}

StateChange clickOnHiddenMapList(const ProgramState& state) {
    StateChange change;
    // The text appears only while the lock is on and neither the file list nor the legend shows
    // where the list would be.
    if (state.editor.editLock && !state.controls.fileListShown && !state.controls.legendShown)
        change.status = "The map list is hidden while this map is being edited, so that no other "
                        "map is opened over the work: save the map (Ctrl+S) or press Reset Edit "
                        "Map to bring the list back";
    return change;
}

} // namespace hq
