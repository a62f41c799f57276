#include "editing/graphics_commands.h"

#include "common/blank_trim.h"
#include "common/file_io.h"
#include "editing/changed_map.h"
#include "editing/document_commands.h"
#include "editing/edit_lock.h"
#include "editing/picture_export.h"
#include "editing/problem_commands.h"
#include "editing/program_state.h"
#include "editing/view_memory.h"
#include "graphics/bmp_import.h"
#include "graphics/composite_bitmap.h"
#include "graphics/tile_conversion.h"
#include "view/status_text.h"

#include <system_error>

namespace hq {

namespace fs = std::filesystem;

namespace {

constexpr const char* crlf = "\r\n";

std::string instructionsText() {
    return std::string("Before converting the BMP file to *.SHP,") + crlf +
           "you have to set the size of the converted map." + crlf +
           "This is done by scrolling to the bottom of the map," + crlf +
           "using the two scrollbars on the upper left of the screen," + crlf +
           "and then, using the two scrollbars that has appeared on the lower right of the "
           "screen," +
           crlf + "decrease the size untill it fit the graphics." + crlf +
           "You will see a black frame moving, indicating the current size of the gtraphics," +
           crlf + "just change the size to fit your graphics." + crlf +
           "The size will be the visible picture INSIDE the movable frame," + crlf +
           "and the actual size in Pixels is shown in the textbox on the bottom right.";
}

bool sameFile(const fs::path& a, const fs::path& b) {
    std::error_code error;
    return fs::equivalent(a, b, error);
}

// "Read BMP" after its dialog (`chosenPath` empty after a cancel).
StateChange importChosenBmp(ProgramState& state, const std::string& chosenPath) {
    EditorState& editor = state.editor;
    StateChange change;
    editor.currentMapFile.clear();
    // Whatever happens, the information line tells what is current now.
    state.controls.informationLine = InformationLine::ImportedPicture;
    change.fileInformation = true;
    if (trimBlanks(chosenPath).empty()) return change;

    const fs::path chosen(chosenPath);
    const FileRead file = readBitmapFile(chosen);
    BmpImport imported;
    if (file) {
        imported = importBmpBytes(file.bytes);
    } else {
        imported.error = BmpImportError::CannotRead;
        imported.readError = file.error;
    }
    if (imported.error != BmpImportError::None) {
        // A file too long to copy whole is turned away before anything changes.
        if (imported.error != BmpImportError::CannotRead &&
            imported.error != BmpImportError::FileTooLong)
            state.compositeHeader = imported.header;
        change.messages.push_back(bmpImportErrorText(imported.error, chosen, imported.readError));
        return change;
    }

    // The file itself becomes the program's picture; importing that picture
    // again leaves it where it is.
    const fs::path composite = compositeBitmapPath(state);
    if (!sameFile(chosen, composite)) {
        if (const FileOutcome copied = writeFileAtomically(composite, file.bytes); !copied) {
            change.messages.push_back("The bitmap could not be copied to " + composite.string() +
                                      " (" + fileErrorText(copied.error) +
                                      "); nothing was imported.");
            return change;
        }
    }

    change += takeImportedBitmap(state, std::move(imported));
    editor.importedPictureName = chosen.filename().string();
    return change;
}

// A slider sets one side of the graphics; the frame marks it with a pixel to
// spare on each side.
StateChange setGraphicsSide(std::int32_t& side, int& frameSide, int value) {
    side = value;
    frameSide = value + 2;
    StateChange change;
    change.graphicsSize = true;
    return change;
}

struct ConversionOutcome {
    StateChange change;
    bool converted = false; // every tile was written: the new map for them comes next
};

// The tiles of the picture under the typed number (digits, as checked before).
ConversionOutcome cutIntoTiles(ProgramState& state, const std::string& numberText) {
    ConversionOutcome outcome;
    EditorState& editor = state.editor;
    const TileConversion conversion =
        convertToTiles(state.canvas, editor.pictureWidth, editor.pictureHeight, numberText,
                       editor.folders.shpfolder, state.importedPalette);
    if (conversion.error != TileConversionError::None) {
        // The conversion stays on offer, so the user can try again.
        outcome.change.messages.push_back(conversionFailureText(conversion));
        return outcome;
    }
    state.controls.convertEnabled = false;
    outcome.change.messages.push_back(conversionReportText(numberText, conversion.written));
    outcome.change += resetEditMap(state);
    editor.currentMapFile = tileFileName(numberText, "00");
    outcome.converted = true;
    return outcome;
}

// The copy of the composed picture to `chosenPath`: nothing to do after a cancel
// or onto the picture itself.
StateChange copyCompositeTo(const ProgramState& state, const std::string& chosenPath) {
    StateChange change;
    const fs::path source = compositeBitmapPath(state);
    const fs::path target(chosenPath);
    if (trimBlanks(chosenPath).empty() || sameFile(source, target)) return change;
    const FileRead picture = readFile(source);
    FileOutcome copied{picture.error};
    if (picture) copied = writeFileAtomically(target, picture.bytes);
    if (!copied)
        change.messages.push_back("The bitmap could not be saved as " + target.string() + " (" +
                                  fileErrorText(copied.error) + ").");
    return change;
}

} // namespace

StateChange takeImportedBitmap(ProgramState& state, BmpImport imported) {
    EditorState& editor = state.editor;
    StateChange change;
    state.compositeHeader = imported.header;
    state.canvas = std::move(imported.canvas);
    state.importedPalette = imported.importedPalette;
    // The bitmap's own size, also while the strategic view stretches the picture.
    editor.pictureWidth = imported.pictureWidth;
    editor.pictureHeight = imported.pictureHeight;
    change.picture = PictureSource::CompositeFile;
    change.pictureSize = true;

    ControlStates& controls = state.controls;
    controls.pictureFrameShown = true;
    controls.pictureFrameWidth = editor.pictureWidth + 1;
    controls.pictureFrameHeight = editor.pictureHeight + 1;
    controls.pointerSurfaceShown = true;
    controls.slidersShown = true;

    rememberMapView(state); // the map left, for when it opens again
    resetMapToDefaults(state.document);
    state.editor.mapFilePath.clear();
    state.editor.proposedMapFile.clear();
    state.history.clear();
    forgetGuessPicture(state);
    updateOverlayFromMap(state.overlay, state.document, state.terrain, state.roads);
    change.wholeOverlay = true;
    checkMapAgain(state, change);

    editor.editLock = true;
    controls.terrainListShown = false;
    controls.fileListShown = false;
    controls.convertEnabled = true;
    change.scroll = ScrollTarget{0, 0};
    change.messages.push_back(instructionsText());
    return change;
}

StateChange importBmp(ProgramState& state, UserQuestions& questions) {
    if (!mayDropMap(state, questions)) return {};
    const std::string chosen =
        questions.chooseFileToOpen({state.editor.folders.bmpfolder, "BMP files|*.bmp",
                                    "Select a BMP file as Graphics for the map", std::string()});
    StateChange change;
    questions.whileBusy([&] { change = importChosenBmp(state, chosen); });
    change.selectCurrentMapFile = true;
    return change;
}

StateChange setPictureWidthFromSlider(ProgramState& state, int width) {
    return setGraphicsSide(state.editor.pictureWidth, state.controls.pictureFrameWidth, width);
}

StateChange setPictureHeightFromSlider(ProgramState& state, int height) {
    return setGraphicsSide(state.editor.pictureHeight, state.controls.pictureFrameHeight, height);
}

fs::path compositeBitmapPath(const ProgramState& state) {
    return state.editor.programFolder / compositeFileName;
}

StateChange convertBmpToShp(ProgramState& state, UserQuestions& questions,
                            const std::string& mapNumberText) {
    // Asked before any tile is written, so Cancel leaves everything as it was.
    if (!mayDropMap(state, questions)) return {};
    const std::string& shpFolder = state.editor.folders.shpfolder;
    // Before the question about the earlier tiles: which they are.
    if (const std::string finished = finishInterruptedConversion(shpFolder, mapNumberText);
        !finished.empty())
        questions.tell(finished);
    ConversionOutcome outcome;
    if (!tileExists(shpFolder, mapNumberText, "00") ||
        questions.askYesNo(overwriteQuestionText(shpFolder, mapNumberText)))
        questions.whileBusy([&] { outcome = cutIntoTiles(state, mapNumberText); });
    // However it ended, also when the user chose not to overwrite, the map
    // number window and the sliders go.
    state.controls.slidersShown = false;
    outcome.change.conversionEnded = true;
    if (!outcome.converted) return outcome.change;
    // The list of tiles is read before the new map's dialog, which proposes tile "00".
    questions.showSoFar(std::move(outcome.change));
    StateChange made = newMapFromGraphics(state, questions);
    // A new map was opened for the tiles (its picture shows): saved, it is best
    // named as a map of its number is named.
    if (made.picture != PictureSource::Unchanged)
        state.editor.proposedMapFile = state.editor.graphicsBaseName + ".MAP";
    return made;
}

StateChange exportBmp(const ProgramState& state, UserQuestions& questions) {
    const fs::path source = compositeBitmapPath(state);
    std::error_code error;
    if (!fs::is_regular_file(source, error)) {
        questions.tell("Cannot find bitmap: " + source.string() +
                       ", You have to load a map into the Hexquill before saving the graphics.");
        return {};
    }
    // In the BMP folder, where bitmaps are read from too, under the map's name.
    const std::string chosen = withExtension(
        questions.chooseFileToSave({state.editor.folders.bmpfolder, "BMP files|*.bmp",
                                    "Save Current BMP-file As", exportBaseName(state) + ".bmp"}),
        ".bmp");
    StateChange change;
    questions.whileBusy([&] { change = copyCompositeTo(state, chosen); });
    return change;
}

} // namespace hq
