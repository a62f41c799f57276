// hexquill-tool: the standard library alone; the commands that need Qt run in
// hexquill-tool-qt.
#include "tool/qt_helper.h"
#include "tool/tool_commands.h"

#include <iostream>
#include <string>
#include <vector>

#ifdef _WIN32
#ifndef NOMINMAX // the C++ library may have asked for it already
#define NOMINMAX
#endif
#define WIN32_LEAN_AND_MEAN
#include <windows.h>
// After windows.h, whose types it uses.
#include <shellapi.h>

namespace {

// The arguments as the system holds them, wide, in UTF-8: every name comes
// through, not only those of the code page that argv is made for.
std::vector<std::string> wideArguments() {
    int count = 0;
    LPWSTR* words = ::CommandLineToArgvW(::GetCommandLineW(), &count);
    std::vector<std::string> args;
    for (int i = 1; words && i < count; ++i) {
        const int size =
            ::WideCharToMultiByte(CP_UTF8, 0, words[i], -1, nullptr, 0, nullptr, nullptr);
        std::string word(size > 0 ? size - 1 : 0, '\0');
        if (size > 1)
            ::WideCharToMultiByte(CP_UTF8, 0, words[i], -1, word.data(), size, nullptr, nullptr);
        args.push_back(word);
    }
    ::LocalFree(words);
    return args;
}

} // namespace
#endif

int main(int argc, char** argv) {
#ifdef _WIN32
    static_cast<void>(argc);
    static_cast<void>(argv);
    // The names printed are UTF-8, as the console is told.
    ::SetConsoleOutputCP(CP_UTF8);
    const std::vector<std::string> args = wideArguments();
#else
    const std::vector<std::string> args(argv + 1, argv + argc);
#endif
    return hq::runToolAndFlush(args, std::cout, std::cerr, hq::tool::runQtHelper);
}
