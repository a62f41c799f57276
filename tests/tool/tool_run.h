#pragma once
// Runs hexquill-tool's commands in the test process and keeps what they print.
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

inline ToolRun runToolWith(const std::vector<std::string>& args) {
    std::ostringstream out;
    std::ostringstream err;
    const int code = runTool(args, out, err);
    return {code, out.str(), err.str()};
}

} // namespace hq::test
