// Editing the map from the main window: presses on the map, the frame strips,
// "Reset Edit Map", the terrain list, and the road and mass update windows.
#include "editing/drawing_tools.h"
#include "editing/edit_lock.h"
#include "editing/hex_edits.h"
#include "editing/hex_selection.h"
#include "editing/program_state.h"
#include "platform/owned_window.h"
#include "shell/main_window.h"
#include "shell/press_button.h"
#include "windows/map_area.h"
#include "windows/mass_update_window.h"
#include "windows/road_window.h"

#include <QAction>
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
                const StateChange change =
                    pressOnRoadPicture(state_, index, *pressed, pressModifier(modifiers));
                apply(change);
                pickWithAlt(button, modifiers);
                if (change.openRoadWindow) openRoadWindow();
            });
    connect(resetEditButton_, &QPushButton::clicked, this, [this] { apply(resetEditMap(state_)); });
    connect(terrainList_, &QListWidget::itemDoubleClicked, this,
            [this] { apply(assignTerrain(state_, terrainList_->currentRow())); });
    connect(massUpdateItem_, &QAction::triggered, this, &MainWindow::openMassUpdate);
}

void MainWindow::pickWithAlt(Qt::MouseButton button, Qt::KeyboardModifiers modifiers) {
    // ALT + LeftClick picks the terrain in every tool; selecting keeps its own
    // rules for the press, which acted on the current hex.
    if (button != Qt::LeftButton || !modifiers.testFlag(Qt::AltModifier)) return;
    const HexSelection& selection = state_.selection;
    apply(pickTerrain(state_, {selection.currentColumn, selection.currentRow}));
}

RoadWindow* MainWindow::roadWindow() const {
    return roadWindow_;
}

void MainWindow::openRoadWindow() {
    if (roadWindow_) return; // one at a time; the main window is disabled meanwhile anyway
    roadWindow_ = new RoadWindow(
        roadWindowCaption(state_),
        fillRoadChecks(
            state_.document.hex(state_.selection.currentColumn, state_.selection.currentRow).roads),
        state_.editor.twipsPerPixelX, state_.editor.twipsPerPixelY);
    // Either answer closes the window, which then goes away by itself.
    connect(roadWindow_, &RoadWindow::used, this, [this](int mask) {
        roadWindow_ = nullptr;
        apply(setRoads(state_, mask));
        takeInputAgain();
    });
    connect(roadWindow_, &RoadWindow::cancelled, this, [this] {
        roadWindow_ = nullptr;
        apply(cancelRoads(state_));
        takeInputAgain();
    });
    keepAboveOwner(roadWindow_, this);
    roadWindow_->show();
    setEnabled(false);
}

void MainWindow::openMassUpdate() {
    reassertEditLock(state_);
    syncControls();
    if (!massUpdateWindow_) {
        massUpdateWindow_ = std::make_unique<MassUpdateWindow>(state_.terrain);
        connect(massUpdateWindow_.get(), &MassUpdateWindow::massUpdateChosen, this,
                [this](int from, int to) {
                    apply(massUpdate(state_, from, to));
                    massUpdateWindow_->hide();
                    takeInputAgain();
                });
        connect(massUpdateWindow_.get(), &MassUpdateWindow::cancelled, this, [this] {
            massUpdateWindow_->hide();
            takeInputAgain();
        });
    }
    setEnabled(false);
    keepAboveOwner(massUpdateWindow_.get(), this);
    massUpdateWindow_->show();
    massUpdateWindow_->raise();
    massUpdateWindow_->activateWindow();
}

void MainWindow::takeInputAgain() {
    setEnabled(true);
    activateWindow();
    update();
}

} // namespace hq
