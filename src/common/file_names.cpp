// Finding files by name as the game's file system does: ignoring ASCII case.
#include "common/file_io.h"

#include <algorithm>
#include <map>

namespace hq {
namespace fs = std::filesystem;

namespace {

// Plain a..z -> A..Z: std::toupper would follow the locale and could change the
// bytes of a UTF-8 name under an 8-bit one.
char upperAscii(char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

using Candidates = std::map<std::string, std::vector<fs::path>>; // upper-cased name -> files

// One scan of the folder: the regular files (after following links) whose
// upper-cased names are keys of wanted, sorted. A folder that does not exist
// gives nothing and no error.
std::error_code collectCandidates(const fs::path& folder, Candidates& wanted) {
    std::error_code error;
    fs::directory_iterator it(folder, error);
    if (error == std::errc::no_such_file_or_directory || error == std::errc::not_a_directory)
        return {};
    for (const fs::directory_iterator end{}; !error && it != end; it.increment(error)) {
        const auto entry = wanted.find(upperCaseAscii(it->path().filename().string()));
        std::error_code typeError;
        if (entry != wanted.end() && it->is_regular_file(typeError))
            entry->second.push_back(it->path());
    }
    if (error) {
        for (auto& [name, files] : wanted)
            files.clear();
        return error;
    }
    for (auto& [name, files] : wanted)
        std::ranges::sort(files);
    return {};
}

} // namespace

FolderLookup findFilesIgnoringCase(const fs::path& folder, std::span<const std::string> names) {
    Candidates candidates;
    for (const std::string& name : names)
        candidates.try_emplace(upperCaseAscii(name));
    FolderLookup lookup;
    lookup.error = collectCandidates(folder, candidates);
    for (const std::string& name : names) {
        const std::vector<fs::path>& files = candidates.at(upperCaseAscii(name));
        const auto exact = std::ranges::find(
            files, name, [](const fs::path& file) { return file.filename().string(); });
        if (exact != files.end())
            lookup.found.emplace_back(*exact);
        else if (!files.empty())
            lookup.found.emplace_back(files.front());
        else
            lookup.found.emplace_back(std::nullopt);
    }
    return lookup;
}

std::optional<fs::path> findFileIgnoringCase(const fs::path& folder, const std::string& name) {
    return findFilesIgnoringCase(folder, std::span(&name, 1)).found.front();
}

std::vector<fs::path> filesNamedIgnoringCase(const fs::path& folder, const std::string& name) {
    Candidates candidates{{upperCaseAscii(name), {}}};
    collectCandidates(folder, candidates);
    return candidates.begin()->second;
}

std::string upperCaseAscii(std::string text) {
    std::ranges::transform(text, text.begin(), upperAscii);
    return text;
}

bool sameNameIgnoringCase(std::string_view a, std::string_view b) {
    return std::ranges::equal(a, b, [](char x, char y) { return upperAscii(x) == upperAscii(y); });
}

fs::path withUpperCaseFileName(const fs::path& path) {
    return path.parent_path() / upperCaseAscii(path.filename().string());
}

namespace {

bool matchesIgnoringCase(std::string_view name, std::string_view pattern) {
    // Classic wildcard matching with one backtrack point for the last "*".
    std::size_t n = 0, p = 0, star = std::string_view::npos, resume = 0;
    while (n < name.size()) {
        if (p < pattern.size() &&
            (pattern[p] == '?' || upperAscii(pattern[p]) == upperAscii(name[n]))) {
            ++n;
            ++p;
        } else if (p < pattern.size() && pattern[p] == '*') {
            star = p++;
            resume = n;
        } else if (star != std::string_view::npos) {
            p = star + 1;
            n = ++resume;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*')
        ++p;
    return p == pattern.size();
}

} // namespace

std::vector<std::string> filesMatching(const fs::path& folder, std::string_view pattern) {
    std::vector<std::string> names;
    std::error_code error;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        std::string name = it->path().filename().string();
        std::error_code typeError;
        if (name.empty() || name.front() == '.' || !matchesIgnoringCase(name, pattern) ||
            !fs::is_regular_file(it->path(), typeError))
            continue;
        names.push_back(std::move(name));
    }
    std::ranges::sort(names, [](const std::string& a, const std::string& b) {
        const std::string upperA = upperCaseAscii(a);
        const std::string upperB = upperCaseAscii(b);
        return upperA != upperB ? upperA < upperB : a < b;
    });
    return names;
}

bool folderExists(const std::string& folder) {
    std::error_code error;
    return !folder.empty() && std::filesystem::is_directory(folder, error);
}

} // namespace hq
