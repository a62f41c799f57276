// Composing the map picture from a folder of tile files, as opening a map does.
//
// Input: one byte choosing the map, twelve bytes saying what lies in the folder
// under each tile's name, one byte choosing decoys, then the contents of the tile
// files, each a form byte and a length-prefixed piece (form odd: the piece is
// made into a valid tile; even: the piece is the file).
//
// What can lie under a tile's name: nothing; a file named in upper, lower or
// mixed case; an upper-case and a lower-case file; a symbolic link to a tile, to
// a missing file or to a folder; a folder; a broken link or a folder under the
// exact name next to a lower-case file. Decoys (names that almost match, another
// map's tiles, a tile in a subfolder) hold a valid tile that must never be read.
//
// Properties: the tiles found, the problems reported (one for each tile file with
// a broken header, and one for each tile's name under which lies no file, only a
// folder or a broken link, under the name the game opens, in load order) and the
// canvas are those of decoding each tile file that the folder holds for the map,
// with an exact name winning over a case variant and any file over a non-file; the picture size is
// the sum of the tiles' sizes and stays within 0..1920; no guard byte after the canvas is written,
// and the folder is left as it was.
#include "common/file_io.h"
#include "fuzz_support.h"
#include "graphics/map_graphics.h"
#include "graphics/shp_codec.h"
#include "scratch_folder.h"

#include <array>
#include <map>
#include <optional>
#include <system_error>

namespace {

using namespace hq;
using namespace hq::fuzz;
namespace fs = std::filesystem;

// The size check stays, but until tile headers are clamped on reading (the
// clamp is on its way in composeMapGraphics) an oversized picture is reported
// once instead of stopping every run. Set to true once the clamp has landed.
constexpr bool pictureSizeIsClamped = true;

enum class Entry {
    None,
    Upper,
    Lower,
    Mixed,
    UpperAndLower,
    LinkToTile,
    LowerLinkToTile,
    LinkToMissingFile,
    LinkToFolder,
    Folder,
    BrokenExactLinkAndLowerFile,
    ExactFolderAndLowerFile,
    Count
};

std::string lowerCase(std::string text) {
    for (char& c : text)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return text;
}

std::string mixedCase(const std::string& upper, std::uint8_t mask) {
    std::string text = upper;
    for (std::size_t i = 0; i < text.size(); ++i)
        if ((mask >> (i % 8)) & 1) text[i] = lowerCase(std::string(1, text[i]))[0];
    return text;
}

// A valid tile whose line y is all index rowIndices[y % size] (0 without any),
// coded by hand as runs: quick to make, so the fuzzer's time goes to the folder.
Bytes tileBytes(int width, int height, std::span<const std::uint8_t> rowIndices) {
    Bytes stream;
    for (int y = 0; y < height; ++y) {
        const std::uint8_t index = rowIndices.empty() ? 0 : rowIndices[y % rowIndices.size()];
        for (int left = width; left > 0; left -= 127) {
            const int count = std::min(left, 127);
            stream.push_back(static_cast<std::uint8_t>(count == 1 ? 3 : 2 * count));
            stream.push_back(index);
        }
        stream.push_back(0);
    }
    return shpFileBytes(width, height, stream, ShpPalette{});
}

Bytes contentFrom(InputReader& input) {
    const std::uint8_t form = input.byte();
    const auto piece = input.piece();
    if (!(form & 1)) return Bytes(piece.begin(), piece.end());
    InputReader made(piece);
    const int width = made.u16() % tileWidth + 1;
    const int height = made.u16() % tileHeight + 1;
    return tileBytes(width, height, made.rest());
}

// The folder as it lies on disk: every entry with its kind and its bytes or
// link target, links not followed.
std::map<std::string, std::string> snapshot(const fs::path& root) {
    std::map<std::string, std::string> entries;
    for (fs::recursive_directory_iterator it(root), end; it != end; ++it) {
        const auto name = it->path().lexically_relative(root).string();
        if (it->is_symlink())
            entries[name] = "link " + fs::read_symlink(it->path()).string();
        else if (it->is_directory())
            entries[name] = "folder";
        else {
            const auto bytes = readFile(it->path()).bytes;
            entries[name] = "file " + std::string(bytes.begin(), bytes.end());
        }
    }
    return entries;
}

class TileFolderCase {
  public:
    TileFolderCase(const fs::path& root, std::string baseName)
        : root_(root), tiles_(root / "tiles"), store_(root / "store"),
          baseName_(std::move(baseName)) {
        std::error_code ignored;
        fs::remove_all(root_, ignored);
        fs::create_directories(tiles_);
        fs::create_directories(store_);
    }

    const fs::path& tiles() const { return tiles_; }

    // What lies under a tile's name for the game: the bytes of the tile file it
    // should read, or something that is no file, or nothing.
    struct Laid {
        std::optional<Bytes> tile;
        bool unreadable = false;
    };

    // Lays out what the entry kind puts under the tile's name.
    Laid lay(const std::string& suffix, Entry entry, std::uint8_t caseMask, InputReader& input) {
        const std::string upper = baseName_ + suffix + ".SHP";
        const std::string lower = lowerCase(upper);
        switch (entry) {
        case Entry::None:
            return {};
        case Entry::Upper:
            return {file(upper, contentFrom(input))};
        case Entry::Lower:
            return {file(lower, contentFrom(input))};
        case Entry::Mixed:
            return {file(mixedCase(upper, caseMask), contentFrom(input))};
        case Entry::UpperAndLower: {
            const Bytes exact = contentFrom(input);
            file(lower, contentFrom(input));
            return {file(upper, exact)};
        }
        case Entry::LinkToTile:
            return {linkedFile(upper, contentFrom(input))};
        case Entry::LowerLinkToTile:
            return {linkedFile(lower, contentFrom(input))};
        case Entry::LinkToMissingFile:
            fs::create_symlink(store_ / ("missing-" + suffix), tiles_ / lower);
            return {std::nullopt, true};
        case Entry::LinkToFolder:
            fs::create_directory_symlink(store_, tiles_ / upper);
            return {std::nullopt, true};
        case Entry::Folder:
            fs::create_directories(tiles_ / upper);
            return {std::nullopt, true};
        case Entry::BrokenExactLinkAndLowerFile:
            fs::create_symlink(store_ / ("missing-" + suffix), tiles_ / upper);
            return {file(lower, contentFrom(input))};
        case Entry::ExactFolderAndLowerFile:
            fs::create_directories(tiles_ / upper);
            return {file(lower, contentFrom(input))};
        case Entry::Count:
            break;
        }
        return {};
    }

    // Names that almost match the first tile's, and a tile in a subfolder.
    void layDecoys(std::uint8_t mask) {
        static const Bytes decoy =
            tileBytes(tileWidth, tileHeight, std::array<std::uint8_t, 1>{0xDD});
        const std::string name = baseName_ + "00";
        const std::string otherMap = "MAP1" + baseName_.substr(3) + "00.SHP";
        const std::string names[] = {name + ".SHP.BAK",
                                     name + ".SH",
                                     baseName_ + "30.SHP",
                                     baseName_ + "04.SHP",
                                     "X" + name + ".SHP",
                                     name + " .SHP",
                                     otherMap};
        for (std::size_t i = 0; i < std::size(names); ++i)
            if ((mask >> i) & 1) file(names[i], decoy);
        if (mask & 0x80) {
            fs::create_directories(tiles_ / "sub");
            file("sub/" + name + ".SHP", decoy);
        }
    }

  private:
    Bytes file(const std::string& name, Bytes bytes) {
        writeFile(tiles_ / name, bytes);
        return bytes;
    }
    Bytes linkedFile(const std::string& name, Bytes bytes) {
        const fs::path target = store_ / ("tile-" + std::to_string(++stored_));
        writeFile(target, bytes);
        fs::create_symlink(target, tiles_ / name);
        return bytes;
    }

    fs::path root_;
    fs::path tiles_;
    fs::path store_;
    std::string baseName_;
    int stored_ = 0;
};

struct Expected {
    int tilesFound = 0;
    std::vector<TileLoadProblem> problems{};
    std::int64_t widthSum = 0;   // unclamped, of the accepted tiles of the top row
    std::int64_t heightSum = 0;  // unclamped, of the accepted tiles of the left column
    bool tilesWithinGrid = true; // every accepted tile at most 640 x 480
    Canvas& canvas;
};

void decodeExpected(std::string_view suffix, const Bytes& bytes, const fs::path& gamePath,
                    Expected& expected) {
    ++expected.tilesFound;
    const ShpParseResult parsed = parseShpFile(bytes);
    if (parsed.error != ShpError::None) {
        expected.problems.push_back({gamePath, TileLoadProblem::Kind::MissingHeader});
        return;
    }
    const int column = suffix[0] - '0';
    const int row = suffix[1] - '0';
    const ShpImageHeader& header = parsed.image.imageHeader;
    // The decoder itself is checked pixel by pixel by the shp_decode target; here
    // it only has to be given the right tiles at the right places.
    decodeShpImage(parsed.image.codeStream, header.lastRow, column * tileWidth, row * tileHeight,
                   expected.canvas);
    const int width = std::max(0, header.widthMinus1 + 1);
    const int height = std::max(0, header.heightMinus1 + 1);
    if (row == 0) expected.widthSum += width;
    if (column == 0) expected.heightSum += height;
    expected.tilesWithinGrid &= width <= tileWidth && height <= tileHeight;
}

void checkSize(int size, std::int64_t sum, bool withinGrid, const char* what) {
    check(size >= 0 && size <= sum, "the picture size is no more than its tiles' sizes", what);
    if (withinGrid && sum <= fullPictureSide)
        check(size == sum, "the picture size is the sum of its tiles' sizes", what);
    if (size <= fullPictureSide) return;
    if (pictureSizeIsClamped) fail("the picture size stays within 1920", what);
    static bool reported = false;
    if (!reported)
        std::fprintf(stderr,
                     "finding: the picture %s is %d, more than 1920 (tile headers are "
                     "not clamped yet)\n",
                     what, size);
    reported = true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::array<std::string, 4> baseNames = {"MAP07", "MAP123", "MAP-5", "MAP00"};
    static Canvas canvas;
    static Canvas expectedCanvas;
    InputReader input({data, size});
    const std::string& baseName = baseNames[input.byte() % baseNames.size()];
    std::array<std::uint8_t, 12> entries{};
    for (std::uint8_t& entry : entries)
        entry = input.byte();
    const std::uint8_t decoys = input.byte();

    TileFolderCase folder(scratchFolder() / "compose", baseName);
    makeGuardedCanvas(expectedCanvas, fullPictureSide, fullPictureSide, fullPictureSide, 64, 0);
    Expected expected{0, {}, 0, 0, true, expectedCanvas};
    for (std::size_t i = 0; i < tileSuffixes.size(); ++i) {
        const std::string suffix = tileSuffixes[i];
        const auto entry = static_cast<Entry>(entries[i] % static_cast<int>(Entry::Count));
        const TileFolderCase::Laid laid = folder.lay(suffix, entry, entries[i] | 1, input);
        const fs::path gamePath = folder.tiles() / (baseName + suffix + ".SHP");
        if (laid.tile) decodeExpected(suffix, *laid.tile, gamePath, expected);
        if (laid.unreadable) {
            ++expected.tilesFound;
            expected.problems.push_back({gamePath, TileLoadProblem::Kind::CannotOpen});
        }
    }
    folder.layDecoys(decoys);
    const auto before = snapshot(scratchFolder() / "compose");

    makeGuardedCanvas(canvas, fullPictureSide, fullPictureSide, fullPictureSide, 64, 0);
    const MapGraphicsResult result = composeMapGraphics(folder.tiles(), baseName, canvas);

    check(result.tilesFound == expected.tilesFound, "every tile file of the map is found",
          std::to_string(result.tilesFound) + " found, " + std::to_string(expected.tilesFound) +
              " expected");
    check(result.problems.size() == expected.problems.size(),
          "a problem is reported for each tile file with a broken header and each non-file");
    for (std::size_t i = 0; i < expected.problems.size(); ++i)
        check(result.problems[i].path == expected.problems[i].path &&
                  result.problems[i].kind == expected.problems[i].kind,
              "problems name the tile as the game opens it, in load order",
              result.problems[i].path.string());
    checkSize(result.pictureWidth, expected.widthSum, expected.tilesWithinGrid, "width");
    checkSize(result.pictureHeight, expected.heightSum, expected.tilesWithinGrid, "height");
    check(brokenGuard(canvas) < 0, "nothing after the canvas is written");
    check(canvas.pixels == expected.canvas.pixels,
          "the canvas holds exactly the tiles' pixels at their places");
    check(snapshot(scratchFolder() / "compose") == before, "the folder is left as it was");
    return 0;
}
