// Showing what an operation changed: the one place where the program state
// reaches Form1's controls.
#include "common/file_io.h"
#include "editing/graphics_commands.h"
#include "editing/load_map.h"
#include "editing/program_state.h"
#include "editing/state_change.h"
#include "platform/path_text.h"
#include "platform/platform_services.h"
#include "render/map_picture.h"
#include "shell/edit_history.h"
#include "shell/main_window.h"
#include "shell/platform_questions.h"
#include "view/status_text.h"
#include "windows/file_list_box.h"
#include "windows/folder_settings_window.h"
#include "windows/map_area.h"
#include "windows/map_number_window.h"

#include <QAction>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>

namespace hq {

void MainWindow::runCommand(const std::function<StateChange(UserQuestions&)>& command,
                            QWidget* asker) {
    PlatformQuestions questions(platform_, asker ? asker : this,
                                [this](const StateChange& soFar) { apply(soFar); });
    apply(command(questions));
}

void MainWindow::apply(const StateChange& change) {
    // The windows a command is done with go before its messages show.
    if (change.mapNumberWindowDone && form6_) form6_->hide();
    if (change.folderSettingsDone && form2_) form2_->closeToMainWindow();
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
    if (change.graphicsSize) showGraphicsSize();
    if (change.mapFolderChanged) showMapFolder();
    if (change.mapFilesChanged) file1_->refresh();
    if (change.selectCurrentMapFile) selectCurrentMapFile();
    if (change.fileInformation) showFileInformation();
    if (change.status) text2_->setText(toQString(*change.status));
    if (change.edit) history_->record(*change.edit);
    if (change.newDocument) history_->clear();
    if (change.documentSaved) history_->setClean();
    syncControls();
}

void MainWindow::showHover(const StateChange& change) {
    // A pointer move changes the status line and nothing else, so it skips the
    // rest of apply: it runs for every move of the mouse.
    if (change.status) text2_->setText(toQString(*change.status));
}

void MainWindow::showCaption() {
    const bool modified = !history_->isClean();
    setWindowTitle(modified ? caption_ + QStringLiteral("[*]") : caption_);
    setWindowModified(modified);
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
    if (change.picture == PictureSource::CompositeFile) {
        // Read as any file of the program's is: a regular file only, never waiting.
        const FileRead file = readFile(compositeBitmapPath(state_));
        if (file)
            picture.loadFromData(file.bytes.data(), static_cast<int>(file.bytes.size()), "BMP");
    }
    if (picture.isNull()) picture = pictureFromCanvas(state_.canvas, state_.compositeHeader);
    frame2_->setMapPicture(picture);
}

void MainWindow::showPictureSize() {
    const EditorState& editor = state_.editor;
    frame2_->setPointerSurfaceSize(QSize(editor.pictureWidth + 1, editor.pictureHeight + 1));
    // The sliders reach no further than the picture in memory. Setting them
    // runs their handlers when the values change, as a user's move would.
    flatScrollBar1_->setRange(0, state_.canvas.width);
    flatScrollBar2_->setRange(0, state_.canvas.height);
    flatScrollBar1_->setValue(editor.pictureWidth);
    flatScrollBar2_->setValue(editor.pictureHeight);
    showGraphicsSize();
}

void MainWindow::showGraphicsSize() {
    const EditorState& editor = state_.editor;
    frame2_->setPictureFrameSize(
        QSize(state_.controls.pictureFrameWidth, state_.controls.pictureFrameHeight));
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
    file1_->selectFile(state_.editor.currentMapFile);
}

} // namespace hq
