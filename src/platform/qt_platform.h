/*
 * A final implementation of PlatformServices whose overrides cover message and question boxes,
 * file choosers for opening and saving, putting an image on the clipboard, starting system
 * information, ending the program and listing drive roots.
 */
#pragma once
#include "platform/platform_services.h"

namespace hq {

class QtPlatform final : public PlatformServices {
  public:
    void showMessage(QWidget* parent, const QString& text) override;
    bool askYesNo(QWidget* parent, const QString& text) override;
    ButtonAnswer askYesNoCancel(QWidget* parent, const QString& text) override;
    QString chooseFileToOpen(QWidget* parent, const FileDialogRequest& request) override;
    QString chooseFileToSave(QWidget* parent, const FileDialogRequest& request) override;
    void putImageOnClipboard(const QImage& image) override;
    bool startSystemInformation() override;
    void endProgram() override;
    QStringList driveRoots() override;
};

} // namespace hq
