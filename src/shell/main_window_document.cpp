// The document commands of the main window: New, Save, Copy, End Program and
// closing the window; Help and About.
#include "common/blank_trim.h"
#include "editing/document_commands.h"
#include "editing/mass_update_window.h"
#include "editing/program_state.h"
#include "editing/road_window.h"
#include "platform/busy_pointer.h"
#include "platform/dialog_filter.h"
#include "platform/file_list_box.h"
#include "platform/path_text.h"
#include "platform/platform_services.h"
#include "settings/folder_settings_window.h"
#include "shell/about_window.h"
#include "shell/help_window.h"
#include "shell/main_window.h"
#include "shell/map_number_window.h"
#include "view/map_area.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>

namespace hq {

void MainWindow::connectDocumentCommands() {
    connect(mnuNew_, &QAction::triggered, this, &MainWindow::newMap);
    connect(mnuSaveMap_, &QAction::triggered, this, &MainWindow::saveMap);
    connect(mnuCopy_, &QAction::triggered, this, &MainWindow::copyMap);
    connect(mnuEnd_, &QAction::triggered, this, &MainWindow::endProgram);
    connect(mnuHowTo_, &QAction::triggered, this, &MainWindow::openHelp);
    connect(mnuAbout_, &QAction::triggered, this, &MainWindow::openAbout);
}

void MainWindow::newMap() {
    state_.editor.currentMapFile = "NEW";
    newMapFromGraphicsDialog();
    state_.controls.convertEnabled = false;
    syncControls();
}

void MainWindow::newMapFromGraphicsDialog() {
    apply(beginNewMapFromGraphics(state_));
    const EditorState& editor = state_.editor;
    const QString chosen = platform_.chooseFileToOpen(
        this, {toQString(editor.folders.shpfolder),
               dialogFilter(QStringLiteral("Vornak-Graphics Files|MAP*00.SHP")),
               QStringLiteral("Select a MAPnnnxx.SHP as Graphics for the map"),
               toQString(editor.currentMapFile)});
    StateChange change;
    {
        const BusyPointer busy;
        change = newMapFromGraphics(state_, chosen.toStdString());
    }
    apply(change);
    selectCurrentMapFile();
}

void MainWindow::saveMap() {
    EditorState& editor = state_.editor;
    for (;;) {
        const QString chosen = platform_.chooseFileToSave(
            this, {toQString(editor.folders.mapfolder),
                   dialogFilter(QStringLiteral("Vornak-mapfiles|*.map")),
                   QStringLiteral("Save Current MAP-file As"), toQString(editor.currentMapFile)});
        editor.currentMapFile = chosen.toStdString();
        if (trimBlanks(editor.currentMapFile).empty()) {
            platform_.showMessage(this, QStringLiteral("No filename provided"));
            break;
        }
        // No: the dialog comes back proposing the same name.
        if (const auto replaced = fileReplacedBySave(editor.currentMapFile);
            replaced && !platform_.askYesNo(this, toQString("The mapfile " + replaced->string() +
                                                            " allready exists, do you want to "
                                                            "overwrite?")))
            continue;
        apply(saveMapAs(state_, editor.currentMapFile));
        break;
    }
    // Written or not, the map stays open and the file list comes back, now
    // listing the file just written.
    apply(endSave(state_));
    file1_->refresh();
    selectCurrentMapFile();
    showFileInformation();
}

void MainWindow::copyMap() {
    // Before any map or bitmap is shown there is no picture, and the clipboard
    // keeps what it holds.
    const QImage& picture = frame2_->mapPictureImage();
    if (!picture.isNull()) platform_.putImageOnClipboard(picture);
}

void MainWindow::endProgram() {
    // Save always releases the lock, so the question comes at most once.
    while (state_.editor.editLock &&
           platform_.askYesNo(
               this, QStringLiteral("The *.MAP file is changed, do you want to save the changes?")))
        saveMap();
    closeEverything();
}

void MainWindow::closeEvent(QCloseEvent* event) {
    // Only the user's own close asks: the program closing itself goes through
    // closeEverything first, and the system ending its session asks nobody.
    const bool fromUser = !ending_ && !qApp->isSavingSession();
    if (fromUser && state_.editor.editLock &&
        platform_.askYesNo(this, QStringLiteral("Your *.MAP has changed, do you want to save it?")))
        saveMap();
    event->accept();
    closeEverything();
}

void MainWindow::closeEverything() {
    if (ending_) return;
    ending_ = true;
    for (QWidget* window :
         {static_cast<QWidget*>(form2_), static_cast<QWidget*>(form4_),
          static_cast<QWidget*>(form5_.get()), static_cast<QWidget*>(form3_.data())})
        if (window) window->hide();
    for (QWidget* about : findChildren<AboutWindow*>())
        about->close();
    close();
    platform_.endProgram();
}

void MainWindow::openHelp() {
    if (!form4_) {
        form4_ = new HelpWindow(this);
        connect(form4_, &HelpWindow::closedToMainWindow, this, [this] { activateWindow(); });
    }
    form4_->show();
    form4_->raise();
    form4_->activateWindow();
}

void MainWindow::openAbout() {
    auto* about = new AboutWindow(platform_, this);
    about->show();
}

} // namespace hq
