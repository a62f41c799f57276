#include "tool/qt_helper.h"

#include "tool/tool_commands.h"

#include <cerrno>
#include <system_error>
#include <vector>

#if defined(__unix__) || defined(__APPLE__)
#include <unistd.h>
#define HEXQUILL_EXEC_HELPER 1
#endif

namespace hq::tool {

namespace fs = std::filesystem;

const char* const qtHelperName = HEXQUILL_QT_HELPER_NAME;

namespace {

// The places hexquill-tool-qt is looked for, in order.
std::vector<fs::path> helperCandidates(const fs::path& toolFolder) {
    return {toolFolder / qtHelperName,
            (toolFolder / HEXQUILL_QT_HELPER_FROM_BIN / qtHelperName).lexically_normal()};
}

} // namespace

std::optional<fs::path> findQtHelper(const fs::path& toolFolder) {
    for (const fs::path& candidate : helperCandidates(toolFolder)) {
        std::error_code error;
        if (fs::is_regular_file(candidate, error)) return candidate;
    }
    return std::nullopt;
}

std::optional<fs::path> runningProgramFolder() {
#ifdef __linux__
    std::error_code error;
    const fs::path program = fs::read_symlink("/proc/self/exe", error);
    if (!error && program.is_absolute()) return program.parent_path();
#endif
    return std::nullopt;
}

int runQtHelper(std::span<const std::string> args, std::ostream& out, std::ostream& err) {
    const std::string command = args.empty() ? std::string() : args[0];
#ifndef HEXQUILL_EXEC_HELPER
    // A build without Qt (the Windows build made on Linux) has no second program.
    static_cast<void>(out);
    err << "hexquill-tool: " << command << " needs Qt, which this build does not have"
        << (command == "render" ? "; compose writes the map's picture without its layers\n"
                                : "; convert without --remap cuts an 8-bit BMP into tiles\n");
    return toolBadInput;
#else
    const std::optional<fs::path> folder = runningProgramFolder();
    const std::optional<fs::path> helper = folder ? findQtHelper(*folder) : std::nullopt;
    if (!helper) {
        err << "hexquill-tool: " << command << " needs " << qtHelperName << ", which is ";
        if (folder) {
            const std::vector<fs::path> places = helperCandidates(*folder);
            err << "neither " << places[0].string() << " nor " << places[1].string() << "\n";
        } else {
            err << "not found: the folder of hexquill-tool is unknown\n";
        }
        return toolBadInput;
    }
    out.flush();
    err.flush();
    const std::string path = helper->string();
    std::vector<std::string> words(args.begin(), args.end());
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(path.c_str()));
    for (std::string& word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);
    ::execv(path.c_str(), argv.data());
    err << "hexquill-tool: cannot start " << path << ": "
        << std::error_code(errno, std::generic_category()).message() << "\n";
    return toolBadInput;
#endif
}

} // namespace hq::tool
