#pragma once
#include "view/window_layout.h"

#include <QMainWindow>
#include <array>
#include <filesystem>

class QAction;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QScrollBar;

namespace hq {

class FileListBox;
class FolderSettingsWindow;
class LegendSwatch;
class MapArea;
class PlatformServices;
struct ProgramState;

// Form1: the terrain list and map file list on the left, the map area framed by
// four strips, the scroll bars, the menu. Handlers call core routines on the
// program state and show the result; each job lives in a file of its own
// (start-up, opening a map, view commands, hover status).
class MainWindow : public QMainWindow {
    Q_OBJECT
  public:
    MainWindow(ProgramState& state, PlatformServices& platform, QWidget* parent = nullptr);
    ~MainWindow() override;

    // Start-up: caption, program folder, overlay, view state, menus, settings,
    // the map file list (or the folder settings window when a folder is missing).
    // Returns true when the main window should be shown now.
    bool startUp(const std::filesystem::path& programFolder);

    // Opening a map: the file selected in File1, or the new map requested.
    void loadMap();

    // View commands.
    void toggleHexGrid();
    void toggleRoads();
    void toggleTerrainOverview();
    void toggleLegend();
    void toggleStrategicView();
    void returnToTacticalView(float xTwips, float yTwips);

    // Shows the folder settings window (Form2), prepared from the stored folders.
    void openFolderSettings();

    // Points File1 at the map folder and shows the count and folders in Text3.
    void showMapFolder();
    // After "Save Settings": File1 lists the new map folder.
    void folderSettingsSaved();

    MapArea* mapArea() const { return frame2_; }
    FolderSettingsWindow* folderSettingsWindow() const { return form2_; }

  protected:
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void buildControls();
    void buildLegend();
    void buildMenus();
    void connectHandlers();
    QAction* addMenuItem(QMenu* menu, const char* name, const QString& caption,
                         const QKeySequence& shortcut = {});

    void layoutOverlay();
    void applyGeometry();
    QSize initialWindowSize() const;
    void placeMapArea();
    void fitStrategicSquare();
    void reassertEditLock();
    void setRoadsShown(bool shown);
    void setOutlinesShown(bool shown);

    void showHexStatus(float xTwips, float yTwips);
    void showRoadStatus(int index);
    void showFileInformation();
    void showFolderToolTip();
    void showMapFileCount();
    void showPictureSize();
    int twipsX() const;
    int twipsY() const;

    ProgramState& state_;
    PlatformServices& platform_;
    WindowGeometry geometry_;
    FolderSettingsWindow* form2_ = nullptr;

    QWidget* central_ = nullptr;
    QListWidget* list1_ = nullptr;
    FileListBox* file1_ = nullptr;
    QWidget* frame1_ = nullptr;
    QGroupBox* frame3_ = nullptr;
    std::array<QLabel*, 17> label1_{};
    std::array<LegendSwatch*, 17> shape2_{};
    QLineEdit* text1_ = nullptr;
    QLineEdit* text2_ = nullptr;
    QLineEdit* text3_ = nullptr;
    QLineEdit* text4_ = nullptr;
    QLineEdit* text5_ = nullptr;
    QScrollBar* hScroll1_ = nullptr;
    QScrollBar* vScroll1_ = nullptr;
    QScrollBar* flatScrollBar1_ = nullptr;
    QScrollBar* flatScrollBar2_ = nullptr;
    QPushButton* command1_ = nullptr;
    QPushButton* command2_ = nullptr;
    QWidget* mapViewport_ = nullptr;
    MapArea* frame2_ = nullptr;

    QAction* mnuNew_ = nullptr;
    QAction* mnuSaveMap_ = nullptr;
    QAction* mnuExport_ = nullptr;
    QAction* mnuRead_ = nullptr;
    QAction* mnuBmpShp_ = nullptr;
    QAction* mnuEnd_ = nullptr;
    QAction* mnuCopy_ = nullptr;
    QAction* mnuTerrain_ = nullptr;
    QAction* mnuRoads_ = nullptr;
    QAction* mnuToggle_ = nullptr;
    QAction* mnuHex_ = nullptr;
    QAction* mnuMassChange_ = nullptr;
    QAction* mnuFolders_ = nullptr;
    QAction* mnuHowTo_ = nullptr;
    QAction* mnuAbout_ = nullptr;
};

} // namespace hq
