// New graphics from the main window: "Read BMP" with its two sliders, "Import
// Picture..." that ends as "Read BMP" does, "Convert BMP to SHP" with the map
// number window, and "Save Current BMP As".
#include "editing/graphics_commands.h"
#include "editing/picture_import.h"
#include "editing/program_state.h"
#include "platform/owned_window.h"
#include "shell/main_window.h"
#include "shell/platform_questions.h"
#include "windows/map_number_window.h"

#include <QAction>
#include <QScrollBar>

namespace hq {

void MainWindow::connectGraphicsCommands() {
    connect(readBmpItem_, &QAction::triggered, this, &MainWindow::importPicture);
    connect(importPictureItem_, &QAction::triggered, this, &MainWindow::importPictureInGamePalette);
    connect(convertItem_, &QAction::triggered, this, &MainWindow::openMapNumberWindow);
    connect(exportItem_, &QAction::triggered, this, &MainWindow::exportPicture);
    // The sliders' handlers run whenever a value changes, moved or set.
    connect(widthSlider_, &QScrollBar::valueChanged, this,
            [this](int width) { apply(setPictureWidthFromSlider(state_, width)); });
    connect(heightSlider_, &QScrollBar::valueChanged, this,
            [this](int height) { apply(setPictureHeightFromSlider(state_, height)); });
}

void MainWindow::importPicture() {
    runCommand([this](UserQuestions& questions) { return importBmp(state_, questions); });
}

void MainWindow::importPictureInGamePalette() {
    runCommand([this](UserQuestions& questions) {
        PlatformPictureQuestions pictures(this);
        return hq::importPicture(state_, questions, pictures);
    });
}

void MainWindow::openMapNumberWindow() {
    if (!mapNumberWindow_) {
        mapNumberWindow_ = new MapNumberWindow(platform_, this);
        focusOwnerWhenHidden(mapNumberWindow_, this);
        connect(mapNumberWindow_, &MapNumberWindow::convertChosen, this,
                &MainWindow::convertToTiles);
    }
    showInFront(mapNumberWindow_, this);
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
