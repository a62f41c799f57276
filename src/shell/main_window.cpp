/*
 * Builds the main window's strips, lists, sliders, buttons, legend and map viewport, then the menu
 * bar and a single-shot notice timer. User actions arrive through signal connections, the menu's
 * chosen signal and an event filter installed on several controls. Most of them become calls to
 * editing functions that take state_, and their results go to apply or showHover. Work that may
 * need to ask the user goes through runCommand with a UserQuestions object. The controls and menu_
 * must exist before connectHandlers connects to them.
 */
#include "shell/main_window.h"

#include "assets/program_icon.h"
#include "editing/changed_map.h"
#include "editing/edit_history.h"
#include "editing/edit_lock.h"
#include "editing/folder_commands.h"
#include "editing/hex_selection.h"
#include "editing/load_map.h"
#include "editing/program_state.h"
#include "editing/recovery_keeping.h"
#include "editing/view_commands.h"
#include "platform/path_text.h"
#include "shell/main_menu.h"
#include "shell/view_memory.h"
#include "view/twips.h"
#include "windows/copy_key.h"
#include "windows/file_list_box.h"
#include "windows/fitted_strip.h"
#include "windows/folder_settings_window.h"
#include "windows/help_window.h"
#include "windows/legend_panel.h"
#include "windows/map_area.h"
#include "windows/map_number_window.h"
#include "windows/map_problems_window.h"
#include "windows/map_viewport.h"
#include "windows/mass_update_window.h"
#include "windows/road_window.h"

#include <QAction>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>
#include <utility>

namespace hq {

namespace {

// Makes a read-only text strip whose Copy key goes to the window. Strip can be any QLineEdit type,
// such as FittedStrip.
template <typename Strip = QLineEdit>
Strip* makeStrip(QWidget* parent, const char* name, const QString& toolTip = {}) {
    auto* strip = new Strip(parent);
    strip->setObjectName(QString::fromLatin1(name));
    strip->setReadOnly(true);
    // Tracking sends move events with no button held, which eventFilter uses to notice that the
    // pointer has left the map.
    strip->setMouseTracking(true);
    strip->setToolTip(toolTip);
    passCopyKeyToWindow(strip); // Ctrl+C copies the map
    // Long texts show their beginning, not their end.
    QObject::connect(strip, &QLineEdit::textChanged, strip,
                     [strip] { strip->setCursorPosition(0); });
    return strip;
}

QScrollBar* makeScrollBar(QWidget* parent, const char* name, Qt::Orientation orientation) {
    auto* bar = new QScrollBar(orientation, parent);
    bar->setObjectName(QString::fromLatin1(name));
    return bar;
}

} // namespace

MainWindow::MainWindow(ProgramState& state, PlatformServices& platform, QWidget* parent)
    : QMainWindow(parent), state_(state), platform_(platform) {
    setObjectName(QStringLiteral("Form1"));
    setAcceptDrops(true); // a MAP file dropped anywhere on the window opens
    // Drawn once the window is on the screen: only the task bar shows it, and
    // drawing it at every size it is asked in was part of every start.
    QTimer::singleShot(0, this, [this] { setWindowIcon(programIcon()); });
    // connectHandlers connects to these controls and to menu_, so both are made before it runs.
    buildControls();
    menu_ = new MainMenu(menuBar());
    viewMemory_ = std::make_unique<ViewMemory>();
    noticeTimer_ = new QTimer(this);
    noticeTimer_->setObjectName(QStringLiteral("NoticeTimer"));
    // When it fires, the information line goes back to the file information; starting it again
    // before then restarts the wait.
    noticeTimer_->setSingleShot(true);
    connect(noticeTimer_, &QTimer::timeout, this, &MainWindow::showFileInformation);
    connectHandlers();
    prepareRecovery();
}

MainWindow::~MainWindow() {
    delete windows_.road; // a road window left open has no parent to take it along
}

float MainWindow::toTwipsX(qreal pixels) const {
    // Each axis has its own ratio in the editor state, so X and Y can differ.
    return pixelsToTwips(pixels, state_.editor.twipsPerPixelX);
}
float MainWindow::toTwipsY(qreal pixels) const {
    return pixelsToTwips(pixels, state_.editor.twipsPerPixelY);
}

void MainWindow::buildControls() {
    clientArea_ = new QWidget(this);
    clientArea_->setObjectName(QStringLiteral("Form1Client"));
    setCentralWidget(clientArea_);

    leftColumn_ = new QWidget(clientArea_);
    leftColumn_->setObjectName(QStringLiteral("Frame1"));
    leftColumn_->setAutoFillBackground(true); // hides the map where it scrolls under the column
    leftColumn_->installEventFilter(this);    // a click where the locked map list was

    terrainList_ = new QListWidget(clientArea_);
    terrainList_->setObjectName(QStringLiteral("List1"));
    // The first namedTerrainCount names are added in index order, so a row number equals the
    // terrain index.
    for (int i = 0; i < namedTerrainCount; ++i)
        terrainList_->addItem(QString::fromStdString(state_.terrain.terrainNames[i]));
    terrainList_->setToolTip(QStringLiteral(
        "Terraintypes - Select any number of hexes and doubleclick the right Terraintype."));

    // Shows only files matching *.MAP. Its key presses pass through eventFilter, where Enter loads
    // the current file.
    mapFileList_ = new FileListBox(QStringLiteral("*.MAP"), clientArea_);
    mapFileList_->setObjectName(QStringLiteral("File1"));
    mapFileList_->setToolTip(QStringLiteral("Select Map to be displayed"));
    mapFileList_->installEventFilter(this);

    leftStrip_ =
        makeStrip(clientArea_, "Text4", QStringLiteral("Leftclick to clear Hex-Selections"));
    rightStrip_ = makeStrip(clientArea_, "Text5");
    statusLine_ =
        makeStrip(clientArea_, "Text2", QStringLiteral("LeftClick to Clear Hex-Selections"));
    // The scroll bar and the buttons cover the left end of the top bar.
    statusLine_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    informationLine_ = makeStrip<FittedStrip>(clientArea_, "Text3");
    sizeBox_ = makeStrip(clientArea_, "Text1", QStringLiteral("Current size of Graphics"));
    // Through this filter, a left click on Text2 or Text4 and a pointer move over any of these
    // strips reach eventFilter.
    for (QLineEdit* strip :
         {statusLine_, static_cast<QLineEdit*>(informationLine_), leftStrip_, rightStrip_})
        strip->installEventFilter(this);

    // Below every control made so far, its scroll bars and zoom box above them.
    mapViewport_ = new MapViewport(state_, clientArea_);
    // The window keeps the viewport's map area so it can connect to its pointer signals.
    mapArea_ = mapViewport_->mapArea();

    widthSlider_ = makeScrollBar(clientArea_, "FlatScrollBar1", Qt::Horizontal);
    widthSlider_->setToolTip(QStringLiteral("Change Current Width of Graphics"));
    heightSlider_ = makeScrollBar(clientArea_, "FlatScrollBar2", Qt::Vertical);
    heightSlider_->setToolTip(QStringLiteral("Change Current Height of Graphics"));
    // Both sliders run from 0 to fullPictureSide.
    for (QScrollBar* slider : {widthSlider_, heightSlider_})
        slider->setRange(0, fullPictureSide);

    resetEditButton_ = new QPushButton(QStringLiteral("Reset Edit Map"), clientArea_);
    resetEditButton_->setObjectName(QStringLiteral("Command1"));
    resetEditButton_->setToolTip(QStringLiteral("Unlock Mapfileselection - if you choose a new "
                                                "mapfile before saving, your work will be lost."));
    legendToggle_ = new QPushButton(QStringLiteral("Legend Toggle"), clientArea_);
    legendToggle_->setObjectName(QStringLiteral("Command2"));

    legend_ = new LegendPanel(clientArea_);
    geometry_ = initialWindowGeometry();
}

void MainWindow::connectHandlers() {
    connect(menu_, &MainMenu::chosen, this, &MainWindow::runMenuCommand);
    connect(menu_, &MainMenu::recentMapChosen, this, &MainWindow::openRecentMap);
    // A click on any row loads the selected file, the same as Enter in the list.
    connect(mapFileList_, &QListWidget::itemClicked, this, [this] { loadMap(); });
    // Moving over the legend counts as leaving the map.
    connect(legend_, &LegendPanel::pointerMoved, this, [this] { showHover(pointerLeftMap()); });
    connect(legendToggle_, &QPushButton::clicked, this, [this] { apply(toggleLegend(state_)); });
    // Surface positions arrive in pixels and are converted to twips with the X and Y ratios before
    // the editing code sees them.
    connect(mapArea_, &MapArea::pointerMovedOnSurface, this, [this](QPointF position) {
        showHover(pointerMovedOnSurface(state_, toTwipsX(position.x()), toTwipsY(position.y())));
    });
    connect(mapArea_, &MapArea::pointerMovedOnRoad, this,
            [this](int index) { showHover(pointerMovedOnRoad(state_, index)); });
    connectEditing();
    connectGraphicsCommands();
    connectTools();
    connectViewport();
}

void MainWindow::runMenuCommand(MenuCommand command) {
    // Every command except Count has a case. Each one either opens a window or passes a state
    // change to apply, and the zoom commands anchor at the viewport's middle.
    switch (command) {
    case MenuCommand::Open:
        return openMapFromDialog();
    case MenuCommand::NewMap:
        return newMap();
    case MenuCommand::Save:
        return saveMapToItsFile();
    case MenuCommand::SaveAs:
        return saveMap();
    case MenuCommand::ExportBmp:
        return exportBmp();
    case MenuCommand::ExportPicture:
        return exportPicture();
    case MenuCommand::ReadBmp:
        return readBmp();
    case MenuCommand::ImportPicture:
        return importPicture();
    case MenuCommand::ConvertBmp:
        return openMapNumberWindow();
    case MenuCommand::EndProgram:
        return endProgram();
    case MenuCommand::CopyMap:
        return copyMap();
    case MenuCommand::Undo:
        return undo();
    case MenuCommand::Redo:
        return redo();
    case MenuCommand::TerrainOverview:
        return apply(toggleTerrainOverview(state_));
    case MenuCommand::Roads:
        return apply(toggleRoads(state_));
    case MenuCommand::StrategicView:
        return apply(toggleStrategicView(state_));
    case MenuCommand::HexSides:
        return apply(toggleHexGrid(state_));
    case MenuCommand::MassUpdate:
        return openMassUpdate();
    case MenuCommand::ZoomIn:
        return apply(zoomIn(state_, mapViewport_->middleAnchor()));
    case MenuCommand::ZoomOut:
        return apply(zoomOut(state_, mapViewport_->middleAnchor()));
    case MenuCommand::ActualSize:
        return apply(actualSize(state_, mapViewport_->middleAnchor()));
    case MenuCommand::MapProblems:
        return openProblems();
    case MenuCommand::TerrainFill:
        return apply(toggleTerrainFill(state_));
    case MenuCommand::GuessTerrain:
        return openGuessWindow();
    case MenuCommand::SmallerBrush:
        // The steps -1 and +1 are passed to changeBrushSize, which decides the new size.
        return changeBrushSize(-1);
    case MenuCommand::LargerBrush:
        return changeBrushSize(1);
    case MenuCommand::ChangeFolders:
        return openFolderSettings();
    case MenuCommand::HowTo:
        return openHelp();
    case MenuCommand::About:
        return openAbout();
    // Count is not a command; this case only keeps the switch complete.
    case MenuCommand::Count:
        break;
    }
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    // Presses with other buttons on these strips match none of the branches.
    if (event->type() == QEvent::MouseButtonPress &&
        (watched == statusLine_ || watched == leftStrip_) &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        apply(clickOnFrameStrip(state_));
    } else if (event->type() == QEvent::MouseButtonPress && watched == leftColumn_ &&
               mapFileList_->geometry().contains(leftColumn_->mapTo(
                   clientArea_, static_cast<QMouseEvent*>(event)->position().toPoint()))) {
        // A press on the left column counts only where the map list lies. The position is mapped
        // into client-area coordinates, the same ones the list's geometry uses, and tested against
        // it.
        apply(clickOnHiddenMapList(state_));
    } else if (event->type() == QEvent::MouseMove && watched != mapFileList_) {
        // The frame around the map: the pointer left the map.
        showHover(pointerLeftMap());
    } else if (watched == mapFileList_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Enter loads only when a row is current, and returning true consumes the event so the
        // list does not also act on it.
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && mapFileList_->currentItem()) {
            loadMap();
            return true;
        }
    }
    // Every other event, including Enter with no current row, is processed as usual.
    return QMainWindow::eventFilter(watched, event);
}

void MainWindow::loadMap() {
    // The file name is taken at the call and copied into the lambda that runCommand receives.
    runCommand([this, file = mapFileList_->selectedFileName()](UserQuestions& questions) {
        return hq::openMapFile(state_, questions, file);
    });
}

void MainWindow::openFolderSettings() {
    // The settings window is created once and reused, so its connections are made only once.
    if (!windows_.folderSettings) {
        windows_.folderSettings = new FolderSettingsWindow(state_.editor.folders, platform_, this);
        connect(windows_.folderSettings, &FolderSettingsWindow::saveChosen, this,
                &MainWindow::saveFolderSettings);
        connect(windows_.folderSettings, &FolderSettingsWindow::closedToMainWindow, this, [this] {
            show();
            raise();
            activateWindow();
            // A waiting map file is opened only once: std::exchange empties mapFileOnceShown_
            // before the open.
            if (!mapFileOnceShown_.empty()) openMapFile(std::exchange(mapFileOnceShown_, {}));
        });
    }
    windows_.folderSettings->openFromMenu();
}

void MainWindow::saveFolderSettings() {
    runCommand(
        [this](UserQuestions& questions) {
            // The folders are read from the settings window when the command runs; the window is
            // also passed to runCommand.
            return hq::saveFolderSettings(state_, questions,
                                          windows_.folderSettings->chosenFolders());
        },
        windows_.folderSettings);
}

void MainWindow::showMapFolder() {
    // The folder as the settings give its bytes, whatever text they make.
    mapFileList_->setFolder(std::filesystem::path(state_.editor.folders.mapfolder));
    showFolderToolTip();
    showFileInformation();
}

void MainWindow::shareShortcutsWith(QWidget* window) {
    // The same QAction objects are added, so their shortcuts in that window trigger the main
    // window's commands.
    window->addActions(menu_->itemsForOwnedWindows());
}

} // namespace hq
