/*
 * Finds and starts hexquill-tool-qt for the commands that need Qt. runningProgramFolder gives this
 * program's folder, findQtHelper checks the candidate places in order, and runQtHelper passes the
 * same words on. On Unix-like systems execv replaces this process with the helper; on Windows the
 * helper runs as a child, and its exit status is returned. Builds with neither mechanism only
 * explain that Qt is missing.
 */
#include "tool/qt_helper.h"

#include "tool/tool_commands.h"

#include <cerrno>
#include <system_error>
#include <vector>

#if defined(__unix__) || defined(__APPLE__)
#include <unistd.h>
// Unix-like systems replace this process with the helper.
#define HEXQUILL_EXEC_HELPER 1
#elif defined(_WIN32)
#ifndef NOMINMAX // the C++ library may have asked for it already
#define NOMINMAX
#endif
#define WIN32_LEAN_AND_MEAN
#include <windows.h>
#if HEXQUILL_WITH_QT_HELPER
#include "tool/command_line.h"
// Windows spawns the helper as a child, and only when the build enables the helper.
#define HEXQUILL_SPAWN_HELPER 1
#endif
#endif

namespace hq::tool {

namespace fs = std::filesystem;

const char* const qtHelperName = HEXQUILL_QT_HELPER_NAME;

namespace {

// The places hexquill-tool-qt is looked for, in order.
std::vector<fs::path> helperCandidates(const fs::path& toolFolder) {
    // The second candidate is normalized so that the ".." segments do not appear in the printed
    // path.
    return {toolFolder / qtHelperName,
            (toolFolder / HEXQUILL_QT_HELPER_FROM_BIN / qtHelperName).lexically_normal()};
}

#ifdef HEXQUILL_SPAWN_HELPER
// Two calls: the first asks for the length, the second converts into a buffer of that size. A
// failed first call gives an empty string.
std::wstring wide(const std::string& utf8) {
    const int size = ::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), int(utf8.size()), nullptr, 0);
    std::wstring text(std::size_t(size > 0 ? size : 0), L'\0');
    if (size > 0)
        ::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), int(utf8.size()), text.data(), size);
    return text;
}

// Runs the program with the words, sharing this one's console and standard
// handles, and gives its exit status; -1 when it could not start.
int runAndWait(const fs::path& program, std::span<const std::string> words) {
    // The program's path is quoted as the first word, then each argument is converted from UTF-8
    // and quoted.
    std::wstring commandLine = quotedCommandLineWord(program.wstring());
    for (const std::string& word : words)
        commandLine += L" " + quotedCommandLineWord(wide(word));
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    // The program's own path, not a search: no other program of that name runs.
    if (!::CreateProcessW(program.wstring().c_str(), commandLine.data(), nullptr, nullptr, TRUE, 0,
                          nullptr, nullptr, &startup, &process))
        return -1;
    ::WaitForSingleObject(process.hProcess, INFINITE);
    // Starts at 1 so that a failed GetExitCodeProcess still reports failure.
    DWORD status = 1;
    ::GetExitCodeProcess(process.hProcess, &status);
    ::CloseHandle(process.hThread);
    ::CloseHandle(process.hProcess);
    return int(status);
}
#endif

} // namespace

std::optional<fs::path> findQtHelper(const fs::path& toolFolder) {
    for (const fs::path& candidate : helperCandidates(toolFolder)) {
        std::error_code error;
        // The error_code overload does not throw; a path that cannot be checked counts as absent.
        if (fs::is_regular_file(candidate, error)) return candidate;
    }
    return std::nullopt;
}

std::optional<fs::path> runningProgramFolder() {
#ifdef __linux__
    // Only Linux and Windows are covered; elsewhere, macOS included, the folder is unknown.
    std::error_code error;
    const fs::path program = fs::read_symlink("/proc/self/exe", error);
    if (!error && program.is_absolute()) return program.parent_path();
#elif defined(_WIN32)
    std::wstring program(MAX_PATH, L'\0');
    // GetModuleFileNameW truncates when the buffer is too small and returns its size. So any
    // length below the size is complete, and otherwise the buffer doubles and the call repeats:
    // MAX_PATH 260, then 520.
    for (;;) {
        const DWORD length = ::GetModuleFileNameW(nullptr, program.data(), DWORD(program.size()));
        if (length == 0) break;
        if (length < program.size()) return fs::path(program.substr(0, length)).parent_path();
        program.resize(program.size() * 2);
    }
#endif
    return std::nullopt;
}

int runQtHelper(std::span<const std::string> args, std::ostream& out, std::ostream& err) {
    // The command word is used only in messages.
    const std::string command = args.empty() ? std::string() : args[0];
#if !defined(HEXQUILL_EXEC_HELPER) && !defined(HEXQUILL_SPAWN_HELPER)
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
            // helperCandidates returns exactly two paths, so both indexes exist.
            err << "neither " << places[0].string() << " nor " << places[1].string() << "\n";
        } else {
            err << "not found: the folder of hexquill-tool is unknown\n";
        }
        return toolBadInput;
    }
    // Flushed before handing over: execv discards this process's buffers, and a child's output
    // would otherwise come before text that is still buffered.
    out.flush();
    err.flush();
#ifdef HEXQUILL_SPAWN_HELPER
    // Windows has no exec: the second program runs as a child, and its exit
    // status becomes this one's.
    const int status = runAndWait(*helper, args);
    // -1 means the child never started; any other value is its exit status.
    if (status >= 0) return status;
    err << "hexquill-tool: cannot start " << helper->string() << ": "
        << std::system_category().message(int(::GetLastError())) << "\n";
    return toolBadInput;
#else
    const std::string path = helper->string();
    // execv needs non-const char pointers, so the words are copied. argv[0] is the helper's path,
    // and the list ends with a null pointer.
    std::vector<std::string> words(args.begin(), args.end());
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(path.c_str()));
    for (std::string& word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);
    ::execv(path.c_str(), argv.data());
    // Reached only when execv failed; errno holds the reason.
    err << "hexquill-tool: cannot start " << path << ": "
        << std::error_code(errno, std::generic_category()).message() << "\n";
    return toolBadInput;
#endif
#endif
}

} // namespace hq::tool
