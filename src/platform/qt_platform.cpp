#include "platform/qt_platform.h"

#include "common/app_info.h"

#include <QApplication>
#include <QClipboard>
#include <QFileDialog>
#include <QMessageBox>
#include <QProcess>
#include <QStandardPaths>
#include <QStorageInfo>

namespace hq {

namespace {

// Without a window manager nothing gives the keyboard focus back when a dialog
// closes, and the window under it takes no key until the user clicks it.
void giveFocusBack(QWidget* parent) {
    if (!parent) return;
    QWidget* window = parent->window();
    if (window->isVisible()) window->activateWindow();
}

QString dialogPath(QWidget* parent, const FileDialogRequest& request,
                   QFileDialog::AcceptMode mode) {
    // Qt's own dialog behaves alike on every desktop, and matches patterns
    // without regard to case as the game's file system does.
    QFileDialog dialog(parent, request.title, request.initialFolder, request.filter);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(mode);
    // The program asks about replacing a file itself, once.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    dialog.setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile
                                                       : QFileDialog::AnyFile);
    if (!request.proposedName.isEmpty()) dialog.selectFile(request.proposedName);
    const bool chosen = dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty();
    dialog.hide();
    giveFocusBack(parent);
    return chosen ? dialog.selectedFiles().constFirst() : QString();
}

} // namespace

void QtPlatform::showMessage(QWidget* parent, const QString& text) {
    QMessageBox::information(parent, app::productName, text, QMessageBox::Ok);
    giveFocusBack(parent);
}

bool QtPlatform::askYesNo(QWidget* parent, const QString& text) {
    const bool yes = QMessageBox::question(parent, app::productName, text,
                                           QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
    giveFocusBack(parent);
    return yes;
}

ButtonAnswer QtPlatform::askYesNoCancel(QWidget* parent, const QString& text) {
    // Cancel is the default, so a hasty Return drops nothing.
    switch (QMessageBox::question(parent, app::productName, text,
                                  QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel,
                                  QMessageBox::Cancel)) {
    case QMessageBox::Yes:
        return ButtonAnswer::Yes;
    case QMessageBox::No:
        return ButtonAnswer::No;
    default:
        return ButtonAnswer::Cancel;
    }
}

QString QtPlatform::chooseFileToOpen(QWidget* parent, const FileDialogRequest& request) {
    return dialogPath(parent, request, QFileDialog::AcceptOpen);
}

QString QtPlatform::chooseFileToSave(QWidget* parent, const FileDialogRequest& request) {
    return dialogPath(parent, request, QFileDialog::AcceptSave);
}

void QtPlatform::putImageOnClipboard(const QImage& image) {
    QApplication::clipboard()->clear();
    QApplication::clipboard()->setImage(image);
}

// Where the registry would name the system information program, the usual
// such programs on the PATH stand in, first found first.
static QString systemInformationProgram() {
    for (const char* name :
         {"msinfo32", "hardinfo2", "hardinfo", "kinfocenter", "gnome-system-monitor"}) {
        const QString program = QStandardPaths::findExecutable(QString::fromLatin1(name));
        if (!program.isEmpty()) return program;
    }
    return {};
}

bool QtPlatform::startSystemInformation() {
    const QString program = systemInformationProgram();
    // Started directly, never through a shell.
    return !program.isEmpty() && QProcess::startDetached(program, {});
}

void QtPlatform::endProgram() {
    QApplication::quit();
}

QStringList QtPlatform::driveRoots() {
    QStringList roots;
    for (const QStorageInfo& volume : QStorageInfo::mountedVolumes()) {
        if (!volume.isValid()) continue;
        const QString root = volume.rootPath();
        if (!roots.contains(root)) roots.append(root);
    }
    roots.sort();
    const QString systemRoot = QDir::rootPath();
    roots.removeAll(systemRoot);
    roots.prepend(systemRoot);
    return roots;
}

} // namespace hq
