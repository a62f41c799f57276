// Showing what an operation changed: the one place where the program state
// reaches Form1's controls.
#include "common/file_io.h"
#include "editing/graphics_commands.h"
#include "editing/load_map.h"
#include "editing/map_title.h"
#include "editing/menu_states.h"
#include "editing/program_state.h"
#include "editing/state_change.h"
#include "platform/path_text.h"
#include "platform/platform_services.h"
#include "render/map_picture.h"
#include "shell/main_menu.h"
#include "shell/main_window.h"
#include "shell/platform_questions.h"
#include "view/status_text.h"
#include "windows/file_list_box.h"
#include "windows/fitted_strip.h"
#include "windows/folder_settings_window.h"
#include "windows/legend_panel.h"
#include "windows/map_area.h"
#include "windows/map_number_window.h"
#include "windows/map_problems_window.h"
#include "windows/map_viewport.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>

namespace hq {

void MainWindow::runCommand(const std::function<StateChange(UserQuestions&)>& command,
                            QWidget* asker) {
    PlatformQuestions questions(platform_, asker ? asker : this,
                                [this](const StateChange& soFar) { apply(soFar); });
    apply(command(questions));
}

void MainWindow::apply(const StateChange& change) {
    // The windows a command is done with go before its messages show.
    if (change.conversionEnded && windows_.mapNumber) windows_.mapNumber->hide();
    if (change.foldersSaved && windows_.folderSettings)
        windows_.folderSettings->closeToMainWindow();
    for (const std::string& message : change.messages)
        platform_.showMessage(this, toQString(message));
    if (change.wholeOverlay) {
        mapArea_->overlayChanged();
    } else {
        for (const int index : change.overlayElements)
            mapArea_->overlayElementChanged(index);
    }
    showPicture(change);
    if (change.zoom) mapViewport_->showZoom();
    if (change.scroll || change.zoom) mapViewport_->showScroll(change.scroll);
    if (change.pictureSize) showPictureSize();
    if (change.graphicsSize) showGraphicsSize();
    if (change.mapFolderChanged) showMapFolder();
    if (change.mapFilesChanged) mapFileList_->refresh();
    if (change.selectCurrentMapFile) selectCurrentMapFile();
    if (change.recentMapsChanged) menu_->showRecentMaps(state_.editor.recentMaps);
    if (change.fileInformation || change.problems) showFileInformation();
    if (change.notice) showNotice(*change.notice);
    showProblemList(); // what its buttons offer may change with any edit
    if (change.status) statusLine_->setText(toQString(*change.status));
    keepRecoveryCopy();
    syncControls();
    followEditsWithTheGuess();
    showGuessWindow();
    if (change.roadDirectionsAsked) openRoadWindow();
}

void MainWindow::showHover(const StateChange& change) {
    // A pointer move changes the status line and nothing else, so it skips the
    // rest of apply: it runs for every move of the mouse.
    if (change.status) statusLine_->setText(toQString(*change.status));
}

void MainWindow::showCaption() {
    // The map's name first, with the mark of unsaved changes after it.
    const QString name = toQString(mapTitleName(state_));
    const QString title = name.isEmpty() ? caption_ : name + QStringLiteral("[*] - ") + caption_;
    if (windowTitle() != title) setWindowTitle(title);
    setWindowModified(!name.isEmpty() && mapChanged(state_));
}

void MainWindow::syncControls() {
    const ControlStates& controls = state_.controls;
    const ViewFlags& view = state_.view;
    mapFileList_->setVisible(controls.fileListShown);
    terrainList_->setVisible(controls.terrainListShown);
    legend_->setVisible(controls.legendShown);
    resetEditButton_->setVisible(state_.editor.editLock);
    legendToggle_->setVisible(view.terrainOverviewShown);
    widthSlider_->setVisible(controls.slidersShown);
    heightSlider_->setVisible(controls.slidersShown);
    menu_->sync(menuStates(state_));
    showCaption();

    mapArea_->setHexGridShown(view.hexGridShown);
    mapArea_->setTerrainFillShown(view.terrainFillShown);
    mapArea_->setPointerSurfaceShown(controls.pointerSurfaceShown);
    mapArea_->setPictureFrameShown(controls.pictureFrameShown);
    // The strategic view shows the whole picture: nothing scrolls or zooms and
    // the pointer surface takes no input.
    mapArea_->setPointerSurfaceEnabled(!view.strategicView);
    for (QScrollBar* slider : {widthSlider_, heightSlider_})
        slider->setEnabled(!view.strategicView);
    mapViewport_->syncControls();
    syncTools();
    fitInformationLine(); // the zoom box may have moved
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
    mapArea_->setMapPicture(picture);
}

void MainWindow::showPictureSize() {
    const EditorState& editor = state_.editor;
    mapArea_->setPointerSurfaceSize(QSize(editor.pictureWidth + 1, editor.pictureHeight + 1));
    // The sliders reach no further than the picture in memory. Setting them
    // runs their handlers when the values change, as a user's move would.
    widthSlider_->setRange(0, state_.canvas.width);
    heightSlider_->setRange(0, state_.canvas.height);
    widthSlider_->setValue(editor.pictureWidth);
    heightSlider_->setValue(editor.pictureHeight);
    showGraphicsSize();
}

void MainWindow::showGraphicsSize() {
    const EditorState& editor = state_.editor;
    mapArea_->setPictureFrameSize(
        QSize(state_.controls.pictureFrameWidth, state_.controls.pictureFrameHeight));
    sizeBox_->setText(toQString(mapSizeText(editor.pictureWidth, editor.pictureHeight)));
}

void MainWindow::showFileInformation() {
    informationLine_->setText(toQString(fileInformationText(state_, mapFileList_->count())));
    fitInformationLine(); // its most needed part may be another now
}

void MainWindow::showNotice(const std::string& notice) {
    informationLine_->setText(toQString(notice));
    noticeTimer_->start(4000);
}

void MainWindow::showFolderToolTip() {
    const FolderSettings& folders = state_.editor.folders;
    informationLine_->setToolTip(toQString("Reading *.MAP from: " + folders.mapfolder +
                                           " - Reading Graphics from: " + folders.shpfolder));
}

void MainWindow::selectCurrentMapFile() {
    mapFileList_->selectFile(listedMapFile(state_));
}

} // namespace hq
