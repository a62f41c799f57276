// Checks that more than one command of hexquill-tool makes on its inputs.
#include "common/file_io.h"
#include "graphics/map_graphics.h"
#include "tool/tool_command_parts.h"

namespace hq::tool {

std::string mapReadProblemText(MapReadError error, const std::error_code& cause) {
    // A file too short for a MAP file has its own text; any other read error is told by the
    // system's error in cause.
    if (error == MapReadError::TooShort) return "is too short for a MAP file";
    return "cannot be read: " + fileErrorText(cause);
}

bool graphicsFolderFound(const std::filesystem::path& folder, std::ostream& err) {
    std::error_code error;
    const bool found = std::filesystem::is_directory(folder, error);
    // A missing path or one that is not a folder gets the "no such folder" line; any other error
    // reports the listing problem instead.
    if (error && error != std::errc::no_such_file_or_directory &&
        error != std::errc::not_a_directory) {
        err << "hexquill-tool: " << folderListingProblemText(folder, error) << "\n";
        return false;
    }
    if (!found) err << "hexquill-tool: no such folder: " << folder.string() << "\n";
    return found;
}

} // namespace hq::tool
