#include "graphics/map_graphics.h"

#include "common/file_io.h"
#include "common/parallel_work.h"
#include "graphics/composite_bitmap.h"
#include "graphics/shp_codec.h"
#include "graphics/tile_switch.h"

#include <algorithm>

namespace hq {

namespace fs = std::filesystem;

std::string graphicsBaseName(int mapNumber) {
    // Negative numbers keep their sign: -5 is two characters and gives "MAP-5".
    const std::string number = std::to_string(mapNumber);
    return (number.size() < 2 ? "MAP0" : "MAP") + number;
}

std::string tileProblemText(const TileLoadProblem& problem) {
    if (problem.kind == TileLoadProblem::Kind::MissingHeader)
        return "SHP-Header is missing on file: " + problem.path.string() +
               " - file is not displayed.";
    const std::string reason =
        problem.cause ? " (" + fileErrorText(problem.cause) + ")" : std::string();
    return "Can't open file: " + problem.path.string() + reason + " - file is not displayed.";
}

std::string folderListingProblemText(const fs::path& folder, const std::error_code& cause) {
    return "cannot list the folder " + folder.string() + ": " + fileErrorText(cause);
}

namespace {

// Back to the cleared canvas the caller gave: every pixel row 0, its shape and
// whatever its storage holds beyond the rows as they were.
void clearPictureRows(Canvas& canvas) {
    if (canvas.stride <= 0 || canvas.height <= 0) return;
    const auto rows = std::min(canvas.pixels.size(), static_cast<std::size_t>(canvas.stride) *
                                                         static_cast<std::size_t>(canvas.height));
    std::fill_n(canvas.pixels.begin(), rows, std::uint8_t{0});
}

} // namespace

MapGraphicsResult composeMapGraphics(const fs::path& shpFolder, const std::string& baseName,
                                     Canvas& canvas) {
    MapGraphicsResult result;
    std::vector<std::string> names;
    for (const char* suffix : tileSuffixes)
        names.push_back(baseName + suffix + ".SHP");
    const FolderLookup tiles = findFilesIgnoringCase(shpFolder, names);
    if (tiles.error) {
        result.folderError = tiles.error;
        return result;
    }

    // Each tile is read and decoded on its own thread, kept to its cell of the
    // grid, holding only its own file's bytes. Real tiles fill their cells and
    // no more; should one reach past its cell, tiles drawn later may cover it,
    // so the canvas is drawn again one tile after the other, in the order the
    // game draws them.
    struct Tile {
        std::size_t nameIndex;
        int left;
        int top;
        ShpTileResult read;
    };
    std::vector<Tile> drawn;
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (!tiles.found[i]) continue;
        const int column = tileSuffixes[i][0] - '0';
        const int row = tileSuffixes[i][1] - '0';
        drawn.push_back({i, column * tileWidth, row * tileHeight, {}});
    }
    runInParallel(drawn.size(), processorCount(), [&](std::size_t k) {
        Tile& tile = drawn[k];
        const PixelArea cell{tile.left, tile.top, tile.left + tileWidth, tile.top + tileHeight};
        tile.read = readShpTile(*tiles.found[tile.nameIndex], tile.left, tile.top, canvas, cell);
    });
    if (std::ranges::any_of(drawn, [](const Tile& tile) { return tile.read.decode.clipped; })) {
        clearPictureRows(canvas);
        for (Tile& tile : drawn)
            tile.read = readShpTile(*tiles.found[tile.nameIndex], tile.left, tile.top, canvas);
    }

    auto next = drawn.begin();
    for (std::size_t i = 0; i < names.size(); ++i) {
        // Reported under the name the game would open; the file found may differ
        // in case only.
        const fs::path tilePath = shpFolder / names[i];
        if (tiles.unreadable[i]) {
            // A folder, FIFO or broken link under the tile's name: there is a
            // tile, and the user learns why it can't be read.
            ++result.tilesFound;
            result.problems.push_back(
                {tilePath, TileLoadProblem::Kind::CannotOpen, tiles.unreadable[i]});
            continue;
        }
        if (!tiles.found[i]) continue;
        ++result.tilesFound;
        const Tile& tile = *next++;
        if (tile.read.error != ShpError::None) {
            const auto kind = tile.read.error == ShpError::CannotOpen
                                  ? TileLoadProblem::Kind::CannotOpen
                                  : TileLoadProblem::Kind::MissingHeader;
            result.problems.push_back({tilePath, kind, tile.read.cause});
            continue;
        }
        // A hostile header may claim a negative size; it adds nothing then.
        const ShpImageHeader& header = tile.read.imageHeader;
        if (tile.left == 0) result.pictureHeight += std::max(0, header.heightMinus1 + 1);
        if (tile.top == 0) result.pictureWidth += std::max(0, header.widthMinus1 + 1);
    }
    // At most four tiles of at most 32768 each: the sums cannot overflow.
    result.pictureWidth = std::min(result.pictureWidth, fullPictureSide);
    result.pictureHeight = std::min(result.pictureHeight, fullPictureSide);
    return result;
}

MapPictureResult composeMapPicture(const fs::path& shpFolder, const std::string& baseName,
                                   Canvas& canvas, CompositeHeader& header) {
    MapPictureResult result;
    result.switchFinished =
        switchRecoveryText(shpFolder, baseName, finishTileSwitch(shpFolder, baseName));
    clearCanvas(canvas);
    setCompositeHeader(header);
    result.graphics = composeMapGraphics(shpFolder, baseName, canvas);
    if (result.graphics.folderError) {
        // Not "no graphics": the tiles may well be there.
        result.folderError = folderListingProblemText(shpFolder, result.graphics.folderError);
        return result;
    }
    for (const TileLoadProblem& problem : result.graphics.problems)
        result.warnings.push_back(tileProblemText(problem));
    if (result.graphics.tilesFound == 0)
        result.warnings.emplace_back(
            "I haven't found ANY graphics files for this map, check your FolderSettings.");
    return result;
}

} // namespace hq
