#pragma once
#include "view/window_layout.h"

#include <QMainWindow>
#include <QPointF>
#include <QPointer>
#include <array>
#include <filesystem>
#include <functional>
#include <memory>

class QAction;
class QLineEdit;
class QListWidget;
class QPushButton;
class QScrollBar;
class QTimer;

namespace hq {

class FileListBox;
class FittedStrip;
class FolderSettingsWindow;
class EditHistory;
class HelpWindow;
class MapNumberWindow;
class MapProblemsWindow;
class LegendPanel;
class MapArea;
class MapViewport;
class MassUpdateWindow;
class RoadWindow;
class PlatformServices;
class RecoveryStore;
struct ProgramState;
struct StateChange;
class UserQuestions;

// Form1: the terrain list, map file list and legend on the left, the map
// viewport framed by four strips, the menu. Its handlers hold no rules: each calls
// an operation on the program state and applies what it changed (apply).
class MainWindow : public QMainWindow {
    Q_OBJECT
  public:
    MainWindow(ProgramState& state, PlatformServices& platform, QWidget* parent = nullptr);
    ~MainWindow() override;

    // Start-up: caption, program folder, overlay, view state, menus, settings,
    // the map file list (or the folder settings window when a folder is missing).
    // Returns true when the main window should be shown now.
    bool startUp(const std::filesystem::path& programFolder);

    // Opens the map selected in File1, or the new map the New command asked for.
    void loadMap();
    // Offers the recovery copies that programs which did not end normally left.
    void offerRecovery();

    // Opens a MAP file by its path (the program's argument, a dropped file),
    // asking first when a changed map would be dropped.
    void openMapFile(const std::filesystem::path& path);

    // Shows the folder settings window (Form2), prepared from the stored folders.
    void openFolderSettings();

    // Points File1 at the map folder; the count in the information line follows.
    void showMapFolder();

    MapArea* mapArea() const { return mapArea_; }
    FolderSettingsWindow* folderSettingsWindow() const { return folderSettingsWindow_; }
    MassUpdateWindow* massUpdateWindow() const { return massUpdateWindow_.get(); }
    MapNumberWindow* mapNumberWindow() const { return mapNumberWindow_; }
    RoadWindow* roadWindow() const;
    MapProblemsWindow* problemsWindow() const { return problemsWindow_; }

    // `hexquill PATH` on a start that asks for the folders first: the file
    // opens once they are chosen and the main window shows.
    void openMapFileOnceShown(const std::filesystem::path& path) { mapFileOnceShown_ = path; }

    // The desktop session ends and asks nobody: the program ends, keeping a
    // changed map as a recovery copy that the next start offers.
    void endWithTheSession();

  protected:
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void buildControls();
    void buildMenus();
    void connectHandlers();
    void connectEditing();
    void connectDocumentCommands();
    void newMap();
    void saveMap();
    void saveMapToItsFile();
    void copyMap();
    void endProgram();
    // Asks `question` while the map is changed or locked; false when the user
    // cancelled and the program goes on.
    bool mayEnd(const char* question);
    void connectGraphicsCommands();
    void importPicture();
    void importPictureInGamePalette();
    void openMapNumberWindow();
    void convertToTiles(const QString& mapNumberText);
    void exportPicture();
    void openHelp();
    void openAbout();
    void saveFolderSettings();
    // Closes every window and leaves the program; the recovery copy goes
    // unless it is kept for the next start.
    enum class RecoveryCopyAtEnd { Remove, Keep };
    void closeEverything(RecoveryCopyAtEnd copy = RecoveryCopyAtEnd::Remove);
    void addZoomItems(QMenu* menu);
    // The recovery copy while the map is changed (main_window_recovery.cpp).
    void prepareRecovery();
    void keepRecoveryCopy();
    void writeRecoveryCopy();
    void removeRecoveryCopy();
    // "Recent Maps": read at start-up, listed anew whenever the list changes.
    void loadRecentMaps();
    void showRecentMaps();
    void connectZoom();
    void addToolsMenu();
    void connectTools();
    // The Tools menu's check marks, the tool box, the map area's tool input and
    // the terrain list's current entry follow the tools the program keeps.
    void syncTools();
    void outlineToolAt(QPointF position);
    void openRoadWindow();
    void pickWithAlt(Qt::MouseButton button, Qt::KeyboardModifiers modifiers);
    void openMassUpdate();
    void connectProblems();
    void openProblems();
    // The secondary window that asked for input has answered: the main window
    // takes input and the focus again.
    void takeInputAgain();
    QAction* addMenuItem(QMenu* menu, const char* name, const QString& caption,
                         const QKeySequence& shortcut = {});

    // Runs a command that asks the user through dialogs over `asker` (this
    // window when none is given), then shows what it changed.
    void runCommand(const std::function<StateChange(UserQuestions&)>& command,
                    QWidget* asker = nullptr);
    // Shows what an operation changed, then brings every control whose state
    // the program keeps up to date. The open map is checked again first, so the
    // road end marks, the problems window and the file information line follow
    // every edit, undo and redo.
    void apply(const StateChange& change);
    void syncControls();
    // The status line after a pointer move over the map or its frame.
    void showHover(const StateChange& change);
    void showPicture(const StateChange& change);
    void showPictureSize();
    void showGraphicsSize();
    void showFileInformation();
    void showFolderToolTip();
    // The caption, with the modified mark while the map differs from the one
    // last opened or saved.
    void showCaption();
    void selectCurrentMapFile();

    void applyGeometry();
    // The file information line's text ends left of the boxes lying on it.
    void fitInformationLine();
    QSize initialWindowSize() const;
    float toTwipsX(qreal pixels) const;
    float toTwipsY(qreal pixels) const;

    ProgramState& state_;
    PlatformServices& platform_;
    WindowGeometry geometry_;
    FolderSettingsWindow* folderSettingsWindow_ = nullptr;
    EditHistory* history_ = nullptr;
    QString caption_;
    std::unique_ptr<MassUpdateWindow> massUpdateWindow_;
    QPointer<RoadWindow> roadWindow_;
    HelpWindow* helpWindow_ = nullptr;
    MapNumberWindow* mapNumberWindow_ = nullptr;
    MapProblemsWindow* problemsWindow_ = nullptr;
    bool ending_ = false;
    std::filesystem::path mapFileOnceShown_;
    std::unique_ptr<RecoveryStore> recovery_;
    QTimer* recoveryTimer_ = nullptr;

    // The client area: the left column (terrain list, map file list, legend),
    // the frame strips around the map, the map viewport.
    QWidget* clientArea_ = nullptr;
    QWidget* leftColumn_ = nullptr;
    QListWidget* terrainList_ = nullptr;
    FileListBox* mapFileList_ = nullptr;
    LegendPanel* legend_ = nullptr;
    QLineEdit* statusLine_ = nullptr;
    FittedStrip* informationLine_ = nullptr;
    QLineEdit* sizeBox_ = nullptr;
    QLineEdit* leftStrip_ = nullptr;
    QLineEdit* rightStrip_ = nullptr;
    QScrollBar* widthSlider_ = nullptr;
    QScrollBar* heightSlider_ = nullptr;
    QPushButton* resetEditButton_ = nullptr;
    QPushButton* legendToggle_ = nullptr;
    MapViewport* mapViewport_ = nullptr;
    MapArea* mapArea_ = nullptr;

    QAction* newMapItem_ = nullptr;
    QAction* saveToFileItem_ = nullptr;
    QAction* saveMapItem_ = nullptr;
    QAction* exportItem_ = nullptr;
    QAction* readBmpItem_ = nullptr;
    QAction* importPictureItem_ = nullptr;
    QAction* convertItem_ = nullptr;
    QAction* endProgramItem_ = nullptr;
    QMenu* recentMapsMenu_ = nullptr;
    QAction* copyMapItem_ = nullptr;
    QAction* undoItem_ = nullptr;
    QAction* redoItem_ = nullptr;
    QAction* terrainOverviewItem_ = nullptr;
    QAction* roadsItem_ = nullptr;
    QAction* strategicViewItem_ = nullptr;
    QAction* hexSidesItem_ = nullptr;
    QAction* massUpdateItem_ = nullptr;
    QAction* zoomInItem_ = nullptr;
    QAction* zoomOutItem_ = nullptr;
    QAction* actualSizeItem_ = nullptr;
    std::array<QAction*, 5> toolItems_{};  // Select Hexes .. Draw Roads
    std::array<QAction*, 3> brushItems_{}; // 1, 7, 19 hexes
    QAction* smallerBrushItem_ = nullptr;
    QAction* largerBrushItem_ = nullptr;
    QAction* problemsItem_ = nullptr;
    QAction* changeFoldersItem_ = nullptr;
    QAction* howToItem_ = nullptr;
    QAction* aboutItem_ = nullptr;
};

} // namespace hq
