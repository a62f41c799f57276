#pragma once
#include <QImage>
#include <QString>
#include <QStringList>

class QWidget;

namespace hq {

// What a file dialog is asked for: the start folder, a filter such as
// "BMP files (*.bmp)", the title and a proposed file name.
struct FileDialogRequest {
    QString initialFolder;
    QString filter;
    QString title;
    QString proposedName;
};

// The button a question with Yes, No and Cancel was answered with.
enum class ButtonAnswer { Yes, No, Cancel };

// The services the windows need from the desktop. The Qt implementation talks
// to the real desktop; the scripted one answers from a queue so tests can drive
// every dialog and read every message shown.
class PlatformServices {
  public:
    virtual ~PlatformServices() = default;

    // A message box titled "Hexquill" with an OK button.
    virtual void showMessage(QWidget* parent, const QString& text) = 0;
    // A message box with Yes and No; true for Yes.
    virtual bool askYesNo(QWidget* parent, const QString& text) = 0;
    // A message box with Yes, No and Cancel; Escape or closing it is Cancel.
    virtual ButtonAnswer askYesNoCancel(QWidget* parent, const QString& text) = 0;
    // The chosen path, or an empty text when cancelled.
    virtual QString chooseFileToOpen(QWidget* parent, const FileDialogRequest& request) = 0;
    virtual QString chooseFileToSave(QWidget* parent, const FileDialogRequest& request) = 0;
    virtual void putImageOnClipboard(const QImage& image) = 0;
    // Starts the system's information program; false when there is none or it
    // could not be started.
    virtual bool startSystemInformation() = 0;
    // Leaves the event loop once every window is closed.
    virtual void endProgram() = 0;
    // The roots the drive lists offer (on Linux "/" and the mounted volumes).
    virtual QStringList driveRoots() = 0;
};

} // namespace hq
