// Start-up of the main window, step by step.
#include "common/app_info.h"
#include "common/blank_trim.h"
#include "common/number_text.h"
#include "platform/file_list_box.h"
#include "platform/path_text.h"
#include "settings/folder_settings_window.h"
#include "shell/main_window.h"
#include "shell/program_state.h"
#include "view/legend_swatch.h"
#include "view/map_area.h"

#include <QCoreApplication>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <algorithm>

namespace hq {

namespace {

int twipsPerPixel(qreal dotsPerInch) {
    return dotsPerInch > 0 ? std::max(1, roundHalfEven(1440.0 / dotsPerInch)) : 15;
}

} // namespace

bool MainWindow::startUp(const std::filesystem::path& programFolder) {
    EditorState& editor = state_.editor;

    setWindowTitle(QStringLiteral("%1 - Version: %2.%3.%4")
                       .arg(QString::fromLatin1(app::productName),
                            toQString(numberText(app::versionMajor)),
                            toQString(numberText(app::versionMinor)),
                            toQString(numberText(app::versionRevision))));
    editor.programFolder = programFolder;

    const QScreen* screen = this->screen();
    editor.twipsPerPixelX =
        static_cast<std::int16_t>(twipsPerPixel(screen ? screen->logicalDotsPerInchX() : 96));
    editor.twipsPerPixelY =
        static_cast<std::int16_t>(twipsPerPixel(screen ? screen->logicalDotsPerInchY() : 96));
    frame2_->setTwipsPerPixel(editor.twipsPerPixelX, editor.twipsPerPixelY);
    layoutOverlay();

    state_.view = ViewFlags{};
    state_.view.hexGridShown = true;
    frame2_->setHexGridShown(true);
    frame2_->setPointerSurfaceShown(false);

    geometry_.text2.left = geometry_.file1.width;
    // The size box is made wide enough for its longest text in this font.
    const int sizeTextWidth =
        text1_->fontMetrics().horizontalAdvance(QStringLiteral("MapSize: ( 1920 *  1920)")) + 12;
    geometry_.text1.width = std::max(geometry_.text1.width, sizeTextWidth * editor.twipsPerPixelX);
    mnuSaveMap_->setEnabled(false);
    mnuBmpShp_->setEnabled(false);
    frame3_->hide();

    hScroll1_->setRange(0, horizontalScrollMaximum);
    vScroll1_->setRange(0, verticalScrollMaximum);
    for (QScrollBar* bar : {hScroll1_, vScroll1_}) {
        bar->setSingleStep(scrollSmallChange);
        bar->setPageStep(scrollLargeChange);
    }
    applyGeometry();
    resize(initialWindowSize());

    readSettings(editor.programFolder / settingsFileName, editor.folders);
    bool showMain = true;
    if (folderExists(editor.folders.mapfolder) && folderExists(editor.folders.shpfolder)) {
        showMapFolder();
        if (trimBlanks(editor.folders.bmpfolder).empty())
            editor.folders.bmpfolder =
                QDir::cleanPath(QCoreApplication::applicationDirPath()).toStdString();
    } else {
        openFolderSettings();
        showMain = false;
    }

    for (int i = 0; i < namedTerrainCount; ++i) {
        const QString name = toQString(state_.terrain.terrainNames[i]);
        const ColourValue colour = state_.terrain.terrainColours[i];
        label1_[i]->setText(name);
        shape2_[i]->setColour(QColor(redOf(colour), greenOf(colour), blueOf(colour)));
        shape2_[i]->setAccessibleName(name);
    }
    frame3_->hide();

    editor.editLock = false;
    command1_->hide();
    command2_->hide();
    flatScrollBar1_->hide();
    flatScrollBar2_->hide();
    return showMain;
}

QSize MainWindow::initialWindowSize() const {
    // At least the designed inner area (9075 x 7065 twips); on a larger screen
    // most of it, since more of the map then shows at once.
    QSize size(9075 / twipsX(), 7065 / twipsY() + menuBar()->sizeHint().height());
    if (const QScreen* screen = this->screen())
        size = size.expandedTo(screen->availableGeometry().size() * 0.8);
    return size;
}

void MainWindow::layoutOverlay() {
    // The map area and its pictures sit at the client origin (applyGeometry);
    // the 1716 elements of each kind exist from the start, hidden, each placed
    // on its hex box by the lattice, showing the plain hexagon until a map is read.
    state_.overlay = Overlay{};
    updateOverlayFromMap(state_.overlay, state_.document, state_.terrain, state_.roads);
    frame2_->setPictureFrameSize(frame2_->pointerSurfaceSize());
    frame2_->setPictureFrameShown(false);
    frame2_->overlayChanged();
}

void MainWindow::showMapFolder() {
    file1_->setPath(QString::fromStdString(state_.editor.folders.mapfolder));
    showFolderToolTip();
    showMapFileCount();
}

void MainWindow::showMapFileCount() {
    text3_->setText(QStringLiteral("Number of *.MAP files: ") +
                    toQString(numberText(file1_->count())));
}

void MainWindow::showFolderToolTip() {
    const auto& folders = state_.editor.folders;
    text3_->setToolTip(QStringLiteral("Reading *.MAP from: %1 - Reading Graphics from: %2")
                           .arg(QString::fromStdString(folders.mapfolder),
                                QString::fromStdString(folders.shpfolder)));
}

void MainWindow::folderSettingsSaved() {
    // The map list follows the new map folder. The information line keeps the
    // open map's text; only its folder tool tip is brought up to date, and a
    // line that is still empty (first start) shows the count as start-up does.
    file1_->setPath(QString::fromStdString(state_.editor.folders.mapfolder));
    showFolderToolTip();
    if (text3_->text().isEmpty()) showMapFileCount();
}

} // namespace hq
