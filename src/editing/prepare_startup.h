#pragma once
#include <filesystem>
#include <string>

namespace hq {

struct ProgramState;

// The state part of start-up: the program folder and the screen's twips
// factors, the overlay with every element hidden, the view in its first state,
// the folders from "hexquill.ini" (which is never created or changed here) and
// the edit lock released. True when the map and graphics folders both exist;
// then an empty BMP folder becomes the executable's folder.
bool prepareStartUp(ProgramState& state, const std::filesystem::path& programFolder,
                    const std::string& executableFolder, int twipsPerPixelX, int twipsPerPixelY);

} // namespace hq
