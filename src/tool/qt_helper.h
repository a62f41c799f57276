#pragma once
// hexquill-tool runs its commands that need Qt in a second program,
// hexquill-tool-qt, so that the others start as fast as any small program.
#include <filesystem>
#include <optional>
#include <ostream>
#include <span>
#include <string>

namespace hq::tool {

// The file name of the second program.
extern const char* const qtHelperName;

// Where hexquill-tool-qt is, for a hexquill-tool in toolFolder: beside it (a
// build folder, a copy of both programs), or in the private program folder of
// an installed copy (bin/../libexec/hexquill). Nothing when neither has it.
std::optional<std::filesystem::path> findQtHelper(const std::filesystem::path& toolFolder);

// The folder of the running program, when the system says.
std::optional<std::filesystem::path> runningProgramFolder();

// Runs hexquill-tool-qt with the same words in place of this program, so that
// its output, errors and exit status are the command's. Returns only when it
// could not, with the reason on err and toolBadInput.
int runQtHelper(std::span<const std::string> args, std::ostream& out, std::ostream& err);

} // namespace hq::tool
