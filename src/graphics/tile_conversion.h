#pragma once
// Cutting the map picture into the SHP tiles of a map number.
#include "graphics/canvas.h"
#include "graphics/shp_codec.h"
#include "graphics/tile_switch.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace hq {

// The typed map number as it goes into the tile names: blanks at both ends
// dropped, then a non-empty run of ASCII digits, kept as typed ("05" stays "05").
// Anything else is no number, so nothing but digits reaches a file name.
std::optional<std::string> mapNumberText(std::string_view typed);

// The largest map number: a MAP file holds it in a signed 16-bit field.
inline constexpr int largestMapNumber = 32767;

// The stem the map of that number reads its tiles under: graphicsBaseName of the
// number, so that "1" and "01" give MAP01, "007" MAP07 and "12" MAP12. Nothing
// for a text that is no map number: not digits, or above largestMapNumber.
std::optional<std::string> tileBaseName(std::string_view numberText);

// tileBaseName + XY + ".SHP", X the tile column 0..2 and Y the tile row 0..3. A
// text that is no map number gives "MAP" + the text + XY + ".SHP", a name no map
// reads.
std::string tileFileName(std::string_view numberText, std::string_view suffix);
std::filesystem::path tilePath(const std::filesystem::path& shpFolder, std::string_view numberText,
                               std::string_view suffix);

// One tile of a picture: its place in the tile grid and the part it covers.
struct PlannedTile {
    int column = 0; // X, 0..2
    int row = 0;    // Y, 0..3
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;

    bool operator==(const PlannedTile&) const = default;
};

// The tiles of a picture of width x height pixels, columns first and rows within
// a column (00, 01, ..., 10, ...). Sizes are taken within 0..1920, the extent of
// the tile grid; a width or height of 0 gives no tile.
std::vector<PlannedTile> planTiles(int width, int height);

// The tile's pixels, top row first. Pixels outside the canvas read as index 0.
std::vector<std::uint8_t> cutTile(const Canvas& canvas, const PlannedTile& tile);

enum class TileConversionError {
    None,
    NotANumber,        // the number text is not what mapNumberText gives; nothing is touched
    NumberTooLarge,    // above largestMapNumber, so no map could show the tiles; nothing is touched
    CannotWrite,       // a tile could not be written or put in place
    CannotRemove,      // an earlier tile could not be set aside to make way for the new ones
    InterruptedSwitch, // an interrupted conversion of the number could not be finished
};

struct TileConversion {
    TileConversionError error = TileConversionError::None;
    std::vector<std::filesystem::path> written;    // in place, in writing order
    std::vector<std::filesystem::path> notWritten; // planned but not in place, when stopped
    std::filesystem::path failedFile;              // set when error != None
    std::string reason;                            // the system's reason, when known
    // A failure part-way through putting the tiles in place that could not be
    // undone: the earlier and the new tiles are where they were when it
    // stopped, and the record of the switch stays for the next conversion or
    // opening of the map to finish it.
    bool switchLeft = false;
    // What finishing an interrupted conversion of the number found and did,
    // first of all.
    SwitchRecovery recovery;
};

// Cuts, codes and writes the tiles of the top left width x height pixels of the
// canvas with the palette block, so that the map's picture stays whole: an
// interrupted conversion of the number is finished first; every tile is
// written in full under a name of its own in the folder; then they switch
// places with every earlier tile of the number (any of the twelve names,
// ignoring case) as a whole, across a crash too (graphics/tile_switch.h). A
// failure leaves every earlier tile as it was and no file of the conversion,
// unless undoing a switch part-way failed too (switchLeft); a new tile takes
// the permission bits of the earlier tile of its name.
TileConversion convertToTiles(const Canvas& canvas, int width, int height,
                              const std::string& mapNumberText,
                              const std::filesystem::path& shpFolder, const ShpPalette& palette);

// Finishes a conversion of the number into the folder that was interrupted, if
// there is one, and says what was done; empty when there was none (and for a
// text that is no map number). A conversion does this first of all itself; a
// caller that asks the user about the earlier tiles does it before asking.
std::string finishInterruptedConversion(const std::filesystem::path& shpFolder,
                                        std::string_view numberText);

// Whether tile XY (or any of the twelve) of the number exists, ignoring case; a
// text that is no map number has none.
bool tileExists(const std::filesystem::path& shpFolder, std::string_view numberText,
                std::string_view suffix);
bool anyTileExists(const std::filesystem::path& shpFolder, std::string_view numberText);

// The question asked before tile 00 of the number is replaced.
std::string overwriteQuestionText(const std::filesystem::path& shpFolder,
                                  std::string_view numberText);

// The list of the written tiles and how to go on, shown after a conversion.
std::string conversionReportText(std::string_view numberText,
                                 const std::vector<std::filesystem::path>& written);

// What went wrong in a conversion that stopped, and which tiles were written.
std::string conversionFailureText(const TileConversion& conversion);

} // namespace hq
