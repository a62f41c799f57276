/*
 * Switches the map view's layers and the strategic view, and builds the status line while the
 * pointer moves. Each toggle flips a flag in the program state and returns a StateChange naming
 * what must be redrawn; showLayer sets one layer's element for every overlay hex at once.
 * toggleStrategicView drives toggleRoads and toggleTerrainOverview itself and keeps in the restore
 * flags what it switched off, so the order in which it sets strategicView against those calls
 * matters. The pointer handlers only rewrite the hit-test record and the status text.
 */
#include "editing/view_commands.h"

#include "editing/edit_lock.h"
#include "editing/program_state.h"
#include "view/status_text.h"
#include "view/window_layout.h"
#include "view/zoom.h"

namespace hq {

namespace {

// Every overlay hex's element of one layer gets the same state, so the whole overlay is asked to
// be redrawn rather than single hexes.
StateChange showLayer(std::array<bool, overlayCount>& elements, bool shown) {
    elements.fill(shown);
    StateChange change;
    change.wholeOverlay = true;
    return change;
}

} // namespace

StateChange toggleHexGrid(ProgramState& state) {
    reassertEditLock(state);
    state.view.hexGridShown = !state.view.hexGridShown;
    return {};
}

StateChange toggleTerrainFill(ProgramState& state) {
    // A way of looking only: neither the lock nor the other layers change.
    state.view.terrainFillShown = !state.view.terrainFillShown;
    StateChange change;
    change.wholeOverlay = true;
    return change;
}

StateChange toggleRoads(ProgramState& state) {
    ViewFlags& view = state.view;
    // In the strategic view the roads stay off: the press is ignored and the edit lock is not
    // reasserted either.
    if (view.strategicView) return {};
    reassertEditLock(state);
    view.roadsShown = !view.roadsShown;
    return showLayer(state.overlay.roadShown, view.roadsShown);
}

StateChange toggleTerrainOverview(ProgramState& state) {
    // Unlike the other toggles, this one leaves the file list as it is.
    ViewFlags& view = state.view;
    StateChange change;
    // In the strategic view the outlines stay as they are, but the legend check below still runs.
    if (!view.strategicView) {
        view.terrainOverviewShown = !view.terrainOverviewShown;
        change = showLayer(state.overlay.outlineShown, view.terrainOverviewShown);
    }
    // The legend goes with the outlines: whenever they end up hidden, the legend is closed too.
    if (!view.terrainOverviewShown) state.controls.legendShown = false;
    return change;
}

StateChange toggleLegend(ProgramState& state) {
    ControlStates& controls = state.controls;
    if (controls.legendShown) {
        controls.legendShown = false;
        // Closing the legend brings the file list back only while the edit lock is off; opening it
        // always hides the file list.
        if (!state.editor.editLock) controls.fileListShown = true;
    } else {
        controls.legendShown = true;
        controls.fileListShown = false;
    }
    return {};
}

StateChange toggleStrategicView(ProgramState& state) {
    ViewFlags& view = state.view;
    reassertEditLock(state);
    StateChange change;
    change.status = "";
    if (view.strategicView) {
        view.strategicView = false;
        // strategicView is cleared before the toggles because both do nothing in the strategic
        // view; each restore flag is cleared once used, so a layer is turned back on at most once.
        if (view.restoreTerrainOverview) {
            change += toggleTerrainOverview(state);
            view.restoreTerrainOverview = false;
        }
        if (view.restoreRoads) {
            change += toggleRoads(state);
            view.restoreRoads = false;
        }
        state.controls.strategicViewCaption = "Strategic view";
    } else {
        // Entering runs the toggles while strategicView is still false, for the same reason, and a
        // restore flag is set only for a layer that was on.
        if (view.roadsShown) {
            view.restoreRoads = true;
            change += toggleRoads(state);
        }
        if (view.terrainOverviewShown) {
            view.restoreTerrainOverview = true;
            change += toggleTerrainOverview(state);
        }
        change.scroll = ScrollTarget{0, 0};
        state.controls.strategicViewCaption = "Tactical View";
        view.strategicView = true;
    }
    return change;
}

StateChange returnToTacticalView(ProgramState& state, double fractionX, double fractionY) {
    // In the tactical view a press on the map does not land here as a scroll.
    if (!state.view.strategicView) return {};
    StateChange change = toggleStrategicView(state);
    // At another zoom the press lands as far along the bars' other ranges.
    const ScrollMaxima maxima = scrollMaximaAt(state.zoom.percent);
    const ScrollValues values =
        tacticalScrollValues(fractionX, fractionY, maxima.horizontal, maxima.vertical);
    // Leaving the strategic view sets no scroll of its own, so this target is the only one in the
    // change.
    change.scroll = ScrollTarget{values.horizontal, values.vertical};
    return change;
}

StateChange pointerMovedOnSurface(ProgramState& state, float xTwips, float yTwips) {
    HitTestRecord& hit = state.hit;
    // The twips are turned into picture pixels with the editor's twips per pixel, and the hit test
    // then finds the hex column and row used for both texts.
    toPicturePixels(hit, xTwips, yTwips, state.editor.twipsPerPixelX, state.editor.twipsPerPixelY);
    hexHitTest(hit);
    StateChange change;
    change.status = hexStatusText(state.document, state.terrain, hit.hitColumn, hit.hitRow) +
                    guessHoverText(state, hit.hitColumn, hit.hitRow);
    return change;
}

StateChange pointerMovedOnRoad(ProgramState& state, int overlayIndex) {
    StateChange change;
    // An index outside the overlay gives a change that sets no status text.
    if (overlayIndex < 0 || overlayIndex > lastOverlayIndex) return change;
    change.status =
        roadStatusText(state.document, state.terrain, overlayIndex,
                       state.overlay.roadToolTip[static_cast<std::size_t>(overlayIndex)]);
    return change;
}

StateChange pointerLeftMap() {
    StateChange change;
    change.status = "";
    return change;
}

} // namespace hq
