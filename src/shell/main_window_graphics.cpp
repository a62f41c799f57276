// New graphics from the main window: "Read BMP" with its two sliders, "Convert
// BMP to SHP" with the map number window, and "Save Current BMP As".
#include "editing/graphics_commands.h"
#include "editing/program_state.h"
#include "shell/main_window.h"
#include "windows/map_number_window.h"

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
    runCommand([this](UserQuestions& questions) { return importBmp(state_, questions); });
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
    runCommand([this, number = mapNumberText.toStdString()](UserQuestions& questions) {
        return convertBmpToShp(state_, questions, number);
    });
}

void MainWindow::exportPicture() {
    runCommand([this](UserQuestions& questions) { return exportBmp(state_, questions); });
}

} // namespace hq
