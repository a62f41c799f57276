#pragma once
// "Save Settings" of the folder settings window.
#include "editing/state_change.h"
#include "editing/user_questions.h"
#include "settings/settings_file.h"

namespace hq {

struct ProgramState;

// The three folders chosen in the window's lists replace the folders in memory
// at once, trimmed of blanks. When the MAP and SHP folders both exist they are
// written to "hexquill.ini" in the program folder, the map file list moves to the
// new map folder and the window goes. Otherwise the user is told which folder is
// missing, nothing is written and the window stays; so it does when the settings
// file cannot be written. The BMP folder is not checked.
StateChange saveFolderSettings(ProgramState& state, UserQuestions& questions,
                               const FolderSettings& chosen);

} // namespace hq
