#include "graphics/map_graphics.h"

#include "common/file_io.h"
#include "graphics/composite_bitmap.h"
#include "graphics/shp_codec.h"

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
        const int column = tileSuffixes[i][0] - '0';
        const int row = tileSuffixes[i][1] - '0';
        const ShpTileResult tile =
            readShpTile(*tiles.found[i], column * tileWidth, row * tileHeight, canvas);
        if (tile.error != ShpError::None) {
            const auto kind = tile.error == ShpError::CannotOpen
                                  ? TileLoadProblem::Kind::CannotOpen
                                  : TileLoadProblem::Kind::MissingHeader;
            result.problems.push_back({tilePath, kind, tile.cause});
            continue;
        }
        // A hostile header may claim a negative size; it adds nothing then.
        if (column == 0) result.pictureHeight += std::max(0, tile.imageHeader.heightMinus1 + 1);
        if (row == 0) result.pictureWidth += std::max(0, tile.imageHeader.widthMinus1 + 1);
    }
    // At most four tiles of at most 32768 each: the sums cannot overflow.
    result.pictureWidth = std::min(result.pictureWidth, fullPictureSide);
    result.pictureHeight = std::min(result.pictureHeight, fullPictureSide);
    return result;
}

MapPictureResult composeMapPicture(const fs::path& shpFolder, const std::string& baseName,
                                   Canvas& canvas, CompositeHeader& header) {
    MapPictureResult result;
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
