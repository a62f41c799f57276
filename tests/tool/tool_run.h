#pragma once
// Runs hexquill-tool's commands in the test process and keeps what they print.
#include "tool/qt_helper.h"
#include "tool/tool_commands.h"

#include <sstream>
#include <string>
#include <vector>

namespace hq::test {

struct ToolRun {
    int exitCode;
    std::string out;
    std::string err;
};

// What hexquill-tool hands a command that needs Qt: in a build without Qt,
// the second program it would start, which is not there either.
#ifdef HEXQUILL_TOOL_WITHOUT_QT
inline constexpr QtCommandRunner qtCommands = tool::runQtHelper;
#else
inline constexpr QtCommandRunner qtCommands = runQtCommand;
#endif

inline ToolRun runToolWith(const std::vector<std::string>& args) {
    std::ostringstream out;
    std::ostringstream err;
    const int code = runTool(args, out, err, qtCommands);
    return {code, out.str(), err.str()};
}

} // namespace hq::test
