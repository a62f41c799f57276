#pragma once
// New and Save: the parts of the document commands that change the program
// state. The dialogs and questions around them belong to the window, which
// passes in what the user chose.
#include "editing/state_change.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace hq {

struct ProgramState;

// The map number in a graphics file's name such as "MAP0500.SHP" (5) or
// "MAP12300.SHP" (123): the characters between the leading three and the two
// before the first ".", read as a decimal number with an optional sign (blanks
// skipped, reading stops at the first other character, no digits give 0).
// Nothing when the name gives no such characters or the number does not fit a
// signed 16-bit map number.
std::optional<std::int16_t> mapNumberFromGraphicsName(const std::string& fileName);

// "New *.Map", before its dialog: the edit lock is set and the file list hidden
// so no map can be opened while the new one is made.
StateChange beginNewMapFromGraphics(ProgramState& state);

// After the dialog: `chosenPath` is the graphics file chosen, empty after a
// cancel. A file that does not exist, or whose name gives no map number, makes
// nothing and says so; the lock stays on. Otherwise an empty map with that
// number is opened with its graphics, `currentMapFile` becomes empty.
StateChange newMapFromGraphics(ProgramState& state, const std::string& chosenPath);

// The file a save to `path` would replace: the file itself, or one in the same
// folder whose name differs only in case (the game sees them as one).
std::optional<std::filesystem::path> fileReplacedBySave(const std::filesystem::path& path);

// Writes the map under `path` with its file name upper-cased, through a
// temporary file, so a failed save leaves the old file as it was and says so.
// A file whose name differs only in case is the one replaced: its permission
// bits carry over and only the upper-cased file remains.
StateChange saveMapAs(ProgramState& state, const std::string& path);

// What every save ends with, written or not: the lock released, the file list
// shown, the legend hidden.
StateChange endSave(ProgramState& state);

} // namespace hq
