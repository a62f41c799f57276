#pragma once
#include "document/catalogues.h"
#include "document/map_document.h"
#include "editing/control_states.h"
#include "editing/drawing_tools.h"
#include "editing/editor_state.h"
#include "editing/hex_selection.h"
#include "analysis/map_problems.h"
#include "graphics/canvas.h"
#include "graphics/composite_bitmap.h"
#include "graphics/shp_codec.h"
#include "view/hex_hit.h"
#include "view/overlay.h"
#include "view/view_flags.h"
#include "view/zoom.h"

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
    std::vector<MapProblem> problems; // of the open map, as last checked
};

} // namespace hq
