/*
 * Gives the program's arguments after its name as UTF-8 strings: on Windows by splitting the wide
 * command line and converting each word, elsewhere by copying argv; on Windows it also quotes a
 * word so the same splitting gives it back whole.
 */
#include "tool/command_line.h"

#ifdef _WIN32
#ifndef NOMINMAX // the C++ library may have asked for it already
#define NOMINMAX
#endif
#define WIN32_LEAN_AND_MEAN
#include <windows.h>
// After windows.h, whose types it uses.
#include <shellapi.h>
#endif

namespace hq::tool {

std::vector<std::string> commandLineWords(int argc, char** argv) {
#ifdef _WIN32
    static_cast<void>(argc);
    static_cast<void>(argv);
    int count = 0;
    LPWSTR* words = ::CommandLineToArgvW(::GetCommandLineW(), &count);
    std::vector<std::string> args;
    for (int i = 1; words && i < count; ++i) {
        // The first call, with no buffer, returns the size including the closing null: "abc" gives
        // 4, so the string holds 3 bytes for the second call to fill.
        const int size =
            ::WideCharToMultiByte(CP_UTF8, 0, words[i], -1, nullptr, 0, nullptr, nullptr);
        std::string word(size > 0 ? size - 1 : 0, '\0');
        if (size > 1)
            ::WideCharToMultiByte(CP_UTF8, 0, words[i], -1, word.data(), size, nullptr, nullptr);
        args.push_back(word);
    }
    ::LocalFree(words);
    return args;
#else
    return std::vector<std::string>(argv + 1, argv + argc);
#endif
}

#ifdef _WIN32
// A non-empty word with no blank or quote stays as it is, and an empty one becomes "". Backslashes
// are held until the next character: before a quote they are doubled plus one, and at the end
// doubled for the closing quote, so a\"b becomes "a\\\"b".
std::wstring quotedCommandLineWord(const std::wstring& word) {
    if (!word.empty() && word.find_first_of(L" \t\n\v\"") == std::wstring::npos) return word;
    std::wstring quoted = L"\"";
    std::size_t backslashes = 0;
    for (const wchar_t c : word) {
        if (c == L'\\') {
            ++backslashes;
            continue;
        }
        quoted.append(c == L'"' ? backslashes * 2 + 1 : backslashes, L'\\');
        backslashes = 0;
        quoted.push_back(c);
    }
    quoted.append(backslashes * 2, L'\\');
    quoted.push_back(L'"');
    return quoted;
}
#endif

} // namespace hq::tool
