#pragma once
#include "analysis/map_problems.h"
#include "document/catalogues.h"
#include "document/map_document.h"
#include "editing/control_states.h"
#include "editing/drawing_tools.h"
#include "editing/edit_history.h"
#include "editing/editor_state.h"
#include "editing/hex_selection.h"
#include "editing/terrain_guessing.h"
#include "graphics/canvas.h"
#include "graphics/composite_bitmap.h"
#include "graphics/shp_codec.h"
#include "view/hex_hit.h"
#include "view/overlay.h"
#include "view/view_flags.h"
#include "view/zoom.h"

#include <string>
#include <vector>

namespace hq {

// Everything the program keeps for a run, created once in main and handed to
// the windows by reference. It is plain data: the operations of this folder
// change it and say what they changed. Tests make a fresh one each.
struct ProgramState {
    ProgramState() = default;
    ProgramState(const ProgramState&) = delete; // the overlay holds views into `roads`
    ProgramState& operator=(const ProgramState&) = delete;

    const TerrainCatalogue terrain = fillTerrainCatalogue();
    const RoadCatalogue roads = fillRoadCatalogue();
    MapDocument document;
    EditorState editor;
    Canvas canvas;
    CompositeHeader compositeHeader;
    ShpPalette importedPalette;
    ViewFlags view;
    ViewZoom zoom;
    HitTestRecord hit;
    HexSelection selection;
    Overlay overlay;
    ControlStates controls;
    DrawingTools tools;
    // The edits that undo and redo move along; whether the map differs from its
    // file follows from it (mapChanged).
    EditHistory history;
    std::vector<MapProblem> problems; // of the open map, as last checked
    TerrainGuessing guessing;         // "Guess Terrain...", and its proposal
    // Why the last recovery copy could not be written; empty once one was.
    std::string recoveryTrouble;
};

// The map differs from the one last opened, made or saved: nothing may drop it
// unasked, and the caption carries the mark.
inline bool mapChanged(const ProgramState& state) {
    return state.history.mapChanged();
}

} // namespace hq
