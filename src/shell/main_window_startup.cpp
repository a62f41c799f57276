// Start-up of the main window: the window's own part around the state's.
#include "common/app_info.h"
#include "common/number_text.h"
#include "editing/prepare_startup.h"
#include "editing/program_state.h"
#include "platform/path_text.h"
#include "shell/main_window.h"
#include "view/status_text.h"
#include "view/twips.h"
#include "view/zoom.h"
#include "windows/file_list_box.h"
#include "windows/folder_settings_window.h"
#include "windows/font_fitting.h"
#include "windows/legend_swatch.h"
#include "windows/map_area.h"

#include <QCoreApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <algorithm>

namespace hq {

bool MainWindow::startUp(const std::filesystem::path& programFolder) {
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
        text1_->fontMetrics().horizontalAdvance(toQString(mapSizeText(1920, 1920))) + 12;
    geometry_.text1.width = std::max(geometry_.text1.width, sizeTextWidth * editor.twipsPerPixelX);

    const ScrollMaxima maxima = scrollMaximaAt(state_.zoom.percent);
    hScroll1_->setRange(0, maxima.horizontal);
    vScroll1_->setRange(0, maxima.vertical);
    for (QScrollBar* bar : {hScroll1_, vScroll1_}) {
        bar->setSingleStep(scrollSmallChange);
        bar->setPageStep(scrollLargeChange);
    }
    applyGeometry();
    resize(initialWindowSize());

    if (foldersFound) showMapFolder();

    for (int i = 0; i < namedTerrainCount; ++i) {
        const QString name = toQString(state_.terrain.terrainNames[i]);
        const ColourValue colour = state_.terrain.terrainColours[i];
        label1_[i]->setText(name);
        shape2_[i]->setColour(QColor(redOf(colour), greenOf(colour), blueOf(colour)));
        shape2_[i]->setAccessibleName(name);
    }
    fitListFont(list1_);
    fitLabelFonts(QList<QLabel*>(label1_.begin(), label1_.end()));
    for (QPushButton* button : {command1_, command2_})
        fitButtonFont(button);
    frame2_->overlayChanged();
    syncControls();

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
