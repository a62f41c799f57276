// Editing the map from the main window: presses on the map, the frame strips,
// "Reset Edit Map", the terrain list, and the road and mass update windows.
#include "editing/edit_lock.h"
#include "editing/hex_edits.h"
#include "editing/hex_selection.h"
#include "editing/program_state.h"
#include "platform/owned_window.h"
#include "shell/main_window.h"
#include "windows/map_area.h"
#include "windows/mass_update_window.h"
#include "windows/road_window.h"

#include <QAction>
#include <QListWidget>
#include <QPushButton>
#include <optional>

namespace hq {

namespace {

std::optional<PressButton> pressButton(Qt::MouseButton button) {
    switch (button) {
    case Qt::LeftButton:
        return PressButton::Left;
    case Qt::RightButton:
        return PressButton::Right;
    case Qt::MiddleButton:
        return PressButton::Middle;
    default:
        return std::nullopt;
    }
}

PressModifier pressModifier(Qt::KeyboardModifiers modifiers) {
    return hq::pressModifier(modifiers.testFlag(Qt::ShiftModifier),
                             modifiers.testFlag(Qt::ControlModifier),
                             modifiers.testFlag(Qt::AltModifier));
}

} // namespace

void MainWindow::connectEditing() {
    connect(frame2_, &MapArea::pointerSurfacePressed, this,
            [this](Qt::MouseButton button, Qt::KeyboardModifiers modifiers, QPointF position) {
                const auto pressed = pressButton(button);
                if (!pressed) return;
                apply(pressOnPointerSurface(state_, *pressed, pressModifier(modifiers),
                                            toTwipsX(position.x()), toTwipsY(position.y())));
            });
    connect(frame2_, &MapArea::roadPicturePressed, this,
            [this](int index, Qt::MouseButton button, Qt::KeyboardModifiers modifiers) {
                const auto pressed = pressButton(button);
                if (!pressed) return;
                const StateChange change =
                    pressOnRoadPicture(state_, index, *pressed, pressModifier(modifiers));
                apply(change);
                if (change.openRoadWindow) openRoadWindow();
            });
    connect(command1_, &QPushButton::clicked, this, [this] { apply(resetEditMap(state_)); });
    connect(list1_, &QListWidget::itemDoubleClicked, this,
            [this] { apply(assignTerrain(state_, list1_->currentRow())); });
    connect(mnuMassChange_, &QAction::triggered, this, &MainWindow::openMassUpdate);
}

RoadWindow* MainWindow::roadWindow() const {
    return form3_;
}

void MainWindow::openRoadWindow() {
    if (form3_) return; // one at a time; the main window is disabled meanwhile anyway
    form3_ = new RoadWindow(
        roadWindowCaption(state_),
        fillRoadChecks(
            state_.document.hex(state_.selection.currentColumn, state_.selection.currentRow).roads),
        state_.editor.twipsPerPixelX, state_.editor.twipsPerPixelY);
    // Either answer closes the window, which then goes away by itself.
    connect(form3_, &RoadWindow::used, this, [this](int mask) {
        form3_ = nullptr;
        apply(setRoads(state_, mask));
        takeInputAgain();
    });
    connect(form3_, &RoadWindow::cancelled, this, [this] {
        form3_ = nullptr;
        apply(cancelRoads(state_));
        takeInputAgain();
    });
    keepAboveOwner(form3_, this);
    form3_->show();
    setEnabled(false);
}

void MainWindow::openMassUpdate() {
    reassertEditLock(state_);
    syncControls();
    if (!form5_) {
        form5_ = std::make_unique<MassUpdateWindow>(state_.terrain);
        connect(form5_.get(), &MassUpdateWindow::massUpdateChosen, this, [this](int from, int to) {
            apply(massUpdate(state_, from, to));
            form5_->hide();
            takeInputAgain();
        });
        connect(form5_.get(), &MassUpdateWindow::cancelled, this, [this] {
            form5_->hide();
            takeInputAgain();
        });
    }
    setEnabled(false);
    keepAboveOwner(form5_.get(), this);
    form5_->show();
    form5_->raise();
    form5_->activateWindow();
}

void MainWindow::takeInputAgain() {
    setEnabled(true);
    activateWindow();
    update();
}

} // namespace hq
