/*
 * Works out, from the program state, which menu items take a click, which are checked and what
 * their changing texts read. Each call builds a fresh MenuStates, so nothing is kept between
 * calls.
 */
#include "editing/menu_states.h"

#include "editing/picture_export.h"
#include "editing/program_state.h"

namespace hq {

namespace {

// Without a step name the item reads just the verb, "Undo"; a named step gives "Undo Set Roads (2
// hexes)".
std::string stepText(const char* verb, const std::string& step) {
    return step.empty() ? verb : std::string(verb) + " " + step;
}

} // namespace

MenuStates menuStates(const ProgramState& state) {
    const EditHistory& history = state.history;
    // A stroke becomes one step at its release; undo meanwhile would take back
    // the step before under the stroke's feet.
    const bool stroking = state.tools.stroke.active;
    MenuStates menu;
    menu.saveEnabled = state.controls.saveMapEnabled;
    menu.convertEnabled = state.controls.convertEnabled;
    menu.exportPictureEnabled = hasMapPicture(state);
    // Recent maps are out of reach while the edit lock is on, and also while the list is empty.
    menu.recentMapsEnabled = !state.editor.editLock && !state.editor.recentMaps.empty();
    menu.zoomEnabled = !state.view.strategicView;
    menu.undoEnabled = !stroking && history.canUndo();
    menu.redoEnabled = !stroking && history.canRedo();
    menu.undoText = stepText("Undo", history.undoName());
    menu.redoText = stepText("Redo", history.redoName());
    menu.strategicViewText = state.controls.strategicViewCaption;
    menu.terrainFillShown = state.view.terrainFillShown;
    menu.tool = state.tools.tool;
    menu.brushSize = state.tools.brushSize;
    return menu;
}

} // namespace hq
