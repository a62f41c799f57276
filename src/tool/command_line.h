#pragma once
// The words of the command line, in UTF-8 on every system.
#include <string>
#include <vector>

namespace hq::tool {

// The program's arguments after its name. On Windows they come from the
// system's wide command line, so that every name comes through, not only those
// of the code page argv is made for; elsewhere they are argv's bytes.
std::vector<std::string> commandLineWords(int argc, char** argv);

#ifdef _WIN32
// One word for a Windows command line, as CommandLineToArgvW and the C runtime
// read it back: quoted when it holds a blank or a quote, backslashes doubled
// before a quote, so that no name can split into two words or swallow the next.
std::wstring quotedCommandLineWord(const std::wstring& word);
#endif

} // namespace hq::tool
