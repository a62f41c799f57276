// hexquill-tool-qt: every command of hexquill-tool in one process. hexquill-tool
// runs it for the commands that need Qt.
#include "tool/command_line.h"
#include "tool/tool_commands.h"

#include <iostream>

int main(int argc, char** argv) {
    return hq::runToolAndFlush(hq::tool::commandLineWords(argc, argv), std::cout, std::cerr);
}
