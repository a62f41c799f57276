#include "graphics/map_graphics.h"

#include "common/file_io.h"
#include "graphics/composite_bitmap.h"
#include "graphics/shp_codec.h"

#include <algorithm>
#include <map>
#include <optional>
#include <system_error>

namespace hq {

namespace fs = std::filesystem;

namespace {

// The tile files of one map in a folder, found with a single scan. Names match
// ignoring ASCII case as on the game's file system; an exact match wins.
class TileFolder {
  public:
    TileFolder(const fs::path& folder, const std::string& baseName) {
        for (const char* suffix : tileSuffixes)
            wanted_.emplace(upperCaseAscii(baseName + suffix + ".SHP"), Match{});
        std::error_code error;
        for (fs::directory_iterator it(folder, error), end; !error && it != end;
             it.increment(error)) {
            const std::string name = it->path().filename().string();
            const auto entry = wanted_.find(upperCaseAscii(name));
            if (entry == wanted_.end() || entry->second.exact) continue;
            std::error_code typeError;
            if (!it->is_regular_file(typeError)) continue;
            entry->second.path = it->path();
            entry->second.exact = name == entry->first;
        }
    }

    std::optional<fs::path> find(const std::string& name) const {
        const auto entry = wanted_.find(upperCaseAscii(name));
        if (entry == wanted_.end() || entry->second.path.empty()) return std::nullopt;
        return entry->second.path;
    }

  private:
    struct Match {
        fs::path path;
        bool exact = false;
    };
    std::map<std::string, Match> wanted_;
};

} // namespace

std::string graphicsBaseName(int mapNumber) {
    // Negative numbers keep their sign: -5 is two characters and gives "MAP-5".
    const std::string number = std::to_string(mapNumber);
    return (number.size() < 2 ? "MAP0" : "MAP") + number;
}

std::string tileProblemText(const TileLoadProblem& problem) {
    const char* lead = problem.kind == TileLoadProblem::Kind::MissingHeader
                           ? "SHP-Header is missing on file: "
                           : "Can't open file: ";
    return lead + problem.path.string() + " - file is not displayed.";
}

MapGraphicsResult composeMapGraphics(const fs::path& shpFolder, const std::string& baseName,
                                     Canvas& canvas) {
    MapGraphicsResult result;
    const TileFolder folder(shpFolder, baseName);
    for (const char* suffix : tileSuffixes) {
        // The path the game would open; the file found may differ in case only.
        const fs::path tilePath = shpFolder / (baseName + suffix + ".SHP");
        const auto path = folder.find(tilePath.filename().string());
        if (!path) continue;
        ++result.tilesFound;

        const int column = suffix[0] - '0';
        const int row = suffix[1] - '0';
        const ShpTileResult tile = readShpTile(*path, column * tileWidth, row * tileHeight, canvas);
        if (tile.error != ShpError::None) {
            const auto kind = tile.error == ShpError::CannotOpen
                                  ? TileLoadProblem::Kind::CannotOpen
                                  : TileLoadProblem::Kind::MissingHeader;
            result.problems.push_back({tilePath, kind});
            continue;
        }
        // A hostile header may claim a negative size; it adds nothing then.
        if (column == 0) result.pictureHeight += std::max(0, tile.imageHeader.heightMinus1 + 1);
        if (row == 0) result.pictureWidth += std::max(0, tile.imageHeader.widthMinus1 + 1);
    }
    return result;
}

MapPictureResult composeMapPicture(const fs::path& shpFolder, const std::string& baseName,
                                   const fs::path& output, Canvas& canvas,
                                   CompositeHeader& header) {
    MapPictureResult result;
    clearCanvas(canvas);
    setCompositeHeader(header);
    result.graphics = composeMapGraphics(shpFolder, baseName, canvas);
    for (const TileLoadProblem& problem : result.graphics.problems)
        result.warnings.push_back(tileProblemText(problem));
    if (result.graphics.tilesFound == 0)
        result.warnings.emplace_back(
            "I haven't found ANY graphics files for this map, check your FolderSettings.");
    if (!writeCompositeBitmap(output, header, canvas))
        result.writeError = "The map picture could not be written to " + output.string() + ".";
    return result;
}

} // namespace hq
