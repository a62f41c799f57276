/*
 * Turns a typed map number and a canvas into the number's SHP tile files, and builds the texts
 * shown to the user about it. The number text is checked for digits and range, then the picture is
 * planned as a grid of tiles, each cut from the canvas, coded with encodeShpImage and staged under
 * a name of its own in parallel. Only once every staged tile is flushed and committed does
 * switchTiles swap them with the earlier tiles as one step. Any interrupted switch of the number
 * is finished before anything is written.
 */
#include "graphics/tile_conversion.h"

#include "common/blank_trim.h"
#include "common/file_io.h"
#include "common/parallel_work.h"
#include "graphics/map_graphics.h"
#include "graphics/tile_switch.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <system_error>

namespace hq {

namespace fs = std::filesystem;

namespace {

constexpr const char* crlf = "\r\n";

bool isAsciiDigit(char c) {
    return c >= '0' && c <= '9';
}

std::string suffixOf(const PlannedTile& tile) {
    // Each grid position becomes one digit, column first: column 1, row 3 gives "13".
    return {static_cast<char>('0' + tile.column), static_cast<char>('0' + tile.row)};
}

// The number of tiles needed to cover `length` pixels with tiles of `tileLength`.
int tilesAcross(int length, int tileLength) {
    // Rounds up: 1000 pixels with tiles of 640 gives (1000 + 639) / 640 = 2 tiles.
    return (length + tileLength - 1) / tileLength;
}

// Marks the conversion as stopped at paths[failed]. convertToTiles fills written only after full
// success, so at every call here it is empty and notWritten receives every planned path.
TileConversion& stopped(TileConversion& result, const std::vector<fs::path>& paths,
                        std::size_t failed, const std::error_code& error) {
    result.error = TileConversionError::CannotWrite;
    result.failedFile = paths[failed];
    result.reason = fileErrorText(error);
    result.notWritten.assign(paths.begin() + static_cast<std::ptrdiff_t>(result.written.size()),
                             paths.end());
    return result;
}

// An empty list adds nothing, not even its heading. Each line ends in CRLF.
void appendList(std::string& text, const char* heading, const std::vector<fs::path>& paths) {
    if (paths.empty()) return;
    text += std::string(heading) + crlf;
    for (const fs::path& path : paths)
        text += path.string() + crlf;
}

} // namespace

std::optional<std::string> mapNumberText(std::string_view typed) {
    std::string text = trimBlanks(typed);
    // Blanks are trimmed before the check: "  05 " gives "05". Text that is blank only, or holds
    // any other character, gives nothing.
    if (text.empty() || !std::ranges::all_of(text, isAsciiDigit)) return std::nullopt;
    return text;
}

std::optional<std::string> tileBaseName(std::string_view numberText) {
    // Compares against the trimmed form, so only text that is already bare digits passes. Text
    // with surrounding blanks is refused here even though mapNumberText accepts it.
    if (mapNumberText(numberText) != numberText) return std::nullopt;
    // Leading zeros are dropped before counting digits. A text of zeros only becomes "0".
    const auto firstNonZero = numberText.find_first_not_of('0');
    const std::string_view significant =
        firstNonZero == std::string_view::npos ? "0" : numberText.substr(firstNonZero);
    // More digits than the largest number has cannot be a map number.
    if (significant.size() > std::to_string(largestMapNumber).size()) return std::nullopt;
    // Reached only with at most as many digits as largestMapNumber has, so stoi cannot overflow.
    // "40000" passes the digit count but is refused on the next line.
    const int number = std::stoi(std::string(significant));
    if (number > largestMapNumber) return std::nullopt;
    return graphicsBaseName(number);
}

std::string tileFileName(std::string_view numberText, std::string_view suffix) {
    // A text that is no map number still yields a name, built from the raw text, so callers always
    // get a file name.
    std::string name = tileBaseName(numberText).value_or("MAP" + std::string(numberText));
    name += suffix;
    return name + ".SHP";
}

fs::path tilePath(const fs::path& shpFolder, std::string_view numberText, std::string_view suffix) {
    return shpFolder / tileFileName(numberText, suffix);
}

std::vector<PlannedTile> planTiles(int width, int height) {
    // Negative sizes clamp to 0 and give no tiles. Larger sizes are cut at the grid's extent.
    width = std::clamp(width, 0, fullPictureSide);
    height = std::clamp(height, 0, fullPictureSide);
    std::vector<PlannedTile> tiles;
    for (int column = 0; column < tilesAcross(width, tileWidth); ++column) {
        for (int row = 0; row < tilesAcross(height, tileHeight); ++row) {
            const int left = column * tileWidth;
            const int top = row * tileHeight;
            // The last column or row takes only what is left of the picture, so its tile can be
            // narrower or shorter than a full tile.
            tiles.push_back({column, row, left, top, std::min(tileWidth, width - left),
                             std::min(tileHeight, height - top)});
        }
    }
    return tiles;
}

std::vector<std::uint8_t> cutTile(const Canvas& canvas, const PlannedTile& tile) {
    if (tile.width <= 0 || tile.height <= 0) return {};
    const auto width = static_cast<std::size_t>(tile.width);
    std::vector<std::uint8_t> pixels;
    pixels.reserve(width * static_cast<std::size_t>(tile.height));
    // A canvas with no usable storage gives a tile of zeros only.
    if (canvas.stride <= 0 || canvas.height <= 0) {
        pixels.resize(pixels.capacity(), 0);
        return pixels;
    }

    // What the canvas really holds, however its fields and its buffer disagree:
    // the padding at the end of a storage row is not part of the picture.
    const std::int64_t readableWidth = std::min(canvas.width, canvas.stride);
    const auto storedRows =
        static_cast<std::int64_t>(canvas.pixels.size() / static_cast<std::size_t>(canvas.stride));
    const std::int64_t firstX = std::max<std::int64_t>(tile.left, 0);
    const std::int64_t endX =
        std::min<std::int64_t>(std::int64_t{tile.left} + tile.width, readableWidth);
    // Lines above firstY have no storage row behind them and read as 0.
    const std::int64_t firstY = std::max<std::int64_t>(0, canvas.height - storedRows);

    // Row by row, 0 where the canvas holds nothing: only those pixels are
    // cleared, none in the usual tile that lies wholly on the canvas.
    for (int r = 0; r < tile.height; ++r) {
        // Each row is padded with zeros to the left of firstX, then filled with canvas pixels up
        // to endX, then padded to the full tile width. With tile.left = -2, width 5 and
        // readableWidth 2, that is 2 zeros, 2 pixels, then 1 zero.
        const std::size_t rowEnd = pixels.size() + width;
        const std::int64_t y = std::int64_t{tile.top} + r;
        if (firstX < endX && y >= firstY && y < canvas.height) {
            const std::uint8_t* line = canvas.line(static_cast<int>(y));
            pixels.resize(pixels.size() + static_cast<std::size_t>(firstX - tile.left), 0);
            pixels.insert(pixels.end(), line + firstX, line + endX);
        }
        pixels.resize(rowEnd, 0);
    }
    return pixels;
}

TileConversion convertToTiles(const Canvas& canvas, int width, int height,
                              const std::string& mapNumberText, const fs::path& shpFolder,
                              const ShpPalette& palette) {
    TileConversion result;
    // Only digits may reach a file name, whoever calls.
    if (hq::mapNumberText(mapNumberText) != mapNumberText) {
        result.error = TileConversionError::NotANumber;
        return result;
    }
    // Digits that parse above largestMapNumber end here, before any file is touched.
    if (!tileBaseName(mapNumberText)) {
        result.error = TileConversionError::NumberTooLarge;
        return result;
    }
    const std::vector<PlannedTile> plan = planTiles(width, height);
    std::vector<fs::path> paths;
    std::vector<std::string> names;
    for (const PlannedTile& tile : plan) {
        // The bare file names feed both the case-insensitive lookup and the staged names.
        paths.push_back(tilePath(shpFolder, mapNumberText, suffixOf(tile)));
        names.push_back(paths.back().filename().string());
    }
    const std::string baseName = *tileBaseName(mapNumberText);
    // A conversion of the number that was interrupted is finished first, so
    // that this one starts from one whole picture.
    result.recovery = finishTileSwitch(shpFolder, baseName, true);
    // If the earlier switch cannot be finished, the conversion stops and every planned path is
    // reported as not written.
    if (result.recovery.outcome == SwitchRecovery::Outcome::Failed) {
        result.error = TileConversionError::InterruptedSwitch;
        result.failedFile = result.recovery.failed;
        result.reason = fileErrorText(result.recovery.error);
        result.notWritten = paths;
        return result;
    }
    // A folder, FIFO or device under a tile's name (or at the end of a link of
    // that name) is no tile to replace: refused before anything is written.
    for (std::size_t i = 0; i < paths.size(); ++i) {
        std::error_code error;
        // fs::status follows links, so the check applies to what a link points at. A missing file
        // is no error, since it is simply a tile still to be created.
        const fs::file_status status = fs::status(paths[i], error);
        if (fs::is_directory(status))
            error = std::make_error_code(std::errc::is_a_directory);
        else if (fs::exists(status) && !fs::is_regular_file(status))
            error = FileError::NotRegularFile;
        else if (error == std::errc::no_such_file_or_directory)
            error.clear();
        if (error) return stopped(result, paths, i, error);
    }
    // A new tile takes the bits of the earlier one it replaces, whatever its case.
    const FolderLookup earlier = findFilesIgnoringCase(shpFolder, names);

    // The tiles are coded side by side on every processor and written in full
    // under names of their own without waiting for the disk; then every
    // tile's bytes are flushed, and the disk writes them all at once instead
    // of one by one.
    std::vector<StagedFile> staged(plan.size());
    std::vector<StagedTile> tiles(plan.size());
    // Each task writes only element i of tiles and staged. plan, names and earlier are only read.
    runInParallel(plan.size(), processorCount(), [&](std::size_t i) {
        const PlannedTile& tile = plan[i];
        const auto stream = encodeShpImage(cutTile(canvas, tile), tile.width, tile.height);
        const auto headers = shpHeaderBytes(tile.width, tile.height, stream.size());
        const std::array<std::span<const std::uint8_t>, 3> pieces = {headers, stream,
                                                                     palette.bytes};
        tiles[i] = {names[i], headers.size() + stream.size() + palette.bytes.size(),
                    tileChecksum(pieces)};
        // The earlier tile's path, or an empty path when there is none, is handed to stageFile for
        // its permission bits.
        staged[i] = stageFile(shpFolder / stagedTileName(names[i]), pieces, FlushToDisk::Later,
                              earlier.found[i].value_or(fs::path()));
    });
    // Removes the files under the staged names of the first count tiles, ignoring any error.
    const auto dropStaged = [&](std::size_t count) {
        std::error_code ignored;
        for (std::size_t k = 0; k < count; ++k)
            fs::remove(shpFolder / stagedTileName(names[k]), ignored);
    };
    // Failures are checked in plan order, so the first failing tile is the one reported.
    for (std::size_t i = 0; i < staged.size(); ++i) {
        if (!staged[i]) return stopped(result, paths, i, staged[i].error());
        if (const std::error_code error = staged[i].flush())
            return stopped(result, paths, i, error);
    }
    for (std::size_t i = 0; i < staged.size(); ++i) {
        // Commits defer the folder flush, so the folder is flushed once afterwards instead of once
        // per tile.
        if (const FileOutcome placed = staged[i].commit(StagedFile::FolderFlush::Later); !placed) {
            dropStaged(i);
            return stopped(result, paths, i, placed.error);
        }
    }
    // The new tiles are whole on disk before the record names them; the
    // switch takes them all, or none.
    flushFolder(shpFolder);
    const TileSwitchResult switched = switchTiles(shpFolder, baseName, tiles);
    if (switched.error) {
        // settingAside tells whether the failure came while moving an earlier tile out of the way,
        // rather than while placing a new one.
        result.error = switched.settingAside ? TileConversionError::CannotRemove
                                             : TileConversionError::CannotWrite;
        result.failedFile = switched.failed;
        result.reason = fileErrorText(switched.error);
        result.notWritten = paths;
        // The switch record remains only when the failed switch could not be undone.
        result.switchLeft = !switched.undone;
        return result;
    }
    // Only full success fills written, and it then holds every planned path.
    result.written = paths;
    return result;
}

std::string finishInterruptedConversion(const fs::path& shpFolder, std::string_view numberText) {
    const std::optional<std::string> baseName = tileBaseName(numberText);
    if (!baseName) return {};
    // This is the same recovery step that convertToTiles runs first, turned into text here.
    return switchRecoveryText(shpFolder, *baseName, finishTileSwitch(shpFolder, *baseName, true));
}

bool tileExists(const fs::path& shpFolder, std::string_view numberText, std::string_view suffix) {
    if (!tileBaseName(numberText)) return false;
    // An invalid number returns early, so the "MAP" + text fallback name is never searched for.
    return findFileIgnoringCase(shpFolder, tileFileName(numberText, suffix)).has_value();
}

bool anyTileExists(const fs::path& shpFolder, std::string_view numberText) {
    // True as soon as any one suffix's tile is found, ignoring case.
    return std::ranges::any_of(tileSuffixes, [&](const char* suffix) {
        return tileExists(shpFolder, numberText, suffix);
    });
}

std::string overwriteQuestionText(const fs::path& shpFolder, std::string_view numberText) {
    return "The file " + tilePath(shpFolder, numberText, "00").string() +
           " allready exists, do you want to overwrite?";
}

std::string conversionReportText(std::string_view numberText,
                                 const std::vector<fs::path>& written) {
    std::string text = std::string("Your SHP files:") + crlf + crlf;
    for (const fs::path& path : written)
        text += path.string() + crlf;
    text += std::string(crlf) + "has been saved as your new graphics files." + crlf + crlf;
    return text + "Select the '" + tileFileName(numberText, "00") +
           "',  to make the *.map file for this graphic.";
}

std::string conversionFailureText(const TileConversion& conversion) {
    const std::string path = conversion.failedFile.string();
    const std::string reason = conversion.reason.empty() ? "" : " (" + conversion.reason + ")";
    const std::string unchanged =
        "No tile was written; the earlier tiles of the number are as they were.";
    const std::string left = std::string("The tiles were left part-way; the next conversion or ") +
                             "opening of the map finishes the switch to the new tiles.";
    // No error gives empty text.
    switch (conversion.error) {
    case TileConversionError::None:
        return {};
    case TileConversionError::NotANumber:
        return "The mapnumber MUST be numeric, try again.";
    case TileConversionError::NumberTooLarge:
        return "The mapnumber must be " + std::to_string(largestMapNumber) +
               " or less: a map file holds no larger number. No tile was written.";
    case TileConversionError::InterruptedSwitch:
        return "An earlier conversion of the number was interrupted and could not be finished: " +
               path + reason + "." + crlf + "No tile was written.";
    case TileConversionError::CannotRemove: {
        std::string text = "The old tile " + path + " could not be removed" + reason + "." + crlf;
        // A switch left part-way is reported first. Otherwise, with no written tiles, the text
        // says nothing changed. For texts from convertToTiles that is every failure, since written
        // stays empty.
        if (conversion.switchLeft) return text + left;
        if (conversion.written.empty()) return text + unchanged;
        appendList(text, "The new tiles written:", conversion.written);
        return text;
    }
    case TileConversionError::CannotWrite:
        break;
    }
    // CannotWrite lists both the tiles written before the failure and those not written, when any
    // were written.
    std::string text = "The tile " + path + " could not be written" + reason + "." + crlf;
    if (conversion.switchLeft) return text + left;
    if (conversion.written.empty()) return text + unchanged;
    appendList(text, "The tiles written before it:", conversion.written);
    appendList(text, "The tiles not written:", conversion.notWritten);
    return text;
}

} // namespace hq
