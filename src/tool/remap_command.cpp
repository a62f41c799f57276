// hexquill-tool remap and convert --remap: any picture in the game palette, as
// "Read BMP" of the remapped picture takes it. Pictures are read with Qt's image
// readers, so these run in hexquill-tool-qt.
#include "common/file_io.h"
#include "graphics/bmp_import.h"
#include "graphics/composite_bitmap.h"
#include "graphics/palette_remap.h"
#include "render/picture_file.h"
#include "tool/tool_command_parts.h"
#include "tool/tool_commands.h"

#include <cstdio>

namespace hq::tool {

namespace {

// Reads a picture of any format and remaps it to the game palette; when that
// fails, says why on err and gives nothing.
std::optional<RemappedPicture> readRemappedPicture(const std::filesystem::path& path,
                                                   const PictureRemap& remapping,
                                                   std::ostream& err) {
    // A picture larger than fullPictureSide on either side is refused unless fit is set, in which
    // case it is scaled down.
    const PictureRead read = readPictureFile(
        path, fullPictureSide, remapping.fit ? LargePicture::ScaleDown : LargePicture::Refuse);
    switch (read.error) {
    case PictureReadError::None:
        break;
    case PictureReadError::CannotRead:
        err << "hexquill-tool: cannot read the picture " << path.string() << ": " << read.reason
            << "\n";
        return std::nullopt;
    case PictureReadError::TooLarge:
        err << "hexquill-tool: the picture " << path.string() << " is " << read.width << " x "
            << read.height << " pixels, larger than a map picture (at most " << fullPictureSide
            << " x " << fullPictureSide << "); give --fit to scale it down\n";
        return std::nullopt;
    }
    // Remaps with the dither choice and the excluded game colours.
    RemappedPicture remapped = remapPicture(read.pixels, {remapping.dither, remapping.excluded});
    // NoColourLeft is checked first, with its own message. Any other remap error is reported as a
    // picture without pixels.
    if (remapped.error == RemapError::NoColourLeft) {
        err << "hexquill-tool: --exclude leaves no colour of the game palette to use\n";
        return std::nullopt;
    }
    if (remapped.error != RemapError::None) {
        err << "hexquill-tool: the picture " << path.string() << " has no pixels\n";
        return std::nullopt;
    }
    return remapped;
}

} // namespace

// Writes the remapped canvas under a game palette header sized to it, then prints the width, the
// height and the mean colour error.
int runRemap(const RemapCommandOptions& options, std::ostream& out, std::ostream& err) {
    const auto remapped = readRemappedPicture(options.input, options.remapping, err);
    if (!remapped) return toolBadInput;
    const Canvas& canvas = remapped->canvas;
    const CompositeHeader header = gamePaletteHeader(canvas.width, canvas.height);
    if (const FileOutcome written = writeCompositeBitmap(options.output, header, canvas);
        !written) {
        err << "hexquill-tool: cannot write " << options.output.string() << ": "
            << fileErrorText(written.error) << "\n";
        return toolBadInput;
    }
    char error[32];
    // "%.2f" keeps two decimals: 3.456 prints as 3.46.
    std::snprintf(error, sizeof error, "%.2f", remapped->meanError);
    out << canvas.width << " " << canvas.height << "\nmean colour error (CIE76): " << error << "\n";
    return toolSucceeded;
}

// Builds the BmpImport that "Read BMP" would give for the remapped picture, so runConvertWith
// applies the same checks as for a BMP read directly.
int runRemappedConvert(const ConvertOptions& options, std::ostream& out, std::ostream& err) {
    // What "Read BMP" of the remapped picture would leave.
    auto readRemapped = [&options](std::ostream& problems) -> std::optional<BmpImport> {
        std::optional<RemappedPicture> remapped =
            readRemappedPicture(options.bmp, options.remapping, problems);
        if (!remapped) return std::nullopt;
        BmpImport picture;
        picture.header = gamePaletteHeader(remapped->canvas.width, remapped->canvas.height);
        // The imported palette comes from the game palette header, because every remapped pixel
        // uses that palette.
        picture.importedPalette = importedPaletteFrom(picture.header);
        picture.pictureWidth = remapped->canvas.width;
        picture.pictureHeight = remapped->canvas.height;
        // The canvas is moved last, after its width and height have been copied.
        picture.canvas = std::move(remapped->canvas);
        return picture;
    };
    return runConvertWith(options, readRemapped, out, err);
}

} // namespace hq::tool
