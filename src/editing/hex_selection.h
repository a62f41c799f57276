#pragma once
#include "document/map_document.h"

#include <array>
#include <cstdint>

namespace hq {

struct ProgramState;
struct StateChange;

// The selected hexes. Only overlay hexes (columns 0..43, rows 0..38) are ever
// selected. selectionCount is kept by the press rules alone and never counted
// from the flags: a block selection, for one, leaves it as it was.
struct HexSelection {
    std::array<bool, gridColumns * gridRows> selected{}; // by row * 45 + column
    std::int16_t selectionCount = 0;
    int anchorColumn = 0; // hex of the last plain left press on the pointer surface
    int anchorRow = 0;
    std::int16_t currentColumn = 0; // hex the last press acted on
    std::int16_t currentRow = 0;

    bool isSelected(int column, int row) const { return selected[row * gridColumns + column]; }
};

enum class PressButton { Left, Right, Middle };

// Exactly SHIFT and exactly CTRL count; any other state of SHIFT, CTRL and ALT
// (SHIFT with CTRL included) counts as no modifier.
enum class PressModifier { None, Shift, Ctrl };
PressModifier pressModifier(bool shift, bool ctrl, bool alt);

// Hides every marker and clears every flag; the count, the anchor and the edit
// lock stay.
void clearSelection(ProgramState& state, StateChange& change);

// A press on the pointer surface at a position in twips: locks the map for
// editing, runs the hit test, then selects by the button and modifier.
StateChange pressOnPointerSurface(ProgramState& state, PressButton button, PressModifier modifier,
                                  float xTwips, float yTwips);

// A press on the road picture of an overlay hex (shown only while roads are).
// A right press asks for the road window (change.roadDirectionsAsked).
StateChange pressOnRoadPicture(ProgramState& state, int overlayIndex, PressButton button,
                               PressModifier modifier);

// The overlay hex alone becomes the selection, the current hex and the anchor,
// as a plain left press on it makes them; nothing is pressed on the map, so the
// edit lock stays as it is. A hex outside the overlay changes nothing.
StateChange selectHexAlone(ProgramState& state, int column, int row);

// A click on the top or left strip of the map frame.
StateChange clickOnFrameStrip(ProgramState& state);

} // namespace hq
