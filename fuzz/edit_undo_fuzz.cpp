// Sequences of map edits with undo and redo, as the window's history keeps them.
//
// Input: a byte giving the map a start (terrain and roads spread by it), then
// steps of an operation byte and its arguments: presses on the map (pointer
// surface or road picture, any button and modifier), terrain assignment, mass
// update, setting roads, cancelling the road window, undo and redo, and a stroke
// of a drawing tool (any tool, brush, terrain, button and modifier, a press and
// up to eight moves to any hex, the release), and saves. Undo and redo go
// through the program's own history.
//
// Properties: after every step the map is byte for byte the map after the
// edits done so far (undo and redo move along them), and the history says the
// map is unchanged only where it is the map last saved; at the end, undoing
// every edit gives back the map it started with and redoing them all the last
// one; the overlay always shows the map (outline colours, road pictures), as
// painted anew.
#include "document/map_file.h"
#include "editing/drawing_tools.h"
#include "editing/edit_commands.h"
#include "editing/edit_history.h"
#include "editing/hex_selection.h"
#include "editing/program_state.h"
#include "fuzz_support.h"
#include "view/hex_sets.h"

#include <optional>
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
    Save,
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

    // maps[k]: the map after k steps of the history done.
    std::vector<Bytes> maps{encodeMapFile(state.document)};
    std::optional<Bytes> saved = maps.front(); // the map as opened is its file
    for (std::size_t step = 0; step < 100 && !input.empty(); ++step) {
        const std::size_t positionBefore = state.history.position();
        const auto kind = static_cast<Step>(input.byte() % static_cast<int>(Step::Count));
        switch (kind) {
        case Step::PressOnSurface: {
            const PressButton button = buttonOf(input.byte());
            const PressModifier modifier = modifierOf(input.byte());
            const float x = input.u16() * 15.0f / 8;
            const float y = input.u16() * 15.0f / 8;
            pressOnPointerSurface(state, button, modifier, x, y);
            break;
        }
        case Step::PressOnRoad: {
            const int hex = input.u16() % overlayCount;
            const PressButton button = buttonOf(input.byte());
            pressOnRoadPicture(state, hex, button, modifierOf(input.byte()));
            break;
        }
        case Step::AssignTerrain:
            assignTerrain(state, input.byte() % 20);
            break;
        case Step::MassUpdate: {
            const int from = input.byte() % 20;
            massUpdate(state, from, input.byte() % 20);
            break;
        }
        case Step::SetRoads:
            setRoads(state, input.byte());
            break;
        case Step::CancelRoads:
            cancelRoads(state);
            break;
        case Step::Undo:
            undoEdit(state);
            break;
        case Step::Redo:
            redoEdit(state);
            break;
        case Step::ToolStroke:
            toolStroke(state, input);
            break;
        case Step::Save:
            state.history.markSaved();
            saved = encodeMapFile(state.document);
            break;
        case Step::Count:
            break;
        }
        const Bytes map = encodeMapFile(state.document);
        const std::size_t position = state.history.position();
        if (kind != Step::Undo && kind != Step::Redo && position != positionBefore) {
            check(position == positionBefore + 1, "an action is at most one step");
            maps.resize(position); // a new step drops the maps that could be redone
            maps.push_back(map);
        }
        checkMap(state, maps[position], "the map is that of the edits done", step);
        if (!mapChanged(state))
            check(saved && map == *saved, "an unchanged map is the map last saved",
                  "step " + std::to_string(step));
        checkOverlayShowsTheMap(state);
    }

    while (state.history.canUndo())
        undoEdit(state);
    checkMap(state, maps.front(), "undoing every edit gives back the first map", 0);
    checkOverlayShowsTheMap(state);
    while (state.history.canRedo())
        redoEdit(state);
    checkMap(state, maps.back(), "redoing every edit gives back the last map", 0);
    checkOverlayShowsTheMap(state);
    return 0;
}
