// The document commands of the main window: New, Save, Copy, End Program and
// closing the window; Help and About.
#include "editing/changed_map.h"
#include "editing/document_commands.h"
#include "editing/program_state.h"
#include "platform/owned_window.h"
#include "platform/platform_services.h"
#include "shell/main_window.h"
#include "windows/about_window.h"
#include "windows/folder_settings_window.h"
#include "windows/help_window.h"
#include "windows/map_area.h"
#include "windows/map_number_window.h"
#include "windows/map_problems_window.h"
#include "windows/mass_update_window.h"
#include "windows/road_window.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>

namespace hq {

void MainWindow::connectDocumentCommands() {
    connect(newMapItem_, &QAction::triggered, this, &MainWindow::newMap);
    connect(saveToFileItem_, &QAction::triggered, this, &MainWindow::saveMapToItsFile);
    connect(saveMapItem_, &QAction::triggered, this, &MainWindow::saveMap);
    connect(copyMapItem_, &QAction::triggered, this, &MainWindow::copyMap);
    connect(endProgramItem_, &QAction::triggered, this, &MainWindow::endProgram);
    connect(howToItem_, &QAction::triggered, this, &MainWindow::openHelp);
    connect(aboutItem_, &QAction::triggered, this, &MainWindow::openAbout);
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
    if (copy == RecoveryCopyAtEnd::Remove) removeRecoveryCopy();
    for (QWidget* window :
         {static_cast<QWidget*>(folderSettingsWindow_), static_cast<QWidget*>(helpWindow_),
          static_cast<QWidget*>(massUpdateWindow_.get()), static_cast<QWidget*>(roadWindow_.data()),
          static_cast<QWidget*>(problemsWindow_)})
        if (window) window->hide();
    for (QWidget* about : findChildren<AboutWindow*>())
        about->close();
    close();
    platform_.endProgram();
}

void MainWindow::openHelp() {
    if (!helpWindow_) {
        helpWindow_ = new HelpWindow(this);
        focusOwnerWhenHidden(helpWindow_, this); // "close" and the frame alike
    }
    showInFront(helpWindow_, this);
}

void MainWindow::openAbout() {
    auto* about = new AboutWindow(platform_, this);
    focusOwnerWhenHidden(about, this);
    about->show();
}

} // namespace hq
