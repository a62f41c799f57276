// Editing the map from the main window: presses on the map, the frame strips,
// "Reset Edit Map", the terrain list, undo and redo, and the road and mass
// update windows.
#include "editing/drawing_tools.h"
#include "editing/edit_commands.h"
#include "editing/edit_history.h"
#include "editing/edit_lock.h"
#include "editing/hex_selection.h"
#include "editing/program_state.h"
#include "shell/main_window.h"
#include "shell/press_button.h"
#include "windows/map_area.h"
#include "windows/mass_update_window.h"
#include "windows/owned_window.h"
#include "windows/road_window.h"

#include <QListWidget>
#include <QPushButton>
#include <optional>

namespace hq {

namespace {

PressModifier pressModifier(Qt::KeyboardModifiers modifiers) {
    return hq::pressModifier(modifiers.testFlag(Qt::ShiftModifier),
                             modifiers.testFlag(Qt::ControlModifier),
                             modifiers.testFlag(Qt::AltModifier));
}

} // namespace

void MainWindow::connectEditing() {
    connect(mapArea_, &MapArea::pointerSurfacePressed, this,
            [this](Qt::MouseButton button, Qt::KeyboardModifiers modifiers, QPointF position) {
                const auto pressed = pressButton(button);
                if (!pressed) return;
                apply(pressOnPointerSurface(state_, *pressed, pressModifier(modifiers),
                                            toTwipsX(position.x()), toTwipsY(position.y())));
                pickWithAlt(button, modifiers);
            });
    connect(mapArea_, &MapArea::roadPicturePressed, this,
            [this](int index, Qt::MouseButton button, Qt::KeyboardModifiers modifiers) {
                const auto pressed = pressButton(button);
                if (!pressed) return;
                apply(pressOnRoadPicture(state_, index, *pressed, pressModifier(modifiers)));
                pickWithAlt(button, modifiers);
            });
    connect(resetEditButton_, &QPushButton::clicked, this, [this] { apply(resetEditMap(state_)); });
    connect(terrainList_, &QListWidget::itemDoubleClicked, this,
            [this] { apply(assignTerrain(state_, terrainList_->currentRow())); });
}

RoadWindow* MainWindow::roadWindow() const {
    return windows_.road;
}

void MainWindow::undo() {
    apply(undoEdit(state_));
    mapArea_->hoverAgain(); // the hex under the pointer may read otherwise now
}

void MainWindow::redo() {
    apply(redoEdit(state_));
    mapArea_->hoverAgain();
}

void MainWindow::pickWithAlt(Qt::MouseButton button, Qt::KeyboardModifiers modifiers) {
    // ALT + LeftClick picks the terrain in every tool; selecting keeps its own
    // rules for the press, which acted on the current hex.
    if (button != Qt::LeftButton || !modifiers.testFlag(Qt::AltModifier)) return;
    const HexSelection& selection = state_.selection;
    apply(pickTerrain(state_, {selection.currentColumn, selection.currentRow}));
}

void MainWindow::openRoadWindow() {
    if (windows_.road) return; // one at a time; the main window is disabled meanwhile anyway
    RoadWindow* road = new RoadWindow(
        roadWindowCaption(state_),
        fillRoadChecks(
            state_.document.hex(state_.selection.currentColumn, state_.selection.currentRow).roads),
        state_.editor.twipsPerPixelX, state_.editor.twipsPerPixelY);
    windows_.road = road;
    // Either answer closes the window, which then goes away by itself.
    connect(road, &RoadWindow::used, this, [this](int mask) {
        windows_.road = nullptr;
        apply(setRoads(state_, mask));
        takeInputAgain();
    });
    connect(road, &RoadWindow::cancelled, this, [this] {
        windows_.road = nullptr;
        apply(cancelRoads(state_));
        takeInputAgain();
    });
    keepAboveOwner(road, this);
    road->show();
    setEnabled(false);
}

void MainWindow::openMassUpdate() {
    reassertEditLock(state_);
    syncControls();
    if (!windows_.massUpdate) {
        windows_.massUpdate = std::make_unique<MassUpdateWindow>(state_.terrain);
        MassUpdateWindow* window = windows_.massUpdate.get();
        connect(window, &MassUpdateWindow::massUpdateChosen, this,
                [this, window](int from, int to) {
                    apply(massUpdate(state_, from, to));
                    window->hide();
                    takeInputAgain();
                });
        connect(window, &MassUpdateWindow::cancelled, this, [this, window] {
            window->hide();
            takeInputAgain();
        });
    }
    MassUpdateWindow* window = windows_.massUpdate.get();
    setEnabled(false);
    keepAboveOwner(window, this);
    window->show();
    window->raise();
    window->activateWindow();
}

void MainWindow::takeInputAgain() {
    setEnabled(true);
    activateWindow();
    update();
}

} // namespace hq
