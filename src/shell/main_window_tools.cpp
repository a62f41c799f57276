// The drawing tools: the Tools menu, the strokes on the map and the outline of
// the hexes under the pointer. The rules are the editing layer's.
#include "editing/drawing_tools.h"
#include "editing/program_state.h"
#include "platform/path_text.h"
#include "shell/edit_history.h"
#include "shell/main_window.h"
#include "shell/press_button.h"
#include "view/hex_sets.h"
#include "windows/map_area.h"
#include "windows/map_viewport.h"

#include <QAction>
#include <QActionGroup>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <array>
#include <optional>

namespace hq {

namespace {

struct ToolItem {
    DrawingTool tool;
    const char* name;
    const char* shortcut;
};
constexpr std::array<ToolItem, 5> toolItems{{
    {DrawingTool::SelectHexes, "mnu_tool_select", "S"},
    {DrawingTool::PaintTerrain, "mnu_tool_paint", "B"},
    {DrawingTool::FillTerrain, "mnu_tool_fill", "F"},
    {DrawingTool::PickTerrain, "mnu_tool_pick", "I"},
    {DrawingTool::DrawRoads, "mnu_tool_roads", "D"},
}};

std::string hexesText(int count) {
    return std::to_string(count) + (count == 1 ? " hex" : " hexes");
}

} // namespace

void MainWindow::addToolsMenu() {
    QMenu* tools = menuBar()->addMenu(QStringLiteral("Tools"));
    tools->setObjectName(QStringLiteral("mnu_tools"));
    auto* toolGroup = new QActionGroup(this);
    for (std::size_t i = 0; i < toolItems.size(); ++i) {
        const ToolItem& item = toolItems[i];
        QAction* action = addMenuItem(tools, item.name, toQString(toolName(item.tool)),
                                      QKeySequence(QString::fromLatin1(item.shortcut)));
        action->setCheckable(true);
        toolGroup->addAction(action);
        toolItems_[i] = action;
    }
    tools->addSeparator()->setObjectName(QStringLiteral("mnu_toolfill"));
    QMenu* brush = tools->addMenu(QStringLiteral("Brush Size"));
    brush->setObjectName(QStringLiteral("mnu_brush"));
    auto* brushGroup = new QActionGroup(this);
    for (std::size_t i = 0; i < std::size(brushSizes); ++i) {
        const int size = brushSizes[i];
        const std::string name = "mnu_brush_" + std::to_string(size);
        QAction* action = addMenuItem(brush, name.c_str(), toQString(hexesText(size)));
        action->setCheckable(true);
        brushGroup->addAction(action);
        brushItems_[i] = action;
    }
    brush->addSeparator();
    smallerBrushItem_ = addMenuItem(brush, "mnu_brush_smaller", QStringLiteral("Smaller Brush"),
                                    QKeySequence(QStringLiteral("[")));
    largerBrushItem_ = addMenuItem(brush, "mnu_brush_larger", QStringLiteral("Larger Brush"),
                                   QKeySequence(QStringLiteral("]")));
}

void MainWindow::connectTools() {
    for (std::size_t i = 0; i < toolItems.size(); ++i) {
        connect(toolItems_[i], &QAction::triggered, this,
                [this, tool = toolItems[i].tool] { apply(chooseTool(state_, tool)); });
    }
    for (std::size_t i = 0; i < std::size(brushSizes); ++i) {
        connect(brushItems_[i], &QAction::triggered, this, [this, i] {
            state_.tools.brushSize = brushSizes[i];
            syncTools();
        });
    }
    connect(smallerBrushItem_, &QAction::triggered, this, [this] {
        changeBrushSize(state_, -1);
        syncTools();
    });
    connect(largerBrushItem_, &QAction::triggered, this, [this] {
        changeBrushSize(state_, 1);
        syncTools();
    });
    connect(terrainList_, &QListWidget::currentRowChanged, this,
            [this](int row) { chooseTerrain(state_, row); });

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
    connect(mapArea_, &MapArea::pointerLeft, this, [this] { mapArea_->setToolOutline({}); });
}

void MainWindow::outlineToolAt(QPointF position) {
    std::vector<int> outline;
    for (const HexPosition hex : toolOutline(state_, toolHexAt(position.x(), position.y())))
        outline.push_back(overlayIndex(hex.column, hex.row));
    mapArea_->setToolOutline(std::move(outline));
}

void MainWindow::syncTools() {
    const DrawingTools& tools = state_.tools;
    for (std::size_t i = 0; i < toolItems.size(); ++i)
        toolItems_[i]->setChecked(toolItems[i].tool == tools.tool);
    for (std::size_t i = 0; i < std::size(brushSizes); ++i)
        brushItems_[i]->setChecked(brushSizes[i] == tools.brushSize);
    std::string name = toolName(tools.tool);
    if (tools.tool == DrawingTool::PaintTerrain) name += " (" + hexesText(tools.brushSize) + ")";
    mapViewport_->showToolName(toQString(name));
    mapArea_->setDrawingToolInUse(tools.tool != DrawingTool::SelectHexes);
    // A stroke becomes one step at its release; undo meanwhile would take back
    // the step before under the stroke's feet.
    undoItem_->setEnabled(!tools.stroke.active && history_->canUndo());
    redoItem_->setEnabled(!tools.stroke.active && history_->canRedo());
    if (terrainList_->currentRow() != tools.chosenTerrain)
        terrainList_->setCurrentRow(tools.chosenTerrain);
}

} // namespace hq
