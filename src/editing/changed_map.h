#pragma once
// The one rule for a map with unsaved changes: nothing drops it without asking.
// Opening another map, New, Read BMP, a conversion's new map and ending the
// program all ask first, and Cancel leaves the map, the selection, the undo
// history and the edit lock as they were.
#include "editing/state_change.h"
#include "editing/user_questions.h"

#include <string>

namespace hq {

struct ProgramState;

// Asked before anything but ending the program drops a changed map.
inline constexpr const char* changedMapQuestion = "Your *.MAP has changed, do you want to save it?";
// Asked by "End Program"; the window's close box asks changedMapQuestion.
inline constexpr const char* endProgramQuestion =
    "The *.MAP file is changed, do you want to save the changes?";

// Before an action drops the map in memory: true when it may go on, because the
// map is unchanged, the user saved it, or the user chose No. Cancel, or a save
// that wrote nothing, keeps the map and stops the action. The windows show what
// a save changed before the action goes on.
bool mayDropMap(ProgramState& state, UserQuestions& questions);

// Before the program ends: asks `question` while the map is changed (with
// Cancel) or still locked for editing (Yes and No only, as it always did). Yes
// saves and asks again until the save wrote the map; No ends without saving.
// False when the user cancelled and the program goes on.
bool mayEndProgram(ProgramState& state, UserQuestions& questions, const std::string& question);

// Opens a MAP file, given by its name in the map folder or by its whole path,
// once a changed map may be dropped. A file that can't be read leaves the open
// map as it was. The file list highlights the map open afterwards.
StateChange openMapFile(ProgramState& state, UserQuestions& questions, const std::string& file);

// "Open...": once a changed map may be dropped, the user chooses a MAP file
// anywhere, the dialog starting in the map folder; it opens as openMapFile
// opens it. The map left is dropped by the user's own choice, so an edit lock
// it held is released and the map file list comes back. A cancel changes
// nothing.
StateChange openMapFromDialog(ProgramState& state, UserQuestions& questions);

} // namespace hq
