#pragma once
#include "settings/settings_file.h"

#include <QWidget>

class QLabel;
class QPushButton;

namespace hq {

class DriveListBox;
class FileListBox;
class FolderListBox;
class PlatformServices;

// Form2: three groups of drive list, folder list and file list (MAP files, SHP
// files, BMP files), "Save Settings" and "Cancel". Created once and afterwards
// only hidden and shown, so each group keeps its drive and folder. It shows the
// folder settings it is given; "Save Settings" hands the folders chosen to the
// main window, which checks and stores them.
class FolderSettingsWindow : public QWidget {
    Q_OBJECT
  public:
    FolderSettingsWindow(const FolderSettings& folders, PlatformServices& platform,
                         QWidget* parent = nullptr);

    // Prepares the MAP and SHP groups from the stored folders, and the BMP group
    // when its stored folder exists, and shows the window.
    void openFromMenu();

    // The folders of the three folder lists, as they stand.
    FolderSettings chosenFolders() const;

    // Hides the window and hands back to the main window: Cancel, or a save done.
    void closeToMainWindow();

  signals:
    // "Save Settings" was pressed.
    void saveChosen();
    // The window closed: the main window comes back.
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

    const FolderSettings& folders_;
    PlatformServices& platform_;
    Group mapGroup_;
    Group shpGroup_;
    Group bmpGroup_;
};

} // namespace hq
