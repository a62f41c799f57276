#pragma once
// New and Save, whole: their dialogs and questions are asked through
// UserQuestions, and the result says what the windows show afterwards.
#include "editing/state_change.h"
#include "editing/user_questions.h"

#include <cstdint>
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

// A name typed without any extension gets `extension` (".MAP"); an empty
// answer (a cancelled dialog) stays empty.
std::string withExtension(const std::string& chosen, const std::string& extension);

// "New *.Map": once a changed map may be dropped, `currentMapFile` becomes "NEW" (the name the
// dialog proposes), then the body below, then "Convert BMP to SHP" is off.
StateChange newMap(ProgramState& state, UserQuestions& questions);

// The body of New, also run right after a conversion: the edit lock goes on and
// the file list away, then the user chooses a graphics file in the graphics
// folder. A cancel, a file that does not exist, or a name that gives no map
// number makes nothing and says so; the lock stays on. Otherwise an empty map
// with that number is opened with its graphics and `currentMapFile` is empty.
StateChange newMapFromGraphics(ProgramState& state, UserQuestions& questions);

// "Save *.Map As": the save dialog in the map folder, proposing
// `currentMapFile`, until the user gives no name or one that is new or may be
// overwritten. A file whose name differs only in case counts as the same file
// (the game sees them as one) and is the one asked about and replaced. The map
// is written under the upper-cased name through a temporary file, so a failed
// save leaves the old file as it was and says so, and keeps the map locked for
// editing. Otherwise, written or not, the lock is released and the file list
// comes back listing its folder anew; the legend goes.
// A name typed without an extension gets ".MAP". A cancelled dialog forgets
// the map's name.
StateChange saveMap(ProgramState& state, UserQuestions& questions);

// The same, for Yes to a question about a changed map: the question will ask
// again, so a cancelled dialog keeps the map's name for the next dialog, the
// information line and Ctrl+S.
StateChange saveMapForQuestion(ProgramState& state, UserQuestions& questions);

// "Save *.Map": writes the map back to the file it was read from or last saved
// to, through the same safe write and without a dialog; a map without a file
// of its own (made by New or Read BMP) goes to "Save *.Map As". Afterwards as
// "Save *.Map As".
StateChange saveMapToItsFile(ProgramState& state, UserQuestions& questions);

} // namespace hq
