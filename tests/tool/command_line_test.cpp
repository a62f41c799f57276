// The words hexquill-tool hands to hexquill-tool-qt on Windows come back as
// the same words, whatever blanks, quotes and backslashes they hold.
#include "tool/command_line.h"

#include <gtest/gtest.h>

#ifndef NOMINMAX
#define NOMINMAX
#endif
#define WIN32_LEAN_AND_MEAN
#include <windows.h>
// After windows.h, whose types it uses.
#include <shellapi.h>

namespace hq::tool {
namespace {

TEST(QuotedCommandLineWord, ReadsBackAsTheSameWord) {
    const std::wstring words[] = {
        L"plain",      L"",         L"two words",      L"C:\\Program Files\\maps\\",
        L"say \"hi\"", L"back\\\\", L"\\\"quoted\\\"", L"tab\there",
        L"end\\",      L"\"",       L"--output",       L"x\\\\\"y",
    };
    std::wstring line = L"program.exe";
    for (const std::wstring& word : words)
        line += L" " + quotedCommandLineWord(word);
    int count = 0;
    LPWSTR* read = ::CommandLineToArgvW(line.c_str(), &count);
    ASSERT_NE(read, nullptr);
    ASSERT_EQ(count, int(std::size(words)) + 1);
    for (int i = 0; i < int(std::size(words)); ++i)
        EXPECT_EQ(std::wstring(read[i + 1]), words[i]) << i;
    ::LocalFree(read);
}

} // namespace
} // namespace hq::tool
