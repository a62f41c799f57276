// hexquill-tool-qt: every command of hexquill-tool in one process. hexquill-tool
// runs it for the commands that need Qt.
#include "tool/tool_commands.h"

#include <iostream>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    return hq::runToolAndFlush(args, std::cout, std::cerr);
}
