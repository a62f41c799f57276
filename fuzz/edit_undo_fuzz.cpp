// Sequences of map edits with undo and redo, as the window's history keeps them.
//
// Input: a byte giving the map a start (terrain and roads spread by it), then
// steps of an operation byte and its arguments: presses on the map (pointer
// surface or road picture, any button and modifier), terrain assignment, mass
// update, setting roads, cancelling the road window, undo and redo, and a stroke
// of a drawing tool (any tool, brush, terrain, button and modifier, a press and
// up to eight moves to any hex, the release). The history
// is a stack as Qt's undo stack keeps it: an edit that changed hexes is pushed
// and drops what could be redone; undo and redo move along it.
//
// Properties: after every step the map is byte for byte the map after the
// edits done so far (undo and redo move along them); at the end, undoing every edit gives
// back the map it started with and redoing them all the last one; the overlay
// always shows the map (outline colours, road pictures), as painted anew.
#include "document/map_file.h"
#include "editing/drawing_tools.h"
#include "editing/hex_edits.h"
#include "editing/hex_selection.h"
#include "editing/program_state.h"
#include "fuzz_support.h"
#include "view/hex_sets.h"

#include <string>
#include <vector>

namespace {

using namespace hq;
using namespace hq::fuzz;

enum class Step : std::uint8_t {
    PressOnSurface,
    PressOnRoad,
    AssignTerrain,
    MassUpdate,
    SetRoads,
    CancelRoads,
    Undo,
    Redo,
    ToolStroke,
    Count
};

PressButton buttonOf(std::uint8_t byte) {
    static constexpr PressButton buttons[] = {PressButton::Left, PressButton::Right,
                                              PressButton::Middle};
    return buttons[byte % 3];
}

PressModifier modifierOf(std::uint8_t byte) {
    return pressModifier(byte & 1, byte & 2, byte & 4);
}

HexPosition hexOf(InputReader& input) {
    const int index = input.u16() % overlayCount;
    return {overlayColumn(index), overlayRow(index)};
}

StateChange toolStroke(ProgramState& state, InputReader& input) {
    chooseTool(state, static_cast<DrawingTool>(input.byte() % 5));
    const std::uint8_t settings = input.byte();
    state.tools.brushSize = brushSizes[settings % 3];
    chooseTerrain(state, settings / 3 % 20 - 1);
    const PressButton button = buttonOf(input.byte());
    const std::uint8_t held = input.byte();
    StateChange change = toolPress(state, button, {bool(held & 1), bool(held & 2)}, hexOf(input));
    for (int moves = input.byte() % 9; moves > 0; --moves)
        change += toolDrag(state, hexOf(input));
    change += toolRelease(state);
    return change;
}

// The history as Qt's undo stack keeps it.
struct History {
    std::vector<HexEdit> edits;
    std::vector<Bytes> maps; // maps[k]: the map after k edits
    std::size_t done = 0;

    void record(const StateChange& change, const Bytes& map) {
        if (!change.edit || change.edit->empty()) return;
        edits.resize(done);
        maps.resize(done + 1);
        edits.push_back(*change.edit);
        maps.push_back(map);
        ++done;
    }
};

void checkOverlayShowsTheMap(const ProgramState& state) {
    Overlay painted;
    updateOverlayFromMap(painted, state.document, state.terrain, state.roads);
    check(painted.outlineColour == state.overlay.outlineColour &&
              painted.roadPicture == state.overlay.roadPicture,
          "the overlay shows the map as painted anew");
}

void checkMap(const ProgramState& state, const Bytes& expected, const char* property,
              std::size_t step) {
    check(encodeMapFile(state.document) == expected, property, "step " + std::to_string(step));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    ProgramState state;
    InputReader input({data, size});
    const std::uint8_t start = input.byte();
    for (std::size_t i = 0; i < state.document.grid.size(); ++i) {
        state.document.grid[i].terrain = static_cast<std::uint8_t>((i * start / 7) % 19);
        state.document.grid[i].roads = static_cast<std::uint8_t>((i * (start | 1)) % 256);
    }
    updateOverlayFromMap(state.overlay, state.document, state.terrain, state.roads);

    History history;
    history.maps.push_back(encodeMapFile(state.document));
    for (std::size_t step = 0; step < 100 && !input.empty(); ++step) {
        StateChange change;
        switch (static_cast<Step>(input.byte() % static_cast<int>(Step::Count))) {
        case Step::PressOnSurface: {
            const PressButton button = buttonOf(input.byte());
            const PressModifier modifier = modifierOf(input.byte());
            const float x = input.u16() * 15.0f / 8;
            const float y = input.u16() * 15.0f / 8;
            change = pressOnPointerSurface(state, button, modifier, x, y);
            break;
        }
        case Step::PressOnRoad: {
            const int hex = input.u16() % overlayCount;
            const PressButton button = buttonOf(input.byte());
            change = pressOnRoadPicture(state, hex, button, modifierOf(input.byte()));
            break;
        }
        case Step::AssignTerrain:
            change = assignTerrain(state, input.byte() % 20);
            break;
        case Step::MassUpdate: {
            const int from = input.byte() % 20;
            change = massUpdate(state, from, input.byte() % 20);
            break;
        }
        case Step::SetRoads:
            change = setRoads(state, input.byte());
            break;
        case Step::CancelRoads:
            change = cancelRoads(state);
            break;
        case Step::Undo:
            if (history.done > 0) undoHexEdit(state, history.edits[--history.done]);
            break;
        case Step::Redo:
            if (history.done < history.edits.size())
                redoHexEdit(state, history.edits[history.done++]);
            break;
        case Step::ToolStroke:
            change = toolStroke(state, input);
            break;
        case Step::Count:
            break;
        }
        history.record(change, encodeMapFile(state.document));
        checkMap(state, history.maps[history.done], "the map is that of the edits done", step);
        checkOverlayShowsTheMap(state);
    }

    while (history.done > 0)
        undoHexEdit(state, history.edits[--history.done]);
    checkMap(state, history.maps.front(), "undoing every edit gives back the first map", 0);
    checkOverlayShowsTheMap(state);
    while (history.done < history.edits.size())
        redoHexEdit(state, history.edits[history.done++]);
    checkMap(state, history.maps.back(), "redoing every edit gives back the last map", 0);
    checkOverlayShowsTheMap(state);
    return 0;
}
