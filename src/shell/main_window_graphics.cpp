// New graphics from the main window: "Read BMP" with its two sliders, "Convert
// BMP to SHP" with the map number window, and "Save Current BMP As".
#include "common/file_io.h"
#include "editing/graphics_commands.h"
#include "editing/program_state.h"
#include "graphics/tile_conversion.h"
#include "platform/busy_pointer.h"
#include "platform/dialog_filter.h"
#include "platform/path_text.h"
#include "platform/platform_services.h"
#include "shell/main_window.h"
#include "shell/map_number_window.h"

#include <QAction>
#include <QScrollBar>

namespace hq {

void MainWindow::connectGraphicsCommands() {
    connect(mnuRead_, &QAction::triggered, this, &MainWindow::importPicture);
    connect(mnuBmpShp_, &QAction::triggered, this, &MainWindow::openMapNumberWindow);
    connect(mnuExport_, &QAction::triggered, this, &MainWindow::exportPicture);
    // The sliders' handlers run whenever a value changes, moved or set.
    connect(flatScrollBar1_, &QScrollBar::valueChanged, this,
            [this](int width) { apply(setPictureWidthFromSlider(state_, width)); });
    connect(flatScrollBar2_, &QScrollBar::valueChanged, this,
            [this](int height) { apply(setPictureHeightFromSlider(state_, height)); });
}

void MainWindow::importPicture() {
    const QString chosen = platform_.chooseFileToOpen(
        this, {toQString(state_.editor.folders.bmpfolder),
               dialogFilter(QStringLiteral("BMP files|*.bmp")),
               QStringLiteral("Select a BMP file as Graphics for the map"), QString()});
    StateChange change;
    {
        const BusyPointer busy;
        change = importBmp(state_, chosen.toStdString());
    }
    apply(change);
    selectCurrentMapFile();
}

void MainWindow::openMapNumberWindow() {
    if (!form6_) {
        form6_ = new MapNumberWindow(platform_, this);
        connect(form6_, &MapNumberWindow::convertChosen, this, &MainWindow::convertToTiles);
    }
    form6_->show();
    form6_->raise();
    form6_->activateWindow();
}

void MainWindow::convertToTiles(const QString& mapNumberText) {
    const std::string number = mapNumberText.toStdString();
    const std::string shpFolder = state_.editor.folders.shpfolder;
    ConversionOutcome outcome;
    if (!tileExists(shpFolder, number, "00") ||
        platform_.askYesNo(this, toQString(overwriteQuestionText(shpFolder, number)))) {
        const BusyPointer busy;
        outcome = convertBmpToShp(state_, number);
    }
    outcome.change += endConversion(state_);
    form6_->hide();
    apply(outcome.change);
    // Straight on to the new map for the tiles just written; its dialog
    // proposes tile "00".
    if (outcome.converted) newMapFromGraphicsDialog();
}

void MainWindow::exportPicture() {
    const std::filesystem::path source = compositeBitmapPath(state_);
    std::error_code error;
    if (!std::filesystem::is_regular_file(source, error)) {
        platform_.showMessage(this, toQString("Cannot find bitmap: " + source.string() +
                                              ", You have to load a map into the Hexquill "
                                              "before saving the graphics."));
        return;
    }
    const QString chosen = platform_.chooseFileToSave(
        this, {toQString(state_.editor.folders.shpfolder),
               dialogFilter(QStringLiteral("BMP files|*.bmp")),
               QStringLiteral("Save Current BMP-file As"), toQString(source)});
    StateChange change;
    {
        const BusyPointer busy;
        change = exportBmp(state_, chosen.toStdString());
    }
    apply(change);
}

} // namespace hq
