// The drawing tools: the strokes on the map, the brush and the outline of the
// hexes under the pointer. The rules are the editing layer's; the Tools menu
// is the main menu's.
#include "editing/drawing_tools.h"
#include "editing/program_state.h"
#include "platform/path_text.h"
#include "shell/main_menu.h"
#include "shell/main_window.h"
#include "shell/press_button.h"
#include "view/hex_sets.h"
#include "windows/map_area.h"
#include "windows/map_viewport.h"

#include <QListWidget>
#include <optional>

namespace hq {

// Wires the menu, the terrain list and the map area's mouse signals to the editing rules; most
// results go through apply.
void MainWindow::connectTools() {
    connect(menu_, &MainMenu::toolChosen, this,
            [this](DrawingTool tool) { apply(chooseTool(state_, tool)); });
    // The brush size is written straight into the state with no StateChange, so syncControls alone
    // shows it.
    connect(menu_, &MainMenu::brushChosen, this, [this](int size) {
        state_.tools.brushSize = size;
        syncControls();
    });
    connect(terrainList_, &QListWidget::currentRowChanged, this, [this](int row) {
        chooseTerrain(state_, row);
        showProblemList(); // a Fix may give the chosen terrain
    });

    // Presses with buttons other than left, right or middle are ignored. Only Shift and Alt reach
    // the tool; Control does not.
    connect(mapArea_, &MapArea::toolPressed, this,
            [this](Qt::MouseButton button, Qt::KeyboardModifiers modifiers, QPointF position) {
                const auto pressed = pressButton(button);
                if (!pressed) return;
                const ToolModifiers held{modifiers.testFlag(Qt::ShiftModifier),
                                         modifiers.testFlag(Qt::AltModifier)};
                apply(toolPress(state_, *pressed, held, toolHexAt(position.x(), position.y())));
            });
    connect(mapArea_, &MapArea::toolDragged, this, [this](QPointF position) {
        const StateChange change = toolDrag(state_, toolHexAt(position.x(), position.y()));
        // Most moves stay within a hex: nothing to show.
        if (!change.overlayElements.empty()) apply(change);
    });
    connect(mapArea_, &MapArea::toolReleased, this, [this] { apply(toolRelease(state_)); });
    connect(mapArea_, &MapArea::pointerOverHexes, this,
            [this](QPointF position) { outlineToolAt(position); });
    // An empty list clears the outline when the pointer leaves the map.
    connect(mapArea_, &MapArea::pointerLeft, this, [this] { mapArea_->setToolOutline({}); });
}

void MainWindow::changeBrushSize(int steps) {
    hq::changeBrushSize(state_, steps);
    syncControls();
}

// The tool's hexes, given as column and row, become overlay indexes for the map area.
void MainWindow::outlineToolAt(QPointF position) {
    std::vector<int> outline;
    for (const HexPosition hex : toolOutline(state_, toolHexAt(position.x(), position.y())))
        outline.push_back(overlayIndex(hex.column, hex.row));
    mapArea_->setToolOutline(std::move(outline));
}

// The Paint Terrain label carries the brush, for example " (1 hex)" for size 1 or " (3 hexes)" for
// size 3.
void MainWindow::syncTools() {
    const DrawingTools& tools = state_.tools;
    std::string name = toolName(tools.tool);
    if (tools.tool == DrawingTool::PaintTerrain)
        name +=
            " (" + std::to_string(tools.brushSize) + (tools.brushSize == 1 ? " hex)" : " hexes)");
    mapViewport_->showToolName(toQString(name));
    // Any tool other than Select Hexes counts as a drawing tool in use.
    mapArea_->setDrawingToolInUse(tools.tool != DrawingTool::SelectHexes);
    // When the rows differ, setCurrentRow emits currentRowChanged, so the handler in connectTools
    // calls chooseTerrain again with the row the state already holds.
    if (terrainList_->currentRow() != tools.chosenTerrain)
        terrainList_->setCurrentRow(tools.chosenTerrain);
}

} // namespace hq
