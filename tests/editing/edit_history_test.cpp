// The edit history's rules: what is a step, where undo and redo go, and
// whether the map differs from its file.
#include "editing/edit_commands.h"
#include "editing/edit_history.h"
#include "editing/hex_selection.h"
#include "editing/menu_states.h"
#include "editing/program_state.h"

#include <gtest/gtest.h>

namespace hq {
namespace {

// Each test starts from a fresh ProgramState whose map is all terrain 0, with an empty history
// that counts as saved.
class History : public testing::Test {
  protected:
    void SetUp() override {
        // Builds the overlay from the starting document, terrain and roads, so undo and redo,
        // which report overlay elements, start from an overlay that matches the map.
        updateOverlayFromMap(state.overlay, state.document, state.terrain, state.roads);
    }
    // Hex (column, row) alone selected, then given `terrain`: one step.
    void assign(int column, int row, int terrain) {
        // The selection is a flat array laid out row by row, e.g. hex (1, 1) is index gridColumns
        // + 1; earlier flags are not cleared here, so the helper relies on the previous assignment
        // having emptied the selection.
        state.selection.selected[std::size_t(row * gridColumns + column)] = true;
        // Set by hand because no press runs; this count gives the "(1 hex)" in the step's name.
        state.selection.selectionCount = 1;
        assignTerrain(state, terrain);
    }
    int terrainAt(int column, int row) const { return state.document.hex(column, row).terrain; }

    ProgramState state;
};

TEST_F(History, ANewMapIsItsFileAndAnEditChangesIt) {
    EXPECT_FALSE(mapChanged(state));
    EXPECT_FALSE(state.history.canUndo());
    assign(1, 1, 3);
    EXPECT_TRUE(mapChanged(state));
    EXPECT_EQ(state.history.undoName(), "Set Terrain Forest (1 hex)");
    EXPECT_EQ(menuStates(state).undoText, "Undo Set Terrain Forest (1 hex)");
    EXPECT_EQ(menuStates(state).redoText, "Redo");
}

TEST_F(History, TheMapIsCleanExactlyAtTheSavedPosition) {
    assign(1, 1, 3);
    // Trace: the saved position is 1; the second edit moves to 2 (changed), one undo returns to 1
    // (clean), another reaches 0 (changed, terrain back to 0), and redo returns to 1 (clean
    // again).
    state.history.markSaved();
    EXPECT_FALSE(mapChanged(state)) << "clean after save";
    assign(2, 2, 5);
    EXPECT_TRUE(mapChanged(state));
    undoEdit(state);
    EXPECT_FALSE(mapChanged(state)) << "undone back to the saved map";
    undoEdit(state);
    EXPECT_TRUE(mapChanged(state)) << "undone past the save point";
    EXPECT_EQ(terrainAt(1, 1), 0);
    redoEdit(state);
    EXPECT_FALSE(mapChanged(state));
    EXPECT_EQ(terrainAt(1, 1), 3);
}

TEST_F(History, ANewEditAfterUndoDropsTheRedoStepsAndWithThemTheSavedMap) {
    assign(1, 1, 3);
    assign(2, 2, 5);
    state.history.markSaved();
    undoEdit(state);
    undoEdit(state);
    ASSERT_TRUE(state.history.canRedo());
    // The history is at position 0 with two redo steps and a saved position of 2; this edit
    // discards both steps, so position 2, and with it the saved map, can no longer be reached.
    assign(3, 3, 7);
    EXPECT_FALSE(state.history.canRedo());
    EXPECT_EQ(state.history.redoName(), "");
    EXPECT_EQ(state.history.position(), 1u);
    EXPECT_TRUE(mapChanged(state));
    undoEdit(state);
    EXPECT_TRUE(mapChanged(state)) << "no position leads back to the saved map any more";
    EXPECT_EQ(terrainAt(3, 3), 0);
    redoEdit(state);
    EXPECT_FALSE(state.history.canRedo());
    EXPECT_EQ(terrainAt(3, 3), 7);
    EXPECT_EQ(terrainAt(2, 2), 0) << "the dropped step never comes back";
}

TEST_F(History, AnEditThatChangesNothingIsNoStep) {
    assign(1, 1, 0); // Clear on a map of Clear
    // Like the Clear assignment, this mass update alters no hex, so neither call records a step or
    // enables Undo.
    massUpdate(state, 9, 3);
    EXPECT_FALSE(state.history.canUndo());
    EXPECT_FALSE(mapChanged(state));
    EXPECT_FALSE(menuStates(state).undoEnabled);
}

TEST_F(History, UndoAndRedoLockTheMapAsAnEditDoes) {
    assign(4, 4, 3);
    // As after a save: unlocked, the file list shown.
    state.editor.editLock = false;
    state.controls.fileListShown = true;
    // Undo returns the overlay elements it redrew; a non-empty list shows that the undone step
    // reached the overlay.
    const StateChange undone = undoEdit(state);
    EXPECT_TRUE(state.editor.editLock);
    EXPECT_FALSE(state.controls.fileListShown);
    EXPECT_FALSE(undone.overlayElements.empty());
    state.editor.editLock = false;
    state.controls.fileListShown = true;
    redoEdit(state);
    EXPECT_TRUE(state.editor.editLock);
    EXPECT_FALSE(state.controls.fileListShown);
}

TEST_F(History, NothingHappensAtEitherEnd) {
    const MapDocument before = state.document;
    // With no step on either side, both calls return no overlay elements and leave the document
    // and the lock as they were.
    EXPECT_TRUE(undoEdit(state).overlayElements.empty());
    EXPECT_TRUE(redoEdit(state).overlayElements.empty());
    EXPECT_EQ(state.document, before);
    EXPECT_FALSE(state.editor.editLock);
}

TEST_F(History, ClearAndMarkUnsaved) {
    assign(1, 1, 3);
    // clear() drops every step and takes the current map as saved; markUnsaved() then leaves no
    // position equal to the saved one, so even undoing the next edit leaves the map changed.
    state.history.clear();
    EXPECT_FALSE(state.history.canUndo());
    EXPECT_FALSE(mapChanged(state));
    state.history.markUnsaved();
    EXPECT_TRUE(mapChanged(state)) << "a restored copy differs from its file";
    assign(2, 2, 3);
    undoEdit(state);
    EXPECT_TRUE(mapChanged(state)) << "and no undo leads to the file";
}

TEST_F(History, UndoWaitsForAStrokeToEnd) {
    assign(1, 1, 3);
    // Undo is disabled only while the stroke is active, even though a step is available.
    state.tools.stroke.active = true;
    EXPECT_FALSE(menuStates(state).undoEnabled);
    state.tools.stroke.active = false;
    EXPECT_TRUE(menuStates(state).undoEnabled);
}

} // namespace
} // namespace hq
