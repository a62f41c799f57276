/*
 * Builds the demo scenario's game files in memory once and writes them under a folder's maps and
 * shp subfolders. demoFileBytes encodes the map document and then cuts the drawn canvas into
 * tiles, each encoded with the composite palette, in the same order that demoFilePaths names the
 * files, so writeDemoFiles can pair paths[i] with files[i]. Without force, any existing file,
 * matched ignoring letter case, stops everything before a folder is made. Files are then written
 * one by one, and the first failure ends the run.
 */
#include "demo/demo_files.h"

#include "common/file_io.h"
#include "demo/demo_picture.h"
#include "demo/demo_scenario.h"
#include "document/map_file.h"
#include "graphics/composite_bitmap.h"
#include "graphics/map_graphics.h"

#include <optional>
#include <span>
#include <system_error>

namespace hq::demo {

namespace {

std::filesystem::path mapFolder(const std::filesystem::path& folder) {
    return folder / "maps";
}

std::filesystem::path shpFolder(const std::filesystem::path& folder) {
    return folder / "shp";
}

// The game finds its files ignoring letter case, so "map01.map" already there
// counts as the file we would write.
std::optional<std::filesystem::path> existingFile(const std::filesystem::path& path) {
    std::error_code error;
    // A failed existence check yields false rather than an error, so the case-blind search still
    // runs.
    if (std::filesystem::exists(path, error)) return path;
    return findFileIgnoringCase(path.parent_path(), path.filename().string());
}

std::error_code makeFolder(const std::filesystem::path& folder) {
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    // A path that exists but is no folder is caught by is_directory; when that check is false,
    // not_a_directory is returned even if the check itself failed.
    if (error || std::filesystem::is_directory(folder, error)) return error;
    return std::make_error_code(std::errc::not_a_directory);
}

} // namespace

ShpPalette compositeShpPalette() {
    ShpPalette palette;
    palette.bytes[0] = 255; // the last index of the table, as a 32-bit number
    for (std::size_t k = 0; k < compositePalette.size(); ++k) {
        const std::uint32_t rgb = compositePalette[k];
        // Entry k starts after the leading 32-bit number, at byte 4 + 4k (k = 2 starts at byte
        // 12), and a 0xRRGGBB value splits into red, green and blue bytes.
        std::uint8_t* entry = palette.bytes.data() + 4 + 4 * k;
        entry[0] = static_cast<std::uint8_t>(k);
        entry[1] = static_cast<std::uint8_t>(rgb >> 16);
        entry[2] = static_cast<std::uint8_t>(rgb >> 8);
        entry[3] = static_cast<std::uint8_t>(rgb);
    }
    return palette;
}

std::vector<std::filesystem::path> demoFilePaths(const std::filesystem::path& folder) {
    const std::string baseName = graphicsBaseName(demoMapNumber);
    std::vector<std::filesystem::path> paths{mapFolder(folder) / (baseName + ".MAP")};
    for (const char* suffix : tileSuffixes)
        paths.push_back(shpFolder(folder) / (baseName + suffix + ".SHP"));
    return paths;
}

std::vector<std::uint8_t> encodeTile(const Canvas& canvas, int tileColumn, int tileRow) {
    std::vector<std::uint8_t> pixels;
    pixels.reserve(static_cast<std::size_t>(tileWidth) * tileHeight);
    for (int y = 0; y < tileHeight; ++y) {
        // Each tile row copies tileWidth bytes from one canvas line, starting at the tile's column
        // offset and tileRow tile heights down.
        const std::uint8_t* line = canvas.line(tileRow * tileHeight + y) + tileColumn * tileWidth;
        pixels.insert(pixels.end(), line, line + tileWidth);
    }
    return encodeShpImage(pixels, tileWidth, tileHeight);
}

const std::vector<std::vector<std::uint8_t>>& demoFileBytes() {
    // A function-local static, so the scenario is drawn and encoded only on the first call and
    // reused afterwards.
    static const std::vector<std::vector<std::uint8_t>> files = [] {
        const DemoScenario scenario = makeDemoScenario();
        std::vector<std::vector<std::uint8_t>> made{encodeMapFile(scenario.document)};
        const Canvas canvas = drawDemoPicture(scenario);
        const ShpPalette palette = compositeShpPalette();
        // The suffix's two digits give the tile's column and row: "12" is column 1, row 2,
        // matching the path order from demoFilePaths.
        for (const char* suffix : tileSuffixes)
            made.push_back(shpFileBytes(tileWidth, tileHeight,
                                        encodeTile(canvas, suffix[0] - '0', suffix[1] - '0'),
                                        palette));
        return made;
    }();
    return files;
}

DemoWriteResult writeDemoFiles(const std::filesystem::path& folder, bool force) {
    DemoWriteResult result;
    const std::vector<std::filesystem::path> paths = demoFilePaths(folder);
    // Every path is checked before anything is written, so a refusal leaves the folder untouched.
    if (!force) {
        for (const std::filesystem::path& path : paths) {
            if (const auto existing = existingFile(path))
                return {DemoWriteError::FileExists, *existing, {}, {}};
        }
    }
    for (const std::filesystem::path& subfolder : {mapFolder(folder), shpFolder(folder)})
        if (const std::error_code error = makeFolder(subfolder))
            return {DemoWriteError::CannotWrite, subfolder, error, {}};

    const std::vector<std::vector<std::uint8_t>>& files = demoFileBytes();
    for (std::size_t i = 0; i < paths.size(); ++i) {
        // On failure, the files already written stay on disk and remain listed in written, while
        // problem and cause name the file that failed.
        if (const FileOutcome written = writeFileAtomically(paths[i], files[i]); !written) {
            result.error = DemoWriteError::CannotWrite;
            result.problem = paths[i];
            result.cause = written.error;
            return result;
        }
        result.written.push_back(paths[i]);
    }
    return result;
}

} // namespace hq::demo
