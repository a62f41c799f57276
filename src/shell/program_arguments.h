#pragma once
#include <filesystem>
#include <vector>

namespace hq {

// What the window's command line asks for: `hexquill [--reset-view] [PATH]`.
struct ProgramArguments {
    std::filesystem::path mapFile; // the first argument that is no option; empty when none
    bool resetView = false;        // start with the view of a first run
    std::vector<std::filesystem::path> unknownOptions;
};

// The arguments after the program's name, as the system gives them. An option
// starts with "--"; after "--" alone every argument is a name.
ProgramArguments parseProgramArguments(const std::vector<std::filesystem::path>& arguments);

} // namespace hq
