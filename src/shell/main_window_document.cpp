// The document commands of the main window: New, Save, Copy, End Program and
// closing the window; Help and About.
#include "editing/changed_map.h"
#include "editing/document_commands.h"
#include "editing/program_state.h"
#include "editing/recovery_keeping.h"
#include "platform/platform_services.h"
#include "shell/main_window.h"
#include "shell/view_memory.h"
#include "windows/about_window.h"
#include "windows/folder_settings_window.h"
#include "windows/help_window.h"
#include "windows/map_area.h"
#include "windows/map_number_window.h"
#include "windows/map_problems_window.h"
#include "windows/mass_update_window.h"
#include "windows/owned_window.h"
#include "windows/road_window.h"

#include <QApplication>
#include <QCloseEvent>

namespace hq {

void MainWindow::openMapFromDialog() {
    runCommand(
        [this](UserQuestions& questions) { return hq::openMapFromDialog(state_, questions); });
}

void MainWindow::newMap() {
    runCommand([this](UserQuestions& questions) { return hq::newMap(state_, questions); });
}

void MainWindow::saveMap() {
    runCommand([this](UserQuestions& questions) { return hq::saveMap(state_, questions); });
}

void MainWindow::saveMapToItsFile() {
    runCommand(
        [this](UserQuestions& questions) { return hq::saveMapToItsFile(state_, questions); });
}

void MainWindow::copyMap() {
    // Before any map or bitmap is shown there is no picture, and the clipboard
    // keeps what it holds.
    const QImage& picture = mapArea_->mapPictureImage();
    if (!picture.isNull()) platform_.putImageOnClipboard(picture);
}

bool MainWindow::mayEnd(const char* question) {
    bool mayEnd = false;
    runCommand([&](UserQuestions& questions) {
        mayEnd = mayEndProgram(state_, questions, question);
        return StateChange{};
    });
    return mayEnd;
}

void MainWindow::endProgram() {
    if (mayEnd(endProgramQuestion)) closeEverything();
}

void MainWindow::closeEvent(QCloseEvent* event) {
    // Only the user's own close asks: the program closing itself goes through
    // closeEverything first, and the system ending its session asks nobody.
    event->accept();
    if (ending_) return;
    if (qApp->isSavingSession()) {
        endWithTheSession();
        return;
    }
    if (!mayEnd(changedMapQuestion)) {
        event->ignore();
        return;
    }
    closeEverything();
}

void MainWindow::endWithTheSession() {
    if (ending_) return;
    writeRecoveryCopy(); // the edits since the last copy too; nothing for an unchanged map
    closeEverything(RecoveryCopyAtEnd::Keep);
}

void MainWindow::closeEverything(RecoveryCopyAtEnd copy) {
    if (ending_) return;
    ending_ = true;
    // A normal end: the user has answered for the map.
    if (copy == RecoveryCopyAtEnd::Remove) recovery_->removeCopy();
    viewMemory_->store(state_, *this); // before any window goes
    for (QWidget* window :
         {static_cast<QWidget*>(windows_.folderSettings), static_cast<QWidget*>(windows_.help),
          static_cast<QWidget*>(windows_.massUpdate.get()),
          static_cast<QWidget*>(windows_.road.data()), static_cast<QWidget*>(windows_.problems)})
        if (window) window->hide();
    for (QWidget* about : findChildren<AboutWindow*>())
        about->close();
    close();
    platform_.endProgram();
}

void MainWindow::openHelp() {
    if (!windows_.help) {
        windows_.help = new HelpWindow(this);
        shareShortcutsWith(windows_.help);
        focusOwnerWhenHidden(windows_.help, this); // "close" and the frame alike
    }
    showInFront(windows_.help, this);
}

void MainWindow::openAbout() {
    auto* about = new AboutWindow(platform_, this);
    focusOwnerWhenHidden(about, this);
    about->show();
}

} // namespace hq
