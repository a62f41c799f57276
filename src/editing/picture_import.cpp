/*
 * Brings a picture of any format into the map as an 8-bit bitmap in the game palette.
 * importPicture first lets mayDropMap clear the way and asks for a file. pictureToImport then
 * reads the file through PictureQuestions, asking once before a too-large picture is scaled down.
 * acceptRemapped lets the user take a remapping, and takeRemappedPicture writes that canvas as the
 * composite bitmap and passes the same bytes to takeImportedBitmap. Every early return gives an
 * empty StateChange.
 */
#include "editing/picture_import.h"

#include "common/blank_trim.h"
#include "common/file_io.h"
#include "editing/changed_map.h"
#include "editing/graphics_commands.h"
#include "editing/program_state.h"
#include "graphics/bmp_import.h"
#include "graphics/composite_bitmap.h"

namespace hq {

namespace {

constexpr const char* crlf = "\r\n";

// Example: 640 and 480 give "640 x 480".
std::string sizeText(int width, int height) {
    return std::to_string(width) + " x " + std::to_string(height);
}

std::string scaleQuestionText(const PictureRead& read, PictureSize fitted) {
    // crlf splits the question into two lines: the size found, then the offer to scale.
    return "The picture is " + sizeText(read.width, read.height) +
           " pixels, larger than a Vornak map can be (at most " +
           sizeText(fullPictureSide, fullPictureSide) + ")." + crlf + "Scale it down to " +
           sizeText(fitted.width, fitted.height) + " pixels, keeping its shape?";
}

// The picture, asking before a larger one is scaled down; nothing when it is
// not to be had.
std::optional<PictureRead> pictureToImport(const std::string& path, UserQuestions& questions,
                                           PictureQuestions& pictures) {
    PictureRead read;
    // The first read refuses a large picture, so the user is asked before any scaling work is
    // done; only the width and height of such a read are used.
    questions.whileBusy(
        [&] { read = pictures.readPicture(path, fullPictureSide, LargePicture::Refuse); });
    if (read.error == PictureReadError::TooLarge) {
        const PictureSize fitted = fitPictureSize({read.width, read.height}, fullPictureSide);
        if (!questions.askYesNo(scaleQuestionText(read, fitted))) return std::nullopt;
        // Read again, this time scaled down, once the user has said Yes; an error from this second
        // read falls through to the message below.
        questions.whileBusy(
            [&] { read = pictures.readPicture(path, fullPictureSide, LargePicture::ScaleDown); });
    }
    if (read.error == PictureReadError::None) return read;
    // The reader's reason is added in parentheses only when it is not empty.
    questions.tell("The picture " + path + " could not be read" +
                   (read.reason.empty() ? std::string() : " (" + read.reason + ")") +
                   "; nothing was imported.");
    return std::nullopt;
}

// What "Read BMP" does with the remapped picture written as a bitmap, which
// passes its checks by making.
StateChange takeRemappedPicture(ProgramState& state, const Canvas& canvas,
                                const std::string& pictureName) {
    // The bitmap is built once, so the file on disk and the bytes taken into the state are
    // identical.
    const std::vector<std::uint8_t> bitmap =
        compositeBitmapBytes(gamePaletteHeader(canvas.width, canvas.height), canvas);
    StateChange change;
    const std::filesystem::path composite = compositeBitmapPath(state);
    // The state is untouched until the write succeeds, so a failed write leaves the program as it
    // was.
    if (const FileOutcome written = writeFileAtomically(composite, bitmap); !written) {
        change.messages.push_back("The picture could not be written to " + composite.string() +
                                  " (" + fileErrorText(written.error) + "); nothing was imported.");
        return change;
    }
    state.editor.currentMapFile.clear();
    state.controls.informationLine = InformationLine::ImportedPicture;
    change.fileInformation = true;
    change.selectCurrentMapFile = true;
    change += takeImportedBitmap(state, importBmpBytes(bitmap));
    // Set after takeImportedBitmap has run, so this is the name the state ends with.
    state.editor.importedPictureName = pictureName;
    return change;
}

} // namespace

StateChange importPicture(ProgramState& state, UserQuestions& questions,
                          PictureQuestions& pictures) {
    // Asked first, as "Read BMP" asks: the import ends with an empty new map.
    if (!mayDropMap(state, questions)) return {};
    const std::string chosen = questions.chooseFileToOpen(
        {state.editor.folders.bmpfolder, "Pictures|*.png *.jpg *.jpeg *.bmp *.gif",
         "Select a picture as Graphics for the map", std::string()});
    // A name made only of blanks counts as a cancel.
    if (trimBlanks(chosen).empty()) return {};
    const std::optional<PictureRead> read = pictureToImport(chosen, questions, pictures);
    if (!read) return {};
    // Copied into a local that the remap callback captures, so acceptRemapped can remap again each
    // time dithering is switched.
    const RgbPixels pixels = read->pixels;
    const std::optional<RemappedPicture> accepted = pictures.acceptRemapped([&pixels](bool dither) {
        return remapPicture(pixels, {dither, {}});
    });
    // Both a Cancel and a remapping that reports an error end with no change.
    if (!accepted || accepted->error != RemapError::None) return {};
    StateChange change;
    questions.whileBusy([&] {
        change = takeRemappedPicture(state, accepted->canvas,
                                     std::filesystem::path(chosen).filename().string());
    });
    return change;
}

} // namespace hq
