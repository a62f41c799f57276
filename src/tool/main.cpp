// hexquill-tool: the standard library alone; the commands that need Qt run in
// hexquill-tool-qt.
#include "tool/command_line.h"
#include "tool/qt_helper.h"
#include "tool/tool_commands.h"

#include <iostream>

#ifdef _WIN32
#ifndef NOMINMAX // the C++ library may have asked for it already
#define NOMINMAX
#endif
#define WIN32_LEAN_AND_MEAN
#include <windows.h>
#endif

int main(int argc, char** argv) {
#ifdef _WIN32
    // The names printed are UTF-8, as the console is told.
    ::SetConsoleOutputCP(CP_UTF8);
#endif
    return hq::runToolAndFlush(hq::tool::commandLineWords(argc, argv), std::cout, std::cerr,
                               hq::tool::runQtHelper);
}
