#pragma once
// Writing the demo map as the game's files: DIR/maps/MAP01.MAP and the twelve
// tiles DIR/shp/MAP0100.SHP .. MAP0123.SHP.
#include "graphics/canvas.h"
#include "graphics/shp_codec.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <system_error>
#include <vector>

namespace hq::demo {

// The game's fixed palette as a tile's palette block: 255, then k, red,
// green, blue for every entry k.
ShpPalette compositeShpPalette();

// The thirteen files, the MAP file first, then the tiles in load order.
std::vector<std::filesystem::path> demoFilePaths(const std::filesystem::path& folder);

// The code stream of tile XY (column X 0..2, row Y 0..3) of a 1920 x 1920 canvas.
std::vector<std::uint8_t> encodeTile(const Canvas& canvas, int tileColumn, int tileRow);

enum class DemoWriteError {
    None,
    FileExists,  // a file of one of the names is there (in any letter case) and force is off
    CannotWrite, // a folder or file could not be made
};

struct DemoWriteResult {
    DemoWriteError error = DemoWriteError::None;
    std::filesystem::path problem;              // the existing or unwritable path
    std::error_code cause;                      // why it could not be written
    std::vector<std::filesystem::path> written; // in the order of demoFilePaths
};

// The bytes of the thirteen files in the order of demoFilePaths. Made once for
// the process on first use and kept: the scenario and its picture are the same
// every time and take a while to make (seconds where a fuzzer instruments the
// code), while the files are a few megabytes.
const std::vector<std::vector<std::uint8_t>>& demoFileBytes();

// Writes the thirteen files, creating the folders. Without force, nothing is
// written while any of the files exists.
DemoWriteResult writeDemoFiles(const std::filesystem::path& folder, bool force);

} // namespace hq::demo
