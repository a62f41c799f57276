// Start-up of the main window: the window's own part around the state's.
#include "common/app_info.h"
#include "common/number_text.h"
#include "editing/prepare_startup.h"
#include "editing/program_state.h"
#include "platform/path_text.h"
#include "shell/main_window.h"
#include "shell/view_memory.h"
#include "view/status_text.h"
#include "view/twips.h"
#include "windows/file_list_box.h"
#include "windows/folder_settings_window.h"
#include "windows/font_fitting.h"
#include "windows/legend_panel.h"
#include "windows/map_area.h"
#include "windows/map_viewport.h"

#include <QCoreApplication>
#include <QDir>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <algorithm>

namespace hq {

bool MainWindow::startUp(const std::filesystem::path& programFolder, StartView start) {
    caption_ =
        toQString(std::string(app::productName) + " - Version: " + numberText(app::versionMajor) +
                  "." + numberText(app::versionMinor) + "." + numberText(app::versionRevision));
    showCaption();

    const QScreen* screen = this->screen();
    const bool foldersFound =
        prepareStartUp(state_, programFolder,
                       QDir::cleanPath(QCoreApplication::applicationDirPath()).toStdString(),
                       twipsPerPixelFor(screen ? screen->logicalDotsPerInchX() : 96),
                       twipsPerPixelFor(screen ? screen->logicalDotsPerInchY() : 96));
    const EditorState& editor = state_.editor;

    // Text2 starts where the map file list ends; the size box is made wide
    // enough for its longest text in this font.
    geometry_.text2.left = geometry_.file1.width;
    const int sizeTextWidth =
        sizeBox_->fontMetrics().horizontalAdvance(toQString(mapSizeText(1920, 1920))) + 12;
    geometry_.text1.width = std::max(geometry_.text1.width, sizeTextWidth * editor.twipsPerPixelX);

    mapViewport_->showZoom();
    // Never so narrow that the bottom line hides the count of map problems.
    setMinimumWidth(twipsToPixels(
        narrowestOuterWidth(geometry_, informationTextRoom({}) * editor.twipsPerPixelX),
        editor.twipsPerPixelX));
    applyGeometry();
    resize(initialWindowSize());

    if (foldersFound) showMapFolder();
    loadRecentMaps();

    legend_->showTerrainTypes(state_.terrain);
    fitListFont(terrainList_);
    for (QPushButton* button : {resetEditButton_, legendToggle_})
        fitButtonFont(button);
    mapArea_->overlayChanged();
    syncControls();
    // Over the start's own layout, before the window shows.
    if (start == StartView::Remembered) apply(viewMemory_->restore(state_, *this));

    if (!foldersFound) openFolderSettings();
    return foldersFound;
}

QSize MainWindow::initialWindowSize() const {
    // At least the designed inner area (9075 x 7065 twips); on a larger screen
    // most of it, since more of the map then shows at once.
    QSize size(twipsToPixels(designedInnerWidth, state_.editor.twipsPerPixelX),
               twipsToPixels(designedInnerHeight, state_.editor.twipsPerPixelY) +
                   menuBar()->sizeHint().height());
    if (const QScreen* screen = this->screen())
        size = size.expandedTo(screen->availableGeometry().size() * 0.8);
    return size;
}

} // namespace hq
