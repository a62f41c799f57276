#include "shell/main_window.h"

#include "assets/program_icon.h"
#include "editing/changed_map.h"
#include "editing/folder_commands.h"
#include "editing/hex_selection.h"
#include "editing/load_map.h"
#include "editing/program_state.h"
#include "editing/view_commands.h"
#include "platform/busy_pointer.h"
#include "platform/copy_key.h"
#include "platform/path_text.h"
#include "platform/recovery_store.h"
#include "shell/edit_history.h"
#include "view/twips.h"
#include "windows/file_list_box.h"
#include "windows/fitted_strip.h"
#include "windows/folder_settings_window.h"
#include "windows/legend_panel.h"
#include "windows/map_area.h"
#include "windows/map_viewport.h"
#include "windows/mass_update_window.h"
#include "windows/road_window.h"

#include <QAction>
#include <QCloseEvent>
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

template <typename Strip = QLineEdit>
Strip* makeStrip(QWidget* parent, const char* name, const QString& toolTip = {}) {
    auto* strip = new Strip(parent);
    strip->setObjectName(QString::fromLatin1(name));
    strip->setReadOnly(true);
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
    buildControls();
    history_ = new EditHistory(
        state_,
        [this](const StateChange& change) {
            apply(change);
            mapArea_->hoverAgain(); // the hex under the pointer may read otherwise now
        },
        this);
    connect(history_, &QUndoStack::cleanChanged, this, &MainWindow::showCaption);
    buildMenus();
    connectHandlers();
    prepareRecovery();
}

MainWindow::~MainWindow() {
    delete roadWindow_; // a road window left open has no parent to take it along
    // The history says it is clean as it goes, when the caption is gone already.
    disconnect(history_, nullptr, this, nullptr);
}

float MainWindow::toTwipsX(qreal pixels) const {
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

    terrainList_ = new QListWidget(clientArea_);
    terrainList_->setObjectName(QStringLiteral("List1"));
    for (int i = 0; i < namedTerrainCount; ++i)
        terrainList_->addItem(QString::fromStdString(state_.terrain.terrainNames[i]));
    terrainList_->setToolTip(QStringLiteral(
        "Terraintypes - Select any number of hexes and doubleclick the right Terraintype."));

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
    for (QLineEdit* strip :
         {statusLine_, static_cast<QLineEdit*>(informationLine_), leftStrip_, rightStrip_})
        strip->installEventFilter(this);

    // Below every control made so far, its scroll bars and zoom box above them.
    mapViewport_ = new MapViewport(state_, clientArea_);
    mapArea_ = mapViewport_->mapArea();

    widthSlider_ = makeScrollBar(clientArea_, "FlatScrollBar1", Qt::Horizontal);
    widthSlider_->setToolTip(QStringLiteral("Change Current Width of Graphics"));
    heightSlider_ = makeScrollBar(clientArea_, "FlatScrollBar2", Qt::Vertical);
    heightSlider_->setToolTip(QStringLiteral("Change Current Height of Graphics"));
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

QAction* MainWindow::addMenuItem(QMenu* menu, const char* name, const QString& caption,
                                 const QKeySequence& shortcut) {
    QAction* action = menu->addAction(caption);
    action->setObjectName(QString::fromLatin1(name));
    action->setShortcut(shortcut);
    return action;
}

void MainWindow::buildMenus() {
    auto addMenu = [this](const char* name, const QString& caption) {
        QMenu* menu = menuBar()->addMenu(caption);
        menu->setObjectName(QString::fromLatin1(name));
        return menu;
    };
    auto addSeparator = [](QMenu* menu, const char* name) {
        menu->addSeparator()->setObjectName(QString::fromLatin1(name));
    };

    QMenu* file = addMenu("mnu_file", QStringLiteral("File"));
    newMapItem_ = addMenuItem(file, "mnu_new", QStringLiteral("New *.Map"));
    addSeparator(file, "skil3");
    saveToFileItem_ = addMenuItem(file, "mnu_save", QStringLiteral("Save *.Map"),
                                  QKeySequence(QStringLiteral("Ctrl+S")));
    saveMapItem_ = addMenuItem(file, "mnu_save_map", QStringLiteral("Save *.Map As"),
                               QKeySequence(QStringLiteral("Ctrl+Shift+S")));
    exportItem_ = addMenuItem(file, "mnu_export", QStringLiteral("Save Current BMP As"));
    addSeparator(file, "skil1");
    readBmpItem_ = addMenuItem(file, "mnu_read", QStringLiteral("Read BMP"));
    importPictureItem_ =
        addMenuItem(file, "mnu_import_picture", QStringLiteral("Import Picture..."));
    convertItem_ = addMenuItem(file, "mnu_bmp_shp", QStringLiteral("Convert BMP to SHP"));
    addSeparator(file, "skil2");
    endProgramItem_ = addMenuItem(file, "mnu_end", QStringLiteral("End Program"),
                                  QKeySequence(QStringLiteral("Ctrl+Q")));
    addSeparator(file, "mnu_recentfill");
    recentMapsMenu_ = file->addMenu(QStringLiteral("Recent Maps"));
    recentMapsMenu_->setObjectName(QStringLiteral("mnu_recent"));

    QMenu* edit = addMenu("mnu_edit", QStringLiteral("Edit"));
    copyMapItem_ = addMenuItem(edit, "mnu_copy", QStringLiteral("Copy Map"),
                               QKeySequence(QStringLiteral("Ctrl+C")));
    // Undo and redo come after the menu's own item; each names its step.
    addSeparator(edit, "mnu_editfill");
    undoItem_ = history_->createUndoAction(edit, QStringLiteral("Undo"));
    undoItem_->setObjectName(QStringLiteral("mnu_undo"));
    undoItem_->setShortcut(QKeySequence(QStringLiteral("Ctrl+Z")));
    edit->addAction(undoItem_);
    redoItem_ = history_->createRedoAction(edit, QStringLiteral("Redo"));
    redoItem_->setObjectName(QStringLiteral("mnu_redo"));
    redoItem_->setShortcuts(
        {QKeySequence(QStringLiteral("Ctrl+Shift+Z")), QKeySequence(QStringLiteral("Ctrl+Y"))});
    edit->addAction(redoItem_);

    QMenu* mapSettings = addMenu("mnu_mapset", QStringLiteral("Map Settings"));
    terrainOverviewItem_ =
        addMenuItem(mapSettings, "mnu_terrain", QStringLiteral("Toggle Terrain Overview"),
                    QKeySequence(QStringLiteral("Ctrl+O")));
    roadsItem_ = addMenuItem(mapSettings, "mnu_roads", QStringLiteral("Toggle Roads"),
                             QKeySequence(QStringLiteral("Ctrl+R")));
    addSeparator(mapSettings, "mnu_mapfill");
    strategicViewItem_ = addMenuItem(mapSettings, "mnu_toggle", QStringLiteral("Strategic View"),
                                     QKeySequence(QStringLiteral("Ctrl+T")));
    hexSidesItem_ = addMenuItem(mapSettings, "mnu_hex", QStringLiteral("Toggle Hex"),
                                QKeySequence(QStringLiteral("Ctrl+H")));
    addSeparator(mapSettings, "mnu_mapfil2");
    massUpdateItem_ =
        addMenuItem(mapSettings, "mnu_masschange", QStringLiteral("Mass Update terraintypes"),
                    QKeySequence(QStringLiteral("Ctrl+M")));
    addZoomItems(mapSettings);
    addSeparator(mapSettings, "mnu_mapfil4");
    problemsItem_ = addMenuItem(mapSettings, "mnu_problems", QStringLiteral("Map Problems"),
                                QKeySequence(Qt::Key_F8));
    addToolsMenu();

    QMenu* folderSettings = addMenu("mnu_setting", QStringLiteral("Folder Settings"));
    changeFoldersItem_ =
        addMenuItem(folderSettings, "mnu_folders", QStringLiteral("Change Folders"));

    QMenu* help = addMenu("mnu_help", QStringLiteral("Help"));
    howToItem_ = addMenuItem(help, "mnu_howto", QStringLiteral("HowTo"));
    aboutItem_ = addMenuItem(help, "mnu_about", QStringLiteral("About"));
}

void MainWindow::connectHandlers() {
    connect(mapFileList_, &QListWidget::itemClicked, this, [this] { loadMap(); });
    connect(mapViewport_, &MapViewport::changeMade, this, &MainWindow::apply);
    connect(legend_, &LegendPanel::pointerMoved, this, [this] { showHover(pointerLeftMap()); });

    connect(hexSidesItem_, &QAction::triggered, this, [this] { apply(toggleHexGrid(state_)); });
    connect(roadsItem_, &QAction::triggered, this, [this] { apply(toggleRoads(state_)); });
    connect(terrainOverviewItem_, &QAction::triggered, this,
            [this] { apply(toggleTerrainOverview(state_)); });
    connect(strategicViewItem_, &QAction::triggered, this,
            [this] { apply(toggleStrategicView(state_)); });
    connect(legendToggle_, &QPushButton::clicked, this, [this] { apply(toggleLegend(state_)); });
    connect(changeFoldersItem_, &QAction::triggered, this, &MainWindow::openFolderSettings);

    connect(mapArea_, &MapArea::pointerMovedOnSurface, this, [this](QPointF position) {
        showHover(pointerMovedOnSurface(state_, toTwipsX(position.x()), toTwipsY(position.y())));
    });
    connect(mapArea_, &MapArea::pointerMovedOnRoad, this,
            [this](int index) { showHover(pointerMovedOnRoad(state_, index)); });
    connectEditing();
    connectDocumentCommands();
    connectGraphicsCommands();
    connectZoom();
    connectTools();
    connectProblems();
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonPress &&
        (watched == statusLine_ || watched == leftStrip_) &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        apply(clickOnFrameStrip(state_));
    } else if (event->type() == QEvent::MouseMove && watched != mapFileList_) {
        // The frame around the map: the pointer left the map.
        showHover(pointerLeftMap());
    } else if (watched == mapFileList_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && mapFileList_->currentItem()) {
            loadMap();
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

void MainWindow::loadMap() {
    runCommand([this, file = mapFileList_->selectedFileName()](UserQuestions& questions) {
        return hq::openMapFile(state_, questions, file);
    });
}

void MainWindow::openFolderSettings() {
    if (!folderSettingsWindow_) {
        folderSettingsWindow_ = new FolderSettingsWindow(state_.editor.folders, platform_, this);
        connect(folderSettingsWindow_, &FolderSettingsWindow::saveChosen, this,
                &MainWindow::saveFolderSettings);
        connect(folderSettingsWindow_, &FolderSettingsWindow::closedToMainWindow, this, [this] {
            show();
            raise();
            activateWindow();
            if (!mapFileOnceShown_.empty()) openMapFile(std::exchange(mapFileOnceShown_, {}));
        });
    }
    folderSettingsWindow_->openFromMenu();
}

void MainWindow::saveFolderSettings() {
    runCommand(
        [this](UserQuestions& questions) {
            return hq::saveFolderSettings(state_, questions,
                                          folderSettingsWindow_->chosenFolders());
        },
        folderSettingsWindow_);
}

void MainWindow::showMapFolder() {
    // The folder as the settings give its bytes, whatever text they make.
    mapFileList_->setFolder(std::filesystem::path(state_.editor.folders.mapfolder));
    showFolderToolTip();
    showFileInformation();
}

} // namespace hq
