// hexquill-tool check: the map problems of MAP files, one line each, and with
// --fix a copy of one file whose one-sided roads are all completed.
#include "analysis/map_problems.h"
#include "common/file_io.h"
#include "document/map_file.h"
#include "tool/tool_command_parts.h"
#include "tool/tool_commands.h"

namespace hq::tool {

namespace {

// Reads a MAP file; when it cannot be read, says why on err.
bool readCheckedMap(const std::filesystem::path& path, MapDocument& document, std::ostream& err) {
    std::error_code cause;
    const MapReadError error = readMapFile(path, document, cause);
    if (error == MapReadError::None) return true;
    err << "hexquill-tool: " << path.string() << " " << mapReadProblemText(error, cause) << "\n";
    return false;
}

// "MAP07.MAP:12,7: road NE has no partner in 13,6" per problem; whether any.
bool printProblems(const std::filesystem::path& path, const MapDocument& document,
                   std::ostream& out) {
    const std::vector<MapProblem> problems = findMapProblems(document);
    for (const MapProblem& problem : problems)
        out << path.string() << ":" << mapProblemLine(problem) << "\n";
    return !problems.empty();
}

// Completes every one-sided road and writes the copy; the lines are those of
// the copy, so they name what is left for the user to mend.
int fixInto(const std::filesystem::path& mapFile, const std::filesystem::path& output,
            std::ostream& out, std::ostream& err) {
    MapDocument document;
    if (!readCheckedMap(mapFile, document, err)) return checkUnreadable;
    for (const MaskChange& change : completedRoadMasks(document))
        document.grid[static_cast<std::size_t>(change.gridIndex)].roads = change.after;
    if (const FileOutcome written = writeFileAtomically(output, encodeMapFile(document));
        !written) {
        err << "hexquill-tool: cannot write " << output.string() << ": "
            << fileErrorText(written.error) << "\n";
        return checkUnreadable;
    }
    return printProblems(output, document, out) ? checkFoundProblems : toolSucceeded;
}

} // namespace

int runCheck(const CheckOptions& options, std::ostream& out, std::ostream& err) {
    if (options.fixOutput) return fixInto(options.maps.front(), *options.fixOutput, out, err);
    bool unreadable = false;
    bool problems = false;
    for (const std::filesystem::path& mapFile : options.maps) {
        MapDocument document;
        if (!readCheckedMap(mapFile, document, err)) {
            unreadable = true;
            continue;
        }
        problems = printProblems(mapFile, document, out) || problems;
    }
    if (unreadable) return checkUnreadable;
    return problems ? checkFoundProblems : toolSucceeded;
}

} // namespace hq::tool
