// Opening a map: the MAP file, its graphics tiles composed into one picture,
// "BigBmp.bmp", and the window made ready for editing.
#include "common/number_text.h"
#include "document/map_file.h"
#include "graphics/map_graphics.h"
#include "platform/busy_pointer.h"
#include "platform/file_list_box.h"
#include "platform/path_text.h"
#include "platform/platform_services.h"
#include "shell/main_window.h"
#include "shell/program_state.h"
#include "view/map_area.h"

#include <QAction>
#include <QLineEdit>
#include <QScrollBar>
#include <cstring>

namespace hq {

namespace {

// The composed picture as an indexed image with the game palette, top line first.
QImage pictureFromCanvas(const Canvas& canvas, const CompositeHeader& header) {
    // An eight-bit indexed image, so each canvas byte is a palette index.
    QImage picture(canvas.width, canvas.height, QImage::Format_Indexed8);
    QList<QRgb> colours(256);
    // Palette entries are stored blue, green, red, so qRgb takes them in reverse order.
    for (int k = 0; k < 256; ++k)
        colours[k] = qRgb(header.palette[k][2], header.palette[k][1], header.palette[k][0]);
    picture.setColorTable(colours);
    // Rows are copied one at a time because a QImage scan line can be padded wider than
    // canvas.width bytes.
    for (int y = 0; y < canvas.height; ++y)
        std::memcpy(picture.scanLine(y), canvas.line(y), static_cast<std::size_t>(canvas.width));
    return picture;
}

QString readErrorText(MapReadError error, const QString& path) {
    // Only a too-short file gets its own text, which names mapFileSize. Every other error shares
    // the generic text.
    if (error == MapReadError::TooShort)
        return QStringLiteral("The map file %1 is shorter than %2 bytes and can't be read. Nothing "
                              "was changed.")
            .arg(path)
            .arg(mapFileSize);
    return QStringLiteral("The map file %1 can't be opened. Nothing was changed.").arg(path);
}

} // namespace

void MainWindow::loadMap() {
    EditorState& editor = state_.editor;
    // The busy pointer lasts until the function returns, on every return path.
    const BusyPointer busy;

    // A MAP file is read whole before anything changes, so a bad file leaves
    // the map on screen as it was.
    MapDocument loaded;
    std::string loadedName;
    // A pending new map reads no file. Otherwise the selected name is joined to the map folder and
    // read into loaded.
    if (!editor.newMapPending) {
        loadedName = file1_->selectedFileName().toStdString();
        const auto path = toPath(QString::fromStdString(editor.folders.mapfolder)) /
                          toPath(QString::fromStdString(loadedName));
        if (const MapReadError error = readMapFile(path, loaded); error != MapReadError::None) {
            platform_.showMessage(this, readErrorText(error, toQString(path)));
            return;
        }
    }

    // From here on the old map is gone: the document is reset, the canvas cleared and the
    // composite header set before the new content goes in.
    placeMapArea();
    resetMapToDefaults(state_.document);
    clearCanvas(state_.canvas);
    setCompositeHeader(state_.compositeHeader);
    if (editor.newMapPending) {
        // A new map keeps the reset defaults except its number. Clearing the flag makes the next
        // load read a file again.
        state_.document.prelude.mapNumber = editor.newMapNumber;
        editor.newMapPending = false;
    } else {
        state_.document = loaded;
        editor.currentMapFile = loadedName;
    }
    // The overlay is rebuilt from the new document before the map area is told it changed.
    updateOverlayFromMap(state_.overlay, state_.document, state_.terrain, state_.roads);
    frame2_->overlayChanged();

    // The base name depends on the map number. It must be set before showFileInformation shows it
    // and composeMapGraphics uses it.
    editor.graphicsBaseName = graphicsBaseName(state_.document.prelude.mapNumber);
    text2_->clear();
    showFileInformation();

    // Tiles are drawn into the shared canvas. The picture size and any per-tile problems come back
    // in the result, and each problem gets its own message.
    const MapGraphicsResult graphics =
        composeMapGraphics(toPath(QString::fromStdString(editor.folders.shpfolder)),
                           editor.graphicsBaseName, state_.canvas);
    editor.pictureWidth = graphics.pictureWidth;
    editor.pictureHeight = graphics.pictureHeight;
    for (const TileLoadProblem& problem : graphics.problems) {
        platform_.showMessage(this, toQString(tileProblemText(problem)));
    }
    // When no tile was found at all, one more message follows any problems already shown.
    if (graphics.tilesFound == 0) {
        platform_.showMessage(
            this,
            QStringLiteral(
                "I haven't found ANY graphics files for this map, check your FolderSettings."));
    }

    // The picture shown is the file just written. Should the write fail, the
    // user is told and sees the picture from memory rather than an older file.
    const auto compositePath = editor.programFolder / compositeFileName;
    QImage picture;
    if (writeCompositeBitmap(compositePath, state_.compositeHeader, state_.canvas)) {
        // If this load fails, picture stays null and the canvas is converted instead, the same as
        // after a failed write.
        picture.load(toQString(compositePath), "BMP");
    } else {
        platform_.showMessage(this, QStringLiteral("The map picture could not be written to %1.")
                                        .arg(toQString(compositePath)));
    }
    frame2_->setMapPicture(
        picture.isNull() ? pictureFromCanvas(state_.canvas, state_.compositeHeader) : picture);

    hScroll1_->setValue(0);
    vScroll1_->setValue(0);
    // One pixel larger than the picture in each direction, used for both the pointer surface and
    // the picture frame.
    const QSize surface(editor.pictureWidth + 1, editor.pictureHeight + 1);
    frame2_->setPointerSurfaceSize(surface);
    frame2_->setPictureFrameSize(surface);
    frame2_->setPointerSurfaceShown(true);
    // The width and height sliders start at the picture's own size.
    flatScrollBar1_->setValue(editor.pictureWidth);
    flatScrollBar2_->setValue(editor.pictureHeight);
    showPictureSize();
    // Saving is enabled only once a map has been loaded.
    mnuSaveMap_->setEnabled(true);
    frame2_->update();
}

void MainWindow::showFileInformation() {
    const EditorState& editor = state_.editor;
    // Text3 combines the count of MAP files in the list, the base name as a SHP pattern and the
    // current map file name.
    text3_->setText(
        QStringLiteral(
            "Number of *.MAP files: %1 - Current graphicsfiles: %2xx.SHP - Current Mapfile: %3")
            .arg(toQString(numberText(file1_->count())), toQString(editor.graphicsBaseName),
                 toQString(editor.currentMapFile)));
}

void MainWindow::showPictureSize() {
    text1_->setText(QStringLiteral("MapSize: (%1 * %2)")
                        .arg(toQString(numberText(state_.editor.pictureWidth)),
                             toQString(numberText(state_.editor.pictureHeight))));
}

} // namespace hq
