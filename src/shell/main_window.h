#pragma once
#include "view/window_layout.h"

#include <QMainWindow>
#include <QPointF>
#include <QPointer>
#include <filesystem>
#include <functional>
#include <memory>

class QLineEdit;
class QListWidget;
class QPushButton;
class QScrollBar;
class QTimer;

namespace hq {

class FileListBox;
class FittedStrip;
class FolderSettingsWindow;
class GuessWindow;
class HelpWindow;
class LegendPanel;
class MainMenu;
class MapArea;
class MapNumberWindow;
class MapProblemsWindow;
class MapViewport;
class MassUpdateWindow;
class PlatformServices;
class RecoveryKeeping;
class RoadWindow;
enum class MenuCommand;
struct ProgramState;
struct StateChange;
class UserQuestions;
class ViewMemory;

// How the view starts: as the last run left it, or as on a first run
// (`--reset-view`).
enum class StartView { Remembered, Reset };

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
    // Then the view kept from the last run, unless `start` resets it.
    // Returns true when the main window should be shown now.
    bool startUp(const std::filesystem::path& programFolder,
                 StartView start = StartView::Remembered);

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
    FolderSettingsWindow* folderSettingsWindow() const { return windows_.folderSettings; }
    MassUpdateWindow* massUpdateWindow() const { return windows_.massUpdate.get(); }
    MapNumberWindow* mapNumberWindow() const { return windows_.mapNumber; }
    RoadWindow* roadWindow() const;
    MapProblemsWindow* problemsWindow() const { return windows_.problems; }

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
    // The secondary windows, made on first use.
    struct OwnedWindows {
        FolderSettingsWindow* folderSettings = nullptr;
        std::unique_ptr<MassUpdateWindow> massUpdate; // no parent: it disables Form1
        QPointer<RoadWindow> road;                    // no parent: it disables Form1
        HelpWindow* help = nullptr;
        MapNumberWindow* mapNumber = nullptr;
        MapProblemsWindow* problems = nullptr;
        GuessWindow* guess = nullptr;
    };

    void buildControls();
    void connectHandlers();
    void connectEditing();
    void connectTools();
    void connectViewport();
    void connectGraphicsCommands();
    void runMenuCommand(MenuCommand command);
    void openMapFromDialog();
    void newMap();
    void saveMap();
    void saveMapToItsFile();
    void copyMap();
    void undo();
    void redo();
    void endProgram();
    // Asks `question` while the map is changed or locked; false when the user
    // cancelled and the program goes on.
    bool mayEnd(const char* question);
    void readBmp();
    void importPicture();
    void openMapNumberWindow();
    void convertBmpToShp(const QString& mapNumberText);
    void exportBmp();
    void exportPicture();
    void openHelp();
    void openAbout();
    void saveFolderSettings();
    // Closes every window and leaves the program; the recovery copy goes
    // unless it is kept for the next start.
    enum class RecoveryCopyAtEnd { Remove, Keep };
    void closeEverything(RecoveryCopyAtEnd copy = RecoveryCopyAtEnd::Remove);
    // The recovery copy while the map is changed (main_window_recovery.cpp).
    void prepareRecovery();
    void keepRecoveryCopy();
    void writeRecoveryCopy();
    // "Recent Maps": read at start-up, listed anew whenever the list changes.
    void loadRecentMaps();
    void openRecentMap(const std::filesystem::path& path);
    void changeBrushSize(int steps);
    // The tool box, the map area's tool input and the terrain list's current
    // entry follow the tools the program keeps.
    void syncTools();
    void outlineToolAt(QPointF position);
    void openRoadWindow();
    void pickWithAlt(Qt::MouseButton button, Qt::KeyboardModifiers modifiers);
    void openMassUpdate();
    void openProblems();
    // The problems window, when open, shows the map's problems as they are now
    // and what each line's buttons offer.
    void showProblemList();
    // "Guess Terrain..." (main_window_guess.cpp): the window, and the guess
    // following the map a moment after each edit.
    void openGuessWindow();
    void showGuessWindow();
    void followEditsWithTheGuess();
    void compareTerrainInProblems(bool compared);
    // The main window's shortcuts also act from a small window it owns.
    void shareShortcutsWith(QWidget* window);
    // The secondary window that asked for input has answered: the main window
    // takes input and the focus again.
    void takeInputAgain();

    // Runs a command that asks the user through dialogs over `asker` (this
    // window when none is given), then shows what it changed.
    void runCommand(const std::function<StateChange(UserQuestions&)>& command,
                    QWidget* asker = nullptr);
    // Shows what an operation changed, routes what it asks of other windows,
    // then brings every control whose state the program keeps up to date.
    void apply(const StateChange& change);
    void syncControls();
    // The status line after a pointer move over the map or its frame.
    void showHover(const StateChange& change);
    void showPicture(const StateChange& change);
    void showPictureSize();
    void showGraphicsSize();
    void showFileInformation();
    // A passing notice on the information line, which shows its own text again
    // a few seconds later.
    void showNotice(const std::string& notice);
    void showFolderToolTip();
    // The caption, with the modified mark while the map differs from the one
    // last opened or saved.
    void showCaption();
    void selectCurrentMapFile();

    void applyGeometry();
    // The file information line's text ends left of the boxes lying on it.
    void fitInformationLine();
    // How much of the line its text keeps, with `end` its most needed part.
    int informationTextRoom(const QString& end) const;
    QSize initialWindowSize() const;
    float toTwipsX(qreal pixels) const;
    float toTwipsY(qreal pixels) const;

    ProgramState& state_;
    PlatformServices& platform_;
    WindowGeometry geometry_;
    QString caption_;
    MainMenu* menu_ = nullptr;
    OwnedWindows windows_;
    bool ending_ = false;
    std::filesystem::path mapFileOnceShown_;
    std::unique_ptr<RecoveryKeeping> recovery_;
    QTimer* recoveryTimer_ = nullptr;
    QTimer* guessAgainTimer_ = nullptr; // a moment after an edit, while a guess is shown
    std::unique_ptr<ViewMemory> viewMemory_;
    QTimer* noticeTimer_ = nullptr;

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
};

} // namespace hq
