// Scrolling aside, the commands that switch the layers of the map view and the
// strategic view.
#include "common/number_text.h"
#include "platform/file_list_box.h"
#include "shell/main_window.h"
#include "shell/program_state.h"
#include "view/map_area.h"

#include <QAction>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>

namespace hq {

// Acts only while an edit holds the lock: the map file list is hidden again and command1 shown,
// and the flag stays set.
void MainWindow::reassertEditLock() {
    if (!state_.editor.editLock) return;
    file1_->hide();
    state_.editor.editLock = true;
    command1_->show();
}

// Gives every road picture one shown state and has the map area repaint; setOutlinesShown does the
// same for the outlines.
void MainWindow::setRoadsShown(bool shown) {
    state_.overlay.roadShown.fill(shown);
    frame2_->overlayChanged();
}

void MainWindow::setOutlinesShown(bool shown) {
    state_.overlay.outlineShown.fill(shown);
    frame2_->overlayChanged();
}

void MainWindow::toggleHexGrid() {
    reassertEditLock();
    state_.view.hexGridShown = !state_.view.hexGridShown;
    frame2_->setHexGridShown(state_.view.hexGridShown);
}

void MainWindow::toggleRoads() {
    // Ignored in the strategic view, so toggleStrategicView switches roads off before it sets
    // strategicView, and back on only after clearing it.
    if (state_.view.strategicView) return;
    reassertEditLock();
    state_.view.roadsShown = !state_.view.roadsShown;
    setRoadsShown(state_.view.roadsShown);
}

void MainWindow::toggleTerrainOverview() {
    ViewFlags& view = state_.view;
    // In the strategic view the overview flag stays as it is, but the legend is still hidden
    // whenever the overview is off.
    if (!view.strategicView) {
        view.terrainOverviewShown = !view.terrainOverviewShown;
        command2_->setVisible(view.terrainOverviewShown);
        setOutlinesShown(view.terrainOverviewShown);
    }
    if (!view.terrainOverviewShown) frame3_->hide();
}

void MainWindow::toggleLegend() {
    // The legend and the map file list share a place; hiding the legend brings the list back only
    // when no edit holds the lock.
    if (frame3_->isVisible()) {
        frame3_->hide();
        if (!state_.editor.editLock) file1_->show();
    } else {
        frame3_->show();
        file1_->hide();
    }
}

void MainWindow::toggleStrategicView() {
    ViewFlags& view = state_.view;
    reassertEditLock();
    text2_->clear();
    if (frame2_->isStretched()) {
        view.strategicView = false;
        // strategicView is cleared first so that toggleRoads does not return early and
        // toggleTerrainOverview flips its flag; the restore flags say which layers were on before.
        if (view.restoreTerrainOverview) {
            toggleTerrainOverview();
            view.restoreTerrainOverview = false;
        }
        if (view.restoreRoads) {
            toggleRoads();
            view.restoreRoads = false;
        }
        for (QScrollBar* bar : {vScroll1_, hScroll1_, flatScrollBar1_, flatScrollBar2_})
            bar->setEnabled(true);
        frame2_->setStretched(false);
        mnuToggle_->setText(QStringLiteral("Strategic view"));
        frame2_->setPointerSurfaceEnabled(true);
    } else {
        if (view.roadsShown) {
            view.restoreRoads = true;
            toggleRoads();
        }
        if (view.terrainOverviewShown) {
            view.restoreTerrainOverview = true;
            toggleTerrainOverview();
        }
        // Both scroll bars go to 0 before the square is fitted, and strategicView is set last so
        // that the toggles above could still switch the layers off.
        vScroll1_->setValue(0);
        hScroll1_->setValue(0);
        fitStrategicSquare();
        frame2_->setPointerSurfaceEnabled(false);
        mnuToggle_->setText(QStringLiteral("Tactical View"));
        for (QScrollBar* bar : {vScroll1_, hScroll1_, flatScrollBar1_, flatScrollBar2_})
            bar->setEnabled(false);
        view.strategicView = true;
    }
    update();
}

void MainWindow::returnToTacticalView(float xTwips, float yTwips) {
    // Only from the strategic view. The point becomes fractions of the stretched grid before the
    // switch: with xTwips 4500, a grid 600 pixels wide and 15 twips per pixel, fx is 4500 / 9000 =
    // 0.5; tacticalScrollValues turns the fractions into the scroll positions set afterwards.
    if (!frame2_->isStretched()) return;
    const QSize grid = frame2_->hexGridDisplaySize();
    const double fx = double(xTwips) / (double(grid.width()) * twipsX());
    const double fy = double(yTwips) / (double(grid.height()) * twipsY());
    toggleStrategicView();
    const ScrollValues values = tacticalScrollValues(fx, fy);
    vScroll1_->setValue(values.vertical);
    hScroll1_->setValue(values.horizontal);
}

} // namespace hq
