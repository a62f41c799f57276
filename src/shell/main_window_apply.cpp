// Showing what an operation changed: the one place where the program state
// reaches Form1's controls.
#include "editing/load_map.h"
#include "editing/program_state.h"
#include "editing/state_change.h"
#include "platform/file_list_box.h"
#include "platform/path_text.h"
#include "platform/platform_services.h"
#include "render/map_picture.h"
#include "shell/main_window.h"
#include "view/map_area.h"
#include "view/status_text.h"

#include <QAction>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>

namespace hq {

void MainWindow::apply(const StateChange& change) {
    for (const std::string& message : change.messages)
        platform_.showMessage(this, toQString(message));
    if (change.wholeOverlay) {
        frame2_->overlayChanged();
    } else {
        for (const int index : change.overlayElements)
            frame2_->overlayElementChanged(index);
    }
    showPicture(change);
    if (change.zoom) showZoom();
    if (change.scroll) {
        // Both bars first; then the map area and the view's origin follow once,
        // from the pair of new values.
        const QSignalBlocker blockHorizontal(hScroll1_);
        const QSignalBlocker blockVertical(vScroll1_);
        hScroll1_->setValue(change.scroll->horizontal);
        vScroll1_->setValue(change.scroll->vertical);
    }
    if (change.scroll || change.zoom) scrollBarMoved();
    if (change.pictureSize) showPictureSize();
    if (change.fileInformation) showFileInformation();
    if (change.status) text2_->setText(toQString(*change.status));
    syncControls();
}

void MainWindow::syncControls() {
    const ControlStates& controls = state_.controls;
    const ViewFlags& view = state_.view;
    file1_->setVisible(controls.fileListShown);
    list1_->setVisible(controls.terrainListShown);
    frame3_->setVisible(controls.legendShown);
    command1_->setVisible(state_.editor.editLock);
    command2_->setVisible(view.terrainOverviewShown);
    flatScrollBar1_->setVisible(controls.slidersShown);
    flatScrollBar2_->setVisible(controls.slidersShown);
    mnuSaveMap_->setEnabled(controls.saveMapEnabled);
    mnuBmpShp_->setEnabled(controls.convertEnabled);
    mnuToggle_->setText(toQString(controls.strategicViewCaption));

    frame2_->setHexGridShown(view.hexGridShown);
    frame2_->setPointerSurfaceShown(controls.pointerSurfaceShown);
    frame2_->setPictureFrameShown(controls.pictureFrameShown);
    // The strategic view shows the whole picture: nothing scrolls and the
    // pointer surface takes no input.
    frame2_->setPointerSurfaceEnabled(!view.strategicView);
    for (QScrollBar* bar : {vScroll1_, hScroll1_, flatScrollBar1_, flatScrollBar2_})
        bar->setEnabled(!view.strategicView);
    syncZoomControls();
    if (view.strategicView) {
        fitStrategicSquare();
    } else {
        frame2_->setStretched(false);
        sizeMapArea();
    }
}

void MainWindow::showPicture(const StateChange& change) {
    QImage picture;
    if (change.picture == PictureSource::Unchanged) return;
    if (change.picture == PictureSource::CompositeFile)
        picture.load(toQString(state_.editor.programFolder / compositeFileName), "BMP");
    if (picture.isNull()) picture = pictureFromCanvas(state_.canvas, state_.compositeHeader);
    frame2_->setMapPicture(picture);
}

void MainWindow::showPictureSize() {
    const EditorState& editor = state_.editor;
    const QSize surface(editor.pictureWidth + 1, editor.pictureHeight + 1);
    frame2_->setPointerSurfaceSize(surface);
    frame2_->setPictureFrameSize(surface);
    flatScrollBar1_->setValue(editor.pictureWidth);
    flatScrollBar2_->setValue(editor.pictureHeight);
    text1_->setText(toQString(mapSizeText(editor.pictureWidth, editor.pictureHeight)));
}

void MainWindow::showFileInformation() {
    text3_->setText(toQString(fileInformationText(state_, file1_->count())));
}

void MainWindow::showFolderToolTip() {
    const FolderSettings& folders = state_.editor.folders;
    text3_->setToolTip(toQString("Reading *.MAP from: " + folders.mapfolder +
                                 " - Reading Graphics from: " + folders.shpfolder));
}

void MainWindow::selectCurrentMapFile() {
    const auto entries =
        file1_->findItems(toQString(state_.editor.currentMapFile), Qt::MatchExactly);
    if (entries.isEmpty()) {
        file1_->setCurrentItem(nullptr);
        file1_->clearSelection();
    } else {
        file1_->setCurrentItem(entries.first());
    }
}

} // namespace hq
