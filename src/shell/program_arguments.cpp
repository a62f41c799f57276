/*
 * Sorts the command-line arguments into a map file, a reset-view flag and the options it does not
 * know.
 */
#include "shell/program_arguments.h"

namespace hq {

ProgramArguments parseProgramArguments(const std::vector<std::filesystem::path>& arguments) {
    ProgramArguments parsed;
    bool optionsEnded = false;
    for (const std::filesystem::path& argument : arguments) {
        const auto& text = argument.native(); // wide on Windows: compared a character at a time
        // A single dash is no option, so "-x" can become the map file. After "--", an argument
        // such as "--reset-view" counts as a name.
        const bool option = !optionsEnded && text.size() >= 2 && text[0] == '-' && text[1] == '-';
        if (!option) {
            // Only the first name is kept; later ones are dropped.
            if (parsed.mapFile.empty()) parsed.mapFile = argument;
        } else if (text.size() == 2) {
            optionsEnded = true;
        } else if (argument == std::filesystem::path("--reset-view")) {
            parsed.resetView = true;
        } else {
            parsed.unknownOptions.push_back(argument);
        }
    }
    return parsed;
}

} // namespace hq
