// hexquill-tool convert: what "Read BMP" and "Convert BMP to SHP" do in the
// window, with the same checks and the same tile files, for a batch of pictures.
#include "graphics/bmp_import.h"
#include "graphics/tile_conversion.h"
#include "tool/tool_command_parts.h"
#include "tool/tool_commands.h"

#include <optional>
#include <string>
#include <system_error>

namespace hq::tool {

namespace {

// The window's texts break lines with CR LF; a console wants LF alone, and no
// empty line after the text.
std::string consoleText(std::string text) {
    for (std::size_t at = text.find("\r\n"); at != std::string::npos; at = text.find("\r\n", at))
        text.erase(at, 1);
    while (!text.empty() && text.back() == '\n')
        text.pop_back();
    return text;
}

bool sizeFits(const char* dimension, int value, int pictureSize, std::ostream& err) {
    if (value >= 1 && value <= pictureSize) return true;
    err << "hexquill-tool: --" << dimension << " " << value << " is outside 1.." << pictureSize
        << ", the picture's " << dimension << "\n";
    return false;
}

} // namespace

int runConvert(const ConvertOptions& options, std::ostream& out, std::ostream& err) {
    // Checked as "Read BMP" checks it.
    auto readBitmap = [&options](std::ostream& problems) -> std::optional<BmpImport> {
        BmpImport picture = importBmpFile(options.bmp);
        if (picture.error == BmpImportError::None) return picture;
        problems << "hexquill-tool: "
                 << consoleText(bmpImportErrorText(picture.error, options.bmp, picture.readError))
                 << "\n";
        return std::nullopt;
    };
    return runConvertWith(options, readBitmap, out, err);
}

int runConvertWith(const ConvertOptions& options, const ConvertPicture& read, std::ostream& out,
                   std::ostream& err) {
    std::error_code error;
    if (!std::filesystem::is_directory(options.shpFolder, error)) {
        err << "hexquill-tool: no such folder: " << options.shpFolder.string() << "\n";
        return toolBadInput;
    }
    // Before --force is looked at: which the earlier tiles are.
    if (const std::string finished =
            finishInterruptedConversion(options.shpFolder, options.mapNumberText);
        !finished.empty())
        err << "hexquill-tool: " << finished << "\n";
    const std::optional<BmpImport> picture = read(err);
    if (!picture) return toolBadInput;
    if (!sizeFits("width", options.width, picture->pictureWidth, err) ||
        !sizeFits("height", options.height, picture->pictureHeight, err))
        return toolBadInput;
    if (!options.force && anyTileExists(options.shpFolder, options.mapNumberText)) {
        err << "hexquill-tool: tiles of map number " << options.mapNumberText
            << " exist already in " << options.shpFolder.string()
            << "; give --force to replace them\n";
        return toolBadInput;
    }

    const TileConversion result =
        convertToTiles(picture->canvas, options.width, options.height, options.mapNumberText,
                       options.shpFolder, picture->importedPalette);
    for (const auto& path : result.written)
        out << path.string() << "\n";
    if (result.error != TileConversionError::None) {
        err << "hexquill-tool: " << consoleText(conversionFailureText(result)) << "\n";
        return toolBadInput;
    }
    return toolSucceeded;
}

} // namespace hq::tool
