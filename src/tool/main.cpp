// hexquill-tool: the standard library alone; the commands that need Qt run in
// hexquill-tool-qt.
#include "tool/qt_helper.h"
#include "tool/tool_commands.h"

#include <iostream>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    return hq::runToolAndFlush(args, std::cout, std::cerr, hq::tool::runQtHelper);
}
