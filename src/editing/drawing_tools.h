#pragma once
// The drawing tools: besides selecting hexes, painting terrain with a brush,
// filling a region, picking a terrain and drawing roads by dragging. A stroke
// runs from a press to its release and changes the map as it goes; at the
// release it becomes one edit, which undo takes back as a whole.
#include "editing/hex_edit.h"
#include "editing/hex_selection.h"
#include "editing/state_change.h"
#include "view/lattice.h"

#include <string>
#include <vector>

namespace hq {

struct ProgramState;

enum class DrawingTool { SelectHexes, PaintTerrain, FillTerrain, PickTerrain, DrawRoads };

// The tool's name as the menu and the tool box show it.
std::string toolName(DrawingTool tool);

// A stroke from its press to its release.
struct ToolStroke {
    bool active = false;
    bool removing = false;  // a road stroke that takes roads away
    HexPosition last;       // the hex the pointer was on last
    HexEdit edit;           // what the stroke changed so far
    std::vector<int> place; // per grid hex, its place in edit.hexes; -1 while unchanged
};

struct DrawingTools {
    DrawingTool tool = DrawingTool::SelectHexes;
    int brushSize = 1;      // 1, 7 or 19 hexes
    int chosenTerrain = -1; // the current entry of the terrain list; -1 while none is
    ToolStroke stroke;
};

struct ToolModifiers {
    bool shift = false;
    bool alt = false;
};

// The hex a tool acts on at a pointer position in picture pixels: the overlay
// hex whose centre is nearest.
HexPosition toolHexAt(double x, double y);

// Another tool; a stroke still running ends first.
StateChange chooseTool(ProgramState& state, DrawingTool tool);
// The next smaller (steps -1) or larger (steps +1) brush.
void changeBrushSize(ProgramState& state, int steps);
// The terrain list's current entry changed.
void chooseTerrain(ProgramState& state, int terrain);

// The hexes outlined under the pointer before a press: the brush's while
// painting, the one hex for the other drawing tools, none for selecting.
std::vector<HexPosition> toolOutline(const ProgramState& state, HexPosition hex);

// A press of the current drawing tool on a hex. ALT picks the hex's terrain in
// every tool. Nothing happens in the strategic view.
StateChange toolPress(ProgramState& state, PressButton button, ToolModifiers modifiers,
                      HexPosition hex);
// The pointer moved to a hex while pressed: the stroke goes on through the
// hexes between.
StateChange toolDrag(ProgramState& state, HexPosition hex);
// The release: the stroke's changes become one edit (none when nothing changed).
StateChange toolRelease(ProgramState& state);

// The hex's terrain becomes the chosen one, if it is a named type.
StateChange pickTerrain(ProgramState& state, HexPosition hex);

} // namespace hq
