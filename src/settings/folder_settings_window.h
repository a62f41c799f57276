#pragma once
#include "settings/settings_file.h"

#include <QWidget>
#include <filesystem>

class QLabel;
class QPushButton;

namespace hq {

class DriveListBox;
class FileListBox;
class FolderListBox;
class PlatformServices;

// Form2: three groups of drive list, folder list and file list (MAP files, SHP
// files, BMP files), "Save Settings" and "Cancel". Created once and afterwards
// only hidden and shown, so each group keeps its drive and folder. It changes
// the folder settings it is given and writes them to "hexquill.ini" in the
// program folder.
class FolderSettingsWindow : public QWidget {
    Q_OBJECT
  public:
    FolderSettingsWindow(FolderSettings& folders, std::filesystem::path programFolder,
                         PlatformServices& platform, QWidget* parent = nullptr);

    // Prepares the MAP and SHP groups from the stored folders and shows the window.
    void openFromMenu();

    void saveSettings();
    void cancel();

  signals:
    // The settings were saved: the main window lists the new map folder.
    void settingsSaved();
    // Either button closed the window: the main window comes back.
    void closedToMainWindow();

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    struct Group {
        DriveListBox* drive = nullptr;
        FolderListBox* folder = nullptr;
        FileListBox* files = nullptr;
    };
    Group makeGroup(int number, const QString& caption, const QString& pattern);
    void prepareGroup(Group& group, const std::string& folder);
    void driveChanged(Group& group);

    FolderSettings& folders_;
    std::filesystem::path programFolder_;
    PlatformServices& platform_;
    Group mapGroup_;
    Group shpGroup_;
    Group bmpGroup_;
};

} // namespace hq
