/*
 * These tests run the view commands straight on a ProgramState and read what they change and the
 * StateChange they return. They cover how the layer toggles, the legend and the edit lock decide
 * whether the file list shows. They check that the strategic view hides the road and overview
 * layers and later restores just those that were on. They also check how positions on the map or
 * its stretched picture become scroll values and status text.
 */
#include "editing/edit_lock.h"
#include "editing/program_state.h"
#include "editing/view_commands.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace hq {
namespace {

// True when every per-hex flag of the overlay is set; none is true when no flag is set.
bool all(const std::array<bool, overlayCount>& flags) {
    return std::ranges::all_of(flags, [](bool f) { return f; });
}
bool none(const std::array<bool, overlayCount>& flags) {
    return std::ranges::none_of(flags, [](bool f) { return f; });
}

class ViewCommands : public testing::Test {
  protected:
    // The grid starts shown, so the first toggle can be seen turning it off.
    ViewCommands() { state.view.hexGridShown = true; }
    ProgramState state;
};

TEST_F(ViewCommands, TogglesKeepTheFileListHiddenWhileLocked) {
    // Under the lock, toggling the grid or the roads hides the file list again, while toggling the
    // terrain overview leaves it as it is.
    lockForEditing(state);
    state.controls.fileListShown = true; // as if something had shown it
    toggleHexGrid(state);
    EXPECT_FALSE(state.view.hexGridShown);
    EXPECT_FALSE(state.controls.fileListShown);

    state.controls.fileListShown = true;
    toggleTerrainOverview(state);
    EXPECT_TRUE(state.controls.fileListShown) << "the terrain overview leaves the list alone";
    EXPECT_TRUE(all(state.overlay.outlineShown));

    toggleRoads(state);
    EXPECT_FALSE(state.controls.fileListShown);
    EXPECT_TRUE(all(state.overlay.roadShown));
}

TEST_F(ViewCommands, LegendBringsTheFileListBackOnlyWithoutTheLock) {
    toggleTerrainOverview(state);
    toggleLegend(state);
    EXPECT_TRUE(state.controls.legendShown);
    EXPECT_FALSE(state.controls.fileListShown);
    // Without the lock, closing the legend brings the file list back.
    toggleLegend(state);
    EXPECT_TRUE(state.controls.fileListShown);

    toggleLegend(state);
    lockForEditing(state);
    // Under the lock, closing the legend leaves the list hidden.
    toggleLegend(state);
    EXPECT_FALSE(state.controls.legendShown);
    EXPECT_FALSE(state.controls.fileListShown);

    // Turning the overview off closes an open legend.
    toggleLegend(state);
    toggleTerrainOverview(state);
    EXPECT_FALSE(state.view.terrainOverviewShown);
    EXPECT_FALSE(state.controls.legendShown);
}

TEST_F(ViewCommands, StrategicViewRestoresExactlyWhatItSwitchedOff) {
    toggleRoads(state);
    // Entering the strategic view clears every road flag, scrolls to 0 across and empties the
    // status text.
    const StateChange entered = toggleStrategicView(state);
    EXPECT_TRUE(state.view.strategicView);
    EXPECT_TRUE(none(state.overlay.roadShown));
    EXPECT_EQ(state.controls.strategicViewCaption, "Tactical View");
    ASSERT_TRUE(entered.scroll);
    EXPECT_EQ(entered.scroll->horizontal, 0);
    EXPECT_EQ(entered.status, "");

    // The layer toggles do nothing now, but turning the overview "off" still
    // closes the legend.
    toggleRoads(state);
    toggleTerrainOverview(state);
    EXPECT_FALSE(state.view.roadsShown);
    EXPECT_FALSE(state.view.terrainOverviewShown);
    toggleHexGrid(state);
    EXPECT_FALSE(state.view.hexGridShown) << "the hex sides still toggle";

    // Roads come back because they were on when the view was entered. The overview stays off
    // because it was off then.
    toggleStrategicView(state);
    EXPECT_FALSE(state.view.strategicView);
    EXPECT_TRUE(state.view.roadsShown);
    EXPECT_TRUE(all(state.overlay.roadShown));
    EXPECT_FALSE(state.view.terrainOverviewShown);
    EXPECT_EQ(state.controls.strategicViewCaption, "Strategic view");
}

TEST_F(ViewCommands, PressOnTheStretchedPictureReturnsAndScrolls) {
    EXPECT_FALSE(returnToTacticalView(state, 0.5, 0.5).scroll) << "nothing in the tactical view";
    toggleRoads(state);
    toggleTerrainOverview(state);
    toggleStrategicView(state);
    // A press at the middle of the stretched picture, at 100 %, scrolls to 650 across and 725
    // down.
    const StateChange change = returnToTacticalView(state, 0.5, 0.5);
    EXPECT_FALSE(state.view.strategicView);
    EXPECT_TRUE(state.view.roadsShown && state.view.terrainOverviewShown);
    ASSERT_TRUE(change.scroll);
    EXPECT_EQ(change.scroll->horizontal, 650);
    EXPECT_EQ(change.scroll->vertical, 725);
}

TEST_F(ViewCommands, PointerMovesNameTheHexOrEmptyTheLine) {
    state.document.hex(12, 7) = {3, 17, {}};
    updateOverlayFromMap(state.overlay, state.document, state.terrain, state.roads);
    // Pixel (520, 350) lies in column 12's band, row 7.
    EXPECT_EQ(pointerMovedOnSurface(state, 520 * 15, 350 * 15).status,
              "Forest ( 12, 7) - Roads:  S - N ");
    // The road handler takes the hex by its overlay index and writes its roads in another form.
    EXPECT_EQ(pointerMovedOnRoad(state, overlayIndex(12, 7)).status,
              "Forest ( 12, 7) - Roads = N-S");
    // Leaving the map empties the status line.
    EXPECT_EQ(pointerLeftMap().status, "");
}

} // namespace
} // namespace hq
