#pragma once
#include "view/window_layout.h"

#include <QMainWindow>
#include <QPointer>
#include <array>
#include <filesystem>
#include <functional>
#include <memory>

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
class EditHistory;
class HelpWindow;
class MapNumberWindow;
class LegendSwatch;
class MapArea;
class MassUpdateWindow;
class RoadWindow;
class PlatformServices;
struct ProgramState;
struct StateChange;
class UserQuestions;

// Form1: the terrain list and map file list on the left, the map area framed by
// four strips, the scroll bars, the menu. Its handlers hold no rules: each calls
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

    // Shows the folder settings window (Form2), prepared from the stored folders.
    void openFolderSettings();

    // Points File1 at the map folder; the count in the information line follows.
    void showMapFolder();

    MapArea* mapArea() const { return frame2_; }
    FolderSettingsWindow* folderSettingsWindow() const { return form2_; }
    MassUpdateWindow* massUpdateWindow() const { return form5_.get(); }
    MapNumberWindow* mapNumberWindow() const { return form6_; }
    RoadWindow* roadWindow() const;

  protected:
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void buildControls();
    void buildLegend();
    void buildMenus();
    void connectHandlers();
    void connectEditing();
    void connectDocumentCommands();
    void newMap();
    void saveMap();
    void copyMap();
    void endProgram();
    void connectGraphicsCommands();
    void importPicture();
    void openMapNumberWindow();
    void convertToTiles(const QString& mapNumberText);
    void exportPicture();
    void openHelp();
    void openAbout();
    void saveFolderSettings();
    // Closes every window and leaves the program.
    void closeEverything();
    void connectZoom();
    void buildZoomControls();
    void addZoomItems(QMenu* menu);
    void openRoadWindow();
    void openMassUpdate();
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
    // the program keeps up to date.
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
    void sizeMapArea();
    void scrollBarMoved();
    void showZoom();
    void syncZoomControls();
    void placeZoomText();
    void mapWheelTurned(QPoint angleDelta, Qt::KeyboardModifiers modifiers, QPointF position);
    QPointF viewMiddle() const;
    QPoint unscrolledMapOrigin() const;
    QSize initialWindowSize() const;
    void placeMapArea();
    void fitStrategicSquare();
    float toTwipsX(qreal pixels) const;
    float toTwipsY(qreal pixels) const;

    ProgramState& state_;
    PlatformServices& platform_;
    WindowGeometry geometry_;
    FolderSettingsWindow* form2_ = nullptr;
    EditHistory* history_ = nullptr;
    QString caption_;
    std::unique_ptr<MassUpdateWindow> form5_;
    QPointer<RoadWindow> form3_;
    HelpWindow* form4_ = nullptr;
    MapNumberWindow* form6_ = nullptr;
    bool ending_ = false;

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
    QAction* mnuUndo_ = nullptr;
    QAction* mnuRedo_ = nullptr;
    QAction* mnuTerrain_ = nullptr;
    QAction* mnuRoads_ = nullptr;
    QAction* mnuToggle_ = nullptr;
    QAction* mnuHex_ = nullptr;
    QAction* mnuMassChange_ = nullptr;
    QAction* mnuZoomIn_ = nullptr;
    QAction* mnuZoomOut_ = nullptr;
    QAction* mnuActualSize_ = nullptr;
    QLineEdit* textZoom_ = nullptr;
    int wheelZoomRest_ = 0; // eighths of a degree of Ctrl + wheel not yet zoomed
    QAction* mnuFolders_ = nullptr;
    QAction* mnuHowTo_ = nullptr;
    QAction* mnuAbout_ = nullptr;
};

} // namespace hq
