// hexquill-tool demo: a scenario map of our own, for anyone without game files.
#include "common/file_io.h"
#include "demo/demo_files.h"
#include "tool/tool_command_parts.h"
#include "tool/tool_commands.h"

namespace hq::tool {

// The paths in result.written are printed before the error is looked at, so a run that stops
// partway still lists the files it did write.
int runDemo(const DemoOptions& options, std::ostream& out, std::ostream& err) {
    const demo::DemoWriteResult result = demo::writeDemoFiles(options.output, options.force);
    for (const std::filesystem::path& path : result.written)
        out << path.string() << "\n";
    switch (result.error) {
    case demo::DemoWriteError::None:
        return toolSucceeded;
    case demo::DemoWriteError::FileExists:
        err << "hexquill-tool: " << result.problem.string()
            << " already exists; nothing written (use --force to overwrite)\n";
        return toolBadInput;
    case demo::DemoWriteError::CannotWrite:
        err << "hexquill-tool: cannot write " << result.problem.string() << ": "
            << fileErrorText(result.cause) << "\n";
        return toolBadInput;
    }
    // Reached only when result.error holds none of the three named values; that counts as bad
    // input.
    return toolBadInput;
}

} // namespace hq::tool
