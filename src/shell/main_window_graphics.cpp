// New graphics from the main window: "Read BMP" with its two sliders, "Import
// Picture..." that ends as "Read BMP" does, "Convert BMP to SHP" with the map
// number window, "Save Current BMP As" and "Export Picture...".
#include "editing/graphics_commands.h"
#include "editing/picture_export.h"
#include "editing/picture_import.h"
#include "editing/program_state.h"
#include "render/map_export.h"
#include "render/map_png.h"
#include "shell/main_menu.h"
#include "shell/main_window.h"
#include "shell/platform_questions.h"
#include "windows/export_picture_window.h"
#include "windows/map_number_window.h"
#include "windows/owned_window.h"

#include <QScrollBar>

namespace hq {

void MainWindow::connectGraphicsCommands() {
    // The sliders' handlers run whenever a value changes, moved or set.
    connect(widthSlider_, &QScrollBar::valueChanged, this,
            [this](int width) { apply(setPictureWidthFromSlider(state_, width)); });
    connect(heightSlider_, &QScrollBar::valueChanged, this,
            [this](int height) { apply(setPictureHeightFromSlider(state_, height)); });
}

void MainWindow::readBmp() {
    runCommand([this](UserQuestions& questions) { return importBmp(state_, questions); });
}

void MainWindow::importPicture() {
    runCommand([this](UserQuestions& questions) {
        PlatformPictureQuestions pictures(this, menu_->itemsForOwnedWindows());
        return hq::importPicture(state_, questions, pictures);
    });
}

void MainWindow::openMapNumberWindow() {
    if (!windows_.mapNumber) {
        windows_.mapNumber = new MapNumberWindow(platform_, this);
        focusOwnerWhenHidden(windows_.mapNumber, this);
        connect(windows_.mapNumber, &MapNumberWindow::convertChosen, this,
                &MainWindow::convertBmpToShp);
    }
    showInFront(windows_.mapNumber, this);
}

void MainWindow::convertBmpToShp(const QString& mapNumberText) {
    runCommand([this, number = mapNumberText.toStdString()](UserQuestions& questions) {
        return hq::convertBmpToShp(state_, questions, number);
    });
}

void MainWindow::exportBmp() {
    runCommand([this](UserQuestions& questions) { return hq::exportBmp(state_, questions); });
}

void MainWindow::exportPicture() {
    if (!hasMapPicture(state_)) return;
    ExportPictureWindow choice(exportLayersFromView(state_), exportSizes(state_), this);
    if (choice.exec() != QDialog::Accepted) return;
    const MapPictureLayers layers = choice.chosenLayers();
    runCommand([this, layers](UserQuestions& questions) {
        return hq::exportPicture(state_, questions, [&](const std::filesystem::path& file) {
            // Drawn as `hexquill-tool render` draws it.
            const PngFile png = renderMapPicture(state_.canvas, state_.compositeHeader,
                                                 state_.overlay, layers, bandsForThisMachine());
            if (png.bands.empty())
                return FileOutcome{std::make_error_code(std::errc::not_enough_memory)};
            return writeFileAtomically(file, pngPieces(png));
        });
    });
}

} // namespace hq
