#pragma once
#include "editing/state_change.h"

#include <string>

namespace hq {

struct ProgramState;

// Opens a map: reads `mapFileName` from the map folder (a whole path is read as
// it stands), or, when the New command
// asked for it (newMapPending), starts an empty map with the pending number;
// composes the map's tiles into the canvas and writes "BigBmp.bmp" into the
// program folder. A MAP file that can't be read or is short is refused with a
// message before anything changes. The edit lock, the view toggles and the
// selection are left as they are.
StateChange loadMap(ProgramState& state, const std::string& mapFileName);

// The second half of loadMap, for a document put in place already: a new edit
// history, the overlay and the map's problems, the map's graphics, "BigBmp.bmp", the picture size
// and scroll bars.
StateChange showOpenedMap(ProgramState& state);

// The name File1 highlights for the open map: the file's own name when it lies
// in the map folder (a save names it by its whole path), else currentMapFile.
std::string listedMapFile(const ProgramState& state);

// The part of the file information line a narrow window must keep showing, its
// end: "Map Problems: 3", or nothing for a map without problems.
std::string fileInformationEnd(const ProgramState& state);

// The text of the file information line for the current state and a map folder
// holding `mapFileCount` MAP files.
std::string fileInformationText(const ProgramState& state, int mapFileCount);

} // namespace hq
