#pragma once
// What the menu shows, worked out from the program state after every
// operation: which items take a click, which are checked, and the texts that
// change.
#include "editing/drawing_tools.h"

#include <string>

namespace hq {

struct ProgramState;

struct MenuStates {
    bool saveEnabled = false;          // "Save *.Map" and "Save *.Map As"
    bool convertEnabled = false;       // "Convert BMP to SHP"
    bool exportPictureEnabled = false; // "Export Picture...": once there is a picture
    bool recentMapsEnabled = false;    // out of reach while the map is locked, as File1 is
    bool zoomEnabled = true;           // not in the strategic view, which shows it all
    bool undoEnabled = false;
    bool redoEnabled = false;
    std::string undoText = "Undo"; // "Undo Set Roads (2 hexes)"
    std::string redoText = "Redo";
    std::string strategicViewText;
    bool terrainFillShown = false;
    DrawingTool tool = DrawingTool::SelectHexes;
    int brushSize = 1;
};

MenuStates menuStates(const ProgramState& state);

} // namespace hq
