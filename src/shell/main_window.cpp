#include "shell/main_window.h"

#include "assets/program_icon.h"
#include "editing/folder_commands.h"
#include "editing/hex_selection.h"
#include "editing/load_map.h"
#include "editing/program_state.h"
#include "editing/view_commands.h"
#include "platform/busy_pointer.h"
#include "platform/path_text.h"
#include "shell/edit_history.h"
#include "view/twips.h"
#include "windows/file_list_box.h"
#include "windows/folder_settings_window.h"
#include "windows/legend_swatch.h"
#include "windows/map_area.h"
#include "windows/mass_update_window.h"
#include "windows/road_window.h"

#include <QAction>
#include <QCloseEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>

namespace hq {

namespace {

QLineEdit* makeStrip(QWidget* parent, const char* name, const QString& toolTip = {}) {
    auto* strip = new QLineEdit(parent);
    strip->setObjectName(QString::fromLatin1(name));
    strip->setReadOnly(true);
    strip->setMouseTracking(true);
    strip->setToolTip(toolTip);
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
    setWindowIcon(programIcon());
    buildControls();
    buildLegend();
    history_ = new EditHistory(
        state_,
        [this](const StateChange& change) {
            apply(change);
            frame2_->hoverAgain(); // the hex under the pointer may read otherwise now
        },
        this);
    connect(history_, &QUndoStack::cleanChanged, this, &MainWindow::showCaption);
    buildMenus();
    connectHandlers();
}

MainWindow::~MainWindow() {
    delete form3_; // a road window left open has no parent to take it along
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
    central_ = new QWidget(this);
    central_->setObjectName(QStringLiteral("Form1Client"));
    setCentralWidget(central_);

    // The map area first, so every other control lies above it when it scrolls.
    // Its viewport shares the client area's origin and ends at the right and
    // bottom strips, so no stray edge of the map shows beyond the frame.
    mapViewport_ = new QWidget(central_);
    mapViewport_->setObjectName(QStringLiteral("MapViewport"));
    frame2_ = new MapArea(state_.overlay, mapViewport_);
    frame2_->setObjectName(QStringLiteral("Frame2"));

    frame1_ = new QWidget(central_);
    frame1_->setObjectName(QStringLiteral("Frame1"));
    frame1_->setAutoFillBackground(true); // hides the map where it scrolls under the left column

    list1_ = new QListWidget(central_);
    list1_->setObjectName(QStringLiteral("List1"));
    for (int i = 0; i < namedTerrainCount; ++i)
        list1_->addItem(QString::fromStdString(state_.terrain.terrainNames[i]));
    list1_->setToolTip(QStringLiteral(
        "Terraintypes - Select any number of hexes and doubleclick the right Terraintype."));

    file1_ = new FileListBox(QStringLiteral("*.MAP"), central_);
    file1_->setObjectName(QStringLiteral("File1"));
    file1_->setToolTip(QStringLiteral("Select Map to be displayed"));
    file1_->installEventFilter(this);

    text4_ = makeStrip(central_, "Text4", QStringLiteral("Leftclick to clear Hex-Selections"));
    text5_ = makeStrip(central_, "Text5");
    text2_ = makeStrip(central_, "Text2", QStringLiteral("LeftClick to Clear Hex-Selections"));
    // The scroll bar and the buttons cover the left end of the top bar.
    text2_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    text3_ = makeStrip(central_, "Text3");
    text1_ = makeStrip(central_, "Text1", QStringLiteral("Current size of Graphics"));
    for (QLineEdit* strip : {text2_, text3_, text4_, text5_})
        strip->installEventFilter(this);

    vScroll1_ = makeScrollBar(central_, "VScroll1", Qt::Vertical);
    hScroll1_ = makeScrollBar(central_, "HScroll1", Qt::Horizontal);
    flatScrollBar1_ = makeScrollBar(central_, "FlatScrollBar1", Qt::Horizontal);
    flatScrollBar1_->setToolTip(QStringLiteral("Change Current Width of Graphics"));
    flatScrollBar2_ = makeScrollBar(central_, "FlatScrollBar2", Qt::Vertical);
    flatScrollBar2_->setToolTip(QStringLiteral("Change Current Height of Graphics"));
    for (QScrollBar* slider : {flatScrollBar1_, flatScrollBar2_})
        slider->setRange(0, fullPictureSide);

    command1_ = new QPushButton(QStringLiteral("Reset Edit Map"), central_);
    command1_->setObjectName(QStringLiteral("Command1"));
    command1_->setToolTip(QStringLiteral("Unlock Mapfileselection - if you choose a new mapfile "
                                         "before saving, your work will be lost."));
    command2_ = new QPushButton(QStringLiteral("Legend Toggle"), central_);
    command2_->setObjectName(QStringLiteral("Command2"));

    frame3_ = new QGroupBox(QStringLiteral("Terraintypes"), central_);
    frame3_->setObjectName(QStringLiteral("Frame3"));
    frame3_->setMouseTracking(true);
    frame3_->setAutoFillBackground(true);
    frame3_->installEventFilter(this);

    buildZoomControls();
    geometry_ = initialWindowGeometry();
}

void MainWindow::buildLegend() {
    // One row of ring and name per terrain type; placed by applyGeometry.
    for (int i = 0; i < namedTerrainCount; ++i) {
        auto* ring = new LegendSwatch(frame3_);
        ring->setObjectName(QStringLiteral("Shape2_%1").arg(i));
        ring->setMouseTracking(true);
        ring->installEventFilter(this);
        shape2_[i] = ring;

        auto* label = new QLabel(frame3_);
        label->setObjectName(QStringLiteral("Label1_%1").arg(i));
        label->setMouseTracking(true);
        label->installEventFilter(this);
        label1_[i] = label;
    }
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
    mnuNew_ = addMenuItem(file, "mnu_new", QStringLiteral("New *.Map"));
    addSeparator(file, "skil3");
    mnuSaveMap_ = addMenuItem(file, "mnu_save_map", QStringLiteral("Save *.Map As"));
    mnuExport_ = addMenuItem(file, "mnu_export", QStringLiteral("Save Current BMP As"));
    addSeparator(file, "skil1");
    mnuRead_ = addMenuItem(file, "mnu_read", QStringLiteral("Read BMP"));
    mnuBmpShp_ = addMenuItem(file, "mnu_bmp_shp", QStringLiteral("Convert BMP to SHP"));
    addSeparator(file, "skil2");
    mnuEnd_ = addMenuItem(file, "mnu_end", QStringLiteral("End Program"),
                          QKeySequence(QStringLiteral("Ctrl+Q")));

    QMenu* edit = addMenu("mnu_edit", QStringLiteral("Edit"));
    mnuCopy_ = addMenuItem(edit, "mnu_copy", QStringLiteral("Copy Map"),
                           QKeySequence(QStringLiteral("Ctrl+C")));
    // Undo and redo come after the menu's own item; each names its step.
    addSeparator(edit, "mnu_editfill");
    mnuUndo_ = history_->createUndoAction(edit, QStringLiteral("Undo"));
    mnuUndo_->setObjectName(QStringLiteral("mnu_undo"));
    mnuUndo_->setShortcut(QKeySequence(QStringLiteral("Ctrl+Z")));
    edit->addAction(mnuUndo_);
    mnuRedo_ = history_->createRedoAction(edit, QStringLiteral("Redo"));
    mnuRedo_->setObjectName(QStringLiteral("mnu_redo"));
    mnuRedo_->setShortcuts(
        {QKeySequence(QStringLiteral("Ctrl+Shift+Z")), QKeySequence(QStringLiteral("Ctrl+Y"))});
    edit->addAction(mnuRedo_);

    QMenu* mapSettings = addMenu("mnu_mapset", QStringLiteral("Map Settings"));
    mnuTerrain_ = addMenuItem(mapSettings, "mnu_terrain", QStringLiteral("Toggle Terrain Overview"),
                              QKeySequence(QStringLiteral("Ctrl+O")));
    mnuRoads_ = addMenuItem(mapSettings, "mnu_roads", QStringLiteral("Toggle Roads"),
                            QKeySequence(QStringLiteral("Ctrl+R")));
    addSeparator(mapSettings, "mnu_mapfill");
    mnuToggle_ = addMenuItem(mapSettings, "mnu_toggle", QStringLiteral("Strategic View"),
                             QKeySequence(QStringLiteral("Ctrl+T")));
    mnuHex_ = addMenuItem(mapSettings, "mnu_hex", QStringLiteral("Toggle Hex"),
                          QKeySequence(QStringLiteral("Ctrl+H")));
    addSeparator(mapSettings, "mnu_mapfil2");
    mnuMassChange_ =
        addMenuItem(mapSettings, "mnu_masschange", QStringLiteral("Mass Update terraintypes"),
                    QKeySequence(QStringLiteral("Ctrl+M")));
    addZoomItems(mapSettings);

    QMenu* folderSettings = addMenu("mnu_setting", QStringLiteral("Folder Settings"));
    mnuFolders_ = addMenuItem(folderSettings, "mnu_folders", QStringLiteral("Change Folders"));

    QMenu* help = addMenu("mnu_help", QStringLiteral("Help"));
    mnuHowTo_ = addMenuItem(help, "mnu_howto", QStringLiteral("HowTo"));
    mnuAbout_ = addMenuItem(help, "mnu_about", QStringLiteral("About"));
}

void MainWindow::connectHandlers() {
    connect(file1_, &QListWidget::itemClicked, this, [this] { loadMap(); });
    connect(hScroll1_, &QScrollBar::valueChanged, this, [this] { scrollBarMoved(); });
    connect(vScroll1_, &QScrollBar::valueChanged, this, [this] { scrollBarMoved(); });

    connect(mnuHex_, &QAction::triggered, this, [this] { apply(toggleHexGrid(state_)); });
    connect(mnuRoads_, &QAction::triggered, this, [this] { apply(toggleRoads(state_)); });
    connect(mnuTerrain_, &QAction::triggered, this,
            [this] { apply(toggleTerrainOverview(state_)); });
    connect(mnuToggle_, &QAction::triggered, this, [this] { apply(toggleStrategicView(state_)); });
    connect(command2_, &QPushButton::clicked, this, [this] { apply(toggleLegend(state_)); });
    connect(mnuFolders_, &QAction::triggered, this, &MainWindow::openFolderSettings);

    connect(frame2_, &MapArea::pointerMovedOnSurface, this, [this](QPointF position) {
        showHover(pointerMovedOnSurface(state_, toTwipsX(position.x()), toTwipsY(position.y())));
    });
    connect(frame2_, &MapArea::pointerMovedOnRoad, this,
            [this](int index) { showHover(pointerMovedOnRoad(state_, index)); });
    connectEditing();
    connectDocumentCommands();
    connectGraphicsCommands();
    connectZoom();
    connect(frame2_, &MapArea::picturePressed, this, [this](QPointF position) {
        // The press's place as fractions of the stretched hex grid picture.
        const QSize grid = frame2_->hexGridDisplaySize();
        if (grid.isEmpty()) return;
        apply(returnToTacticalView(state_, position.x() / grid.width(),
                                   position.y() / grid.height()));
    });
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonPress && (watched == text2_ || watched == text4_) &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        apply(clickOnFrameStrip(state_));
    } else if (event->type() == QEvent::MouseMove && watched != file1_) {
        // The frame around the map and the legend: the pointer left the map.
        showHover(pointerLeftMap());
    } else if (watched == file1_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && file1_->currentItem()) {
            loadMap();
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

void MainWindow::loadMap() {
    StateChange change;
    {
        const BusyPointer busy;
        change = hq::loadMap(state_, file1_->selectedFileName());
    }
    apply(change);
    // After a refused file the highlight goes back to the map that stays open.
    selectCurrentMapFile();
}

void MainWindow::openFolderSettings() {
    if (!form2_) {
        form2_ = new FolderSettingsWindow(state_.editor.folders, platform_, this);
        connect(form2_, &FolderSettingsWindow::saveChosen, this, &MainWindow::saveFolderSettings);
        connect(form2_, &FolderSettingsWindow::closedToMainWindow, this, [this] {
            show();
            raise();
            activateWindow();
        });
    }
    form2_->openFromMenu();
}

void MainWindow::saveFolderSettings() {
    runCommand(
        [this](UserQuestions& questions) {
            return hq::saveFolderSettings(state_, questions, form2_->chosenFolders());
        },
        form2_);
}

void MainWindow::showMapFolder() {
    // The folder as the settings give its bytes, whatever text they make.
    file1_->setFolder(std::filesystem::path(state_.editor.folders.mapfolder));
    showFolderToolTip();
    showFileInformation();
}

} // namespace hq
