/*
 * Tests the commands that edit selected hexes or the whole map: terrain assignment, mass update,
 * road setting, the road window's checkboxes and caption, and undo and redo of the recorded
 * HexEdit values. The fixture sets a few hexes by hand, some beyond the shown overlay, paints the
 * overlay from them, and selects hexes by shift-pressing road pictures. Tests check the document,
 * overlay colours, pictures and tooltips, the selection, the edit lock, the file list flag, and
 * what each HexEdit records.
 */
#include "editing/edit_commands.h"
#include "editing/hex_selection.h"
#include "editing/program_state.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace hq {
namespace {

// A state with the overlay painted from a document that has a few typed hexes,
// and helpers to select hexes the way presses do.
class EditCommands : public testing::Test {
  protected:
    void SetUp() override {
        hex(2, 2).terrain = 9;   // Ocean
        hex(44, 3).terrain = 0;  // never shown, never edited
        hex(4, 39).terrain = 0;  // never shown, never edited
        hex(7, 7).roads = 4 | 1; // E and N, as a damaged file may carry
        // Painted after the hand-set hexes so the overlay starts out matching them.
        updateOverlayFromMap(state.overlay, state.document, state.terrain, state.roads);
    }
    HexRecord& hex(int column, int row) { return state.document.hex(column, row); }
    // A left press with Shift on a road picture adds that hex to the selection, as a real press
    // would.
    void select(int column, int row) {
        pressOnRoadPicture(state, overlayIndex(column, row), PressButton::Left,
                           PressModifier::Shift);
    }
    // Counts across the whole document grid, including hexes off the overlay.
    int countOf(int terrain) const {
        int count = 0;
        for (const HexRecord& record : state.document.grid)
            count += record.terrain == terrain;
        return count;
    }
    ColourValue outline(int column, int row) const {
        return state.overlay.outlineColour[overlayIndex(column, row)];
    }

    ProgramState state;
};

TEST_F(EditCommands, AssignmentGivesTheSelectedHexesTheTypeAndEmptiesTheSelection) {
    select(1, 1);
    select(2, 2);
    select(43, 38);
    state.controls.fileListShown = true; // only presses hide the list
    // Assigns terrain 3 to the three selected hexes, one of them the overlay's last hex (43, 38).
    const StateChange change = assignTerrain(state, 3);

    for (const auto& [column, row] : {std::pair{1, 1}, {2, 2}, {43, 38}}) {
        EXPECT_EQ(hex(column, row).terrain, 3);
        EXPECT_EQ(outline(column, row), state.terrain.terrainColours[3]);
    }
    EXPECT_EQ(countOf(3), 3);
    EXPECT_EQ(state.selection.selectionCount, 0);
    // Both the selection flags and the overlay markers are cleared after assignment.
    EXPECT_TRUE(std::ranges::none_of(state.selection.selected, [](bool s) { return s; }));
    EXPECT_TRUE(std::ranges::none_of(state.overlay.markerShown, [](bool s) { return s; }));
    EXPECT_TRUE(state.editor.editLock);
    EXPECT_TRUE(state.controls.fileListShown) << "the file list is not touched";

    ASSERT_TRUE(change.edit);
    EXPECT_EQ(change.edit->field, HexField::Terrain);
    EXPECT_EQ(change.edit->after, 3);
    ASSERT_EQ(change.edit->hexes.size(), 3u);
    // The second recorded hex is (2, 2) at grid index 92, and it records Ocean, its value before
    // the change.
    EXPECT_EQ(change.edit->hexes[1].gridIndex, 2 * 45 + 2);
    EXPECT_EQ(change.edit->hexes[1].value, 9) << "the value before";
}

TEST_F(EditCommands, AssignmentWithoutSelectionOrEntry) {
    const MapDocument before = state.document;
    const StateChange none = assignTerrain(state, 5);
    EXPECT_EQ(state.document, before);
    EXPECT_TRUE(state.editor.editLock) << "the lock is set even with nothing selected";
    ASSERT_TRUE(none.edit);
    // An empty edit is still returned, unlike the no-terrain case below, where the edit is absent.
    EXPECT_TRUE(none.edit->empty());

    state.editor.editLock = false;
    select(4, 4);
    // -1 and 17 count as no terrain type: there is no edit and the selection is kept.
    for (const int noEntry : {-1, 17}) {
        const StateChange change = assignTerrain(state, noEntry);
        EXPECT_FALSE(change.edit) << noEntry;
        EXPECT_EQ(hex(4, 4).terrain, 0);
        EXPECT_TRUE(state.selection.isSelected(4, 4)) << "nothing happens without a type";
    }
}

TEST_F(EditCommands, MassUpdateReplacesOneTypeOverTheShownHexesOnly) {
    hex(10, 10).terrain = 9;
    const StateChange change = massUpdate(state, 0, 9);
    // 1716 is every overlay hex, 44 columns by 39 rows; the Clear hexes at (44, 3) and (4, 39) lie
    // off it and stay Clear.
    EXPECT_EQ(countOf(9), 1716 + 0) << "every shown Clear hex became Ocean";
    EXPECT_EQ(hex(44, 3).terrain, 0);
    EXPECT_EQ(hex(4, 39).terrain, 0);
    EXPECT_EQ(outline(0, 0), state.terrain.terrainColours[9]);
    ASSERT_TRUE(change.edit);
    // The two hexes already Ocean, (2, 2) and (10, 10), are left out, so 1714 are recorded.
    EXPECT_EQ(change.edit->hexes.size(), 1716u - 2u) << "hexes already Ocean are not recorded";
    EXPECT_FALSE(state.editor.editLock) << "a mass update leaves the lock alone";

    const MapDocument before = state.document;
    // Replacing a type with itself yields an empty edit and no change.
    EXPECT_TRUE(massUpdate(state, 9, 9).edit->empty());
    EXPECT_EQ(state.document, before);
}

TEST_F(EditCommands, RoadsGoToEverySelectedHexWithTheirPictureAndName) {
    select(3, 3);
    select(5, 6);
    // The road window carries the pressed hex's E bit through its disabled box.
    RoadChecks checks = fillRoadChecks(hex(7, 7).roads);
    // fillRoadChecks(5) gives N and E, with E coming from the damaged hex.
    EXPECT_EQ(checks, (RoadChecks{true, false, true, false, false, false, false, false}));
    checks[4] = true; // S
    // N, E and S give 1 + 4 + 16 = 21, E having been carried through the disabled box.
    const int mask = roadMaskFromChecks(checks);
    EXPECT_EQ(mask, 1 + 4 + 16);
    const StateChange change = setRoads(state, mask);
    for (const auto& [column, row] : {std::pair{3, 3}, {5, 6}}) {
        EXPECT_EQ(hex(column, row).roads, 21);
        // A mask holding E or W shows picture 0 and the error tooltip.
        EXPECT_EQ(state.overlay.roadPicture[overlayIndex(column, row)], 0);
        EXPECT_EQ(state.overlay.roadToolTip[overlayIndex(column, row)],
                  "Error - Roads West or East has been used");
    }
    EXPECT_EQ(state.selection.selectionCount, 0);
    EXPECT_TRUE(state.editor.editLock);
    ASSERT_TRUE(change.edit);
    EXPECT_EQ(change.edit->field, HexField::Roads);

    select(3, 3);
    setRoads(state, 1 | 16);
    EXPECT_EQ(hex(3, 3).roads, 17);
    // 17, which is N and S, shows picture 9 and is named N-S.
    EXPECT_EQ(state.overlay.roadPicture[overlayIndex(3, 3)], 1 | 8);
    EXPECT_EQ(state.overlay.roadToolTip[overlayIndex(3, 3)], "N-S");
}

TEST(RoadChecks, FollowTheSubtractionRule) {
    struct Case {
        int mask;
        RoadChecks checks; // N, NE, E, SE, S, SW, W, NW
    };
    // Masks below 0 give no checks and above 255 give all checks; 187 = 128 + 32 + 16 + 8 + 2 + 1
    // checks N, NE, SE, S, SW and NW.
    const Case cases[] = {
        {0, {}},
        {-5, {}},
        {17, {true, false, false, false, true, false, false, false}},
        {187, {true, true, false, true, true, true, false, true}},
        {300, {true, true, true, true, true, true, true, true}},
        {255, {true, true, true, true, true, true, true, true}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(fillRoadChecks(c.mask), c.checks) << c.mask;
        // The round trip is checked only for masks in 0..255, since 300 comes back as 255.
        if (c.mask >= 0 && c.mask <= 255) {
            EXPECT_EQ(roadMaskFromChecks(c.checks), c.mask);
        }
    }
}

TEST_F(EditCommands, RoadWindowCaptionNamesOneHexOrTheSelection) {
    pressOnRoadPicture(state, overlayIndex(12, 7), PressButton::Right, PressModifier::None);
    // A right press on an unselected hex, with nothing selected, names that hex in the caption.
    EXPECT_EQ(roadWindowCaption(state), "Roaddirections for Hex:\r\n( 12 , 7)");
    // An unselected hex beside exactly one selected: the count stays 1.
    cancelRoads(state);
    select(1, 1);
    pressOnRoadPicture(state, overlayIndex(20, 20), PressButton::Right, PressModifier::None);
    EXPECT_EQ(state.selection.selectionCount, 1);
    EXPECT_EQ(roadWindowCaption(state), "Roaddirections for Hex:\r\n( 20 , 20)");
    select(2, 2);
    // Once two hexes are selected, the caption switches to the selection form.
    EXPECT_EQ(roadWindowCaption(state), "Set Roaddirections for:\r\n Selected Hexes");
    cancelRoads(state);
    EXPECT_EQ(state.selection.selectionCount, 0);
    EXPECT_TRUE(std::ranges::none_of(state.selection.selected, [](bool s) { return s; }));
}

TEST_F(EditCommands, UndoAndRedoPutTheRecordedValuesBack) {
    const MapDocument opened = state.document;
    select(2, 2);
    select(3, 3);
    // Three edits in order; the mass update turns the remaining Clear hexes to 3, so undo must run
    // in reverse.
    const HexEdit assigned = *assignTerrain(state, 5).edit;
    const HexEdit replaced = *massUpdate(state, 0, 3).edit;
    select(2, 2);
    const HexEdit roads = *setRoads(state, 8).edit;
    const MapDocument edited = state.document;

    // As after a save: unlocked, the file list shown.
    state.editor.editLock = false;
    state.controls.fileListShown = true;
    // Undo runs newest first, so each edit's recorded before-values land on the map they were
    // taken from.
    undoHexEdit(state, roads);
    undoHexEdit(state, replaced);
    undoHexEdit(state, assigned);
    EXPECT_EQ(state.document, opened);
    // (2, 2) back in Ocean colour shows the overlay is repainted on undo.
    EXPECT_EQ(outline(2, 2), state.terrain.terrainColours[9]);
    // Undo sets the lock and hides the file list, as redo does below.
    EXPECT_TRUE(state.editor.editLock);
    EXPECT_FALSE(state.controls.fileListShown) << "no click in the list can drop the undone map";

    state.editor.editLock = false;
    state.controls.fileListShown = true;
    redoHexEdit(state, assigned);
    EXPECT_TRUE(state.editor.editLock);
    EXPECT_FALSE(state.controls.fileListShown);
    redoHexEdit(state, replaced);
    redoHexEdit(state, roads);
    EXPECT_EQ(state.document, edited);
    // The redone roads give (2, 2) bit 8, named SE in its tooltip.
    EXPECT_EQ(state.overlay.roadToolTip[overlayIndex(2, 2)], "SE");
}

} // namespace
} // namespace hq
