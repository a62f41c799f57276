#pragma once
#include "graphics/canvas.h"

#include <array>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

namespace hq {

// The twelve tile suffixes XY (X tile column 0..2, Y tile row 0..3) in load order.
inline constexpr std::array<const char*, 12> tileSuffixes = {"00", "01", "02", "03", "10", "11",
                                                             "12", "13", "20", "21", "22", "23"};
inline constexpr int tileWidth = 640;
inline constexpr int tileHeight = 480;

// "MAP" + the map number; "MAP0" + it when its text is a single character (MAP05).
// A negative number keeps its sign: -5 gives "MAP-5".
std::string graphicsBaseName(int mapNumber);

struct TileLoadProblem {
    std::filesystem::path path; // shpFolder / (baseName + suffix + ".SHP"), as the tile is named
    enum class Kind { MissingHeader, CannotOpen } kind;
    std::error_code cause = {}; // why the file could not be read, with CannotOpen
};

// The text that reports a rejected tile to the user: "SHP-Header is missing on
// file: <path> - file is not displayed." for a bad header, and "Can't open
// file: <path> (<reason>) - file is not displayed." for a file that could not
// be read.
std::string tileProblemText(const TileLoadProblem& problem);

struct MapGraphicsResult {
    int pictureWidth = 0;  // widths of the existing tiles 00, 10, 20, at most 1920
    int pictureHeight = 0; // heights of the existing tiles 00, 01, 02, 03, at most 1920
    int tilesFound = 0;
    std::vector<TileLoadProblem> problems; // tiles found but not drawn, in load order
    std::error_code folderError; // the folder exists but could not be listed: nothing was read
};

// "cannot list the folder <path>: <reason>", for a result with a folderError.
std::string folderListingProblemText(const std::filesystem::path& folder,
                                     const std::error_code& cause);

// Decodes every tile of the map that exists in the folder (names matched ignoring
// case) into the canvas at its place in the tile grid. The canvas must already be
// cleared. A tile that is rejected is not drawn and adds nothing to the size;
// so is a folder, FIFO or broken link under a tile's name, reported as a tile
// that can't be opened, with the reason.
// Sizes claimed by tile headers are summed and each sum is kept to the canvas
// (1920), so a hostile header cannot ask for a larger picture.
MapGraphicsResult composeMapGraphics(const std::filesystem::path& shpFolder,
                                     const std::string& baseName, Canvas& canvas);

} // namespace hq

namespace hq {

struct CompositeHeader;

// What opening a map and `hexquill-tool compose` do with the map's graphics:
// finish an interrupted conversion into the map's tiles, clear the canvas, set
// the composite header and decode the map's tiles, with the texts that tell the
// user what went wrong.
struct MapPictureResult {
    MapGraphicsResult graphics;
    std::vector<std::string> warnings; // each rejected tile, then "no graphics" when none was found
    std::string folderError;           // the folder exists but could not be listed
    // An interrupted conversion into the map's tiles was finished first (or
    // could not be): what the user is told of it; empty when there was none.
    std::string switchFinished;
};
MapPictureResult composeMapPicture(const std::filesystem::path& shpFolder,
                                   const std::string& baseName, Canvas& canvas,
                                   CompositeHeader& header);

} // namespace hq
