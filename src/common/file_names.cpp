// Finding files by name as the game's file system does: ignoring ASCII case.
#include "common/file_io.h"

#include <algorithm>
#include <map>
#include <utility>

namespace hq {
namespace fs = std::filesystem;

namespace {

// Plain a..z -> A..Z: std::toupper would follow the locale and could change the
// bytes of a UTF-8 name under an 8-bit one.
char upperAscii(char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

// The entries of one name, ignoring case: the regular files (after following
// links), and the others with the reason they can't be read as files.
struct Candidates {
    std::vector<fs::path> files;
    std::vector<std::pair<fs::path, std::error_code>> unreadable;
};
using CandidatesByName = std::map<std::string, Candidates>; // upper-cased name -> entries

std::error_code whyNotAFile(const fs::file_status& status, const std::error_code& statusError) {
    if (statusError) return statusError; // a link to nothing, a loop of links, no permission
    if (status.type() == fs::file_type::not_found)
        return std::make_error_code(std::errc::no_such_file_or_directory);
    if (fs::is_directory(status)) return std::make_error_code(std::errc::is_a_directory);
    return FileError::NotRegularFile;
}

// One scan of the folder: the entries whose upper-cased names are keys of
// wanted, sorted. A folder that does not exist gives nothing and no error.
std::error_code collectCandidates(const fs::path& folder, CandidatesByName& wanted) {
    std::error_code error;
    fs::directory_iterator it(folder, error);
    if (error == std::errc::no_such_file_or_directory || error == std::errc::not_a_directory)
        return {};
    for (const fs::directory_iterator end{}; !error && it != end; it.increment(error)) {
        const auto entry = wanted.find(upperCaseAscii(it->path().filename().string()));
        if (entry == wanted.end()) continue;
        std::error_code statusError;
        const fs::file_status status = it->status(statusError);
        if (!statusError && fs::is_regular_file(status))
            entry->second.files.push_back(it->path());
        else
            entry->second.unreadable.emplace_back(it->path(), whyNotAFile(status, statusError));
    }
    if (error) {
        for (auto& [name, candidates] : wanted)
            candidates = {};
        return error;
    }
    for (auto& [name, candidates] : wanted) {
        std::ranges::sort(candidates.files);
        std::ranges::sort(candidates.unreadable);
    }
    return {};
}

// The exact name wins over the other spellings, then the first in order.
template <typename Entry, typename PathOf>
const Entry& bestOf(const std::vector<Entry>& entries, const std::string& name, PathOf pathOf) {
    const auto exact = std::ranges::find(
        entries, name, [&](const Entry& entry) { return pathOf(entry).filename().string(); });
    return exact != entries.end() ? *exact : entries.front();
}

const fs::path& pathOfFile(const fs::path& file) {
    return file;
}

const fs::path& pathOfUnreadable(const std::pair<fs::path, std::error_code>& entry) {
    return entry.first;
}

} // namespace

FolderLookup findFilesIgnoringCase(const fs::path& folder, std::span<const std::string> names) {
    CandidatesByName candidates;
    for (const std::string& name : names)
        candidates.try_emplace(upperCaseAscii(name));
    FolderLookup lookup;
    lookup.error = collectCandidates(folder, candidates);
    for (const std::string& name : names) {
        const Candidates& entries = candidates.at(upperCaseAscii(name));
        if (!entries.files.empty()) {
            lookup.found.emplace_back(bestOf(entries.files, name, pathOfFile));
            lookup.unreadable.emplace_back();
        } else {
            lookup.found.emplace_back(std::nullopt);
            lookup.unreadable.push_back(
                entries.unreadable.empty()
                    ? std::error_code()
                    : bestOf(entries.unreadable, name, pathOfUnreadable).second);
        }
    }
    return lookup;
}

std::optional<fs::path> findFileIgnoringCase(const fs::path& folder, const std::string& name) {
    return findFilesIgnoringCase(folder, std::span(&name, 1)).found.front();
}

std::vector<fs::path> filesNamedIgnoringCase(const fs::path& folder, const std::string& name) {
    CandidatesByName candidates{{upperCaseAscii(name), {}}};
    collectCandidates(folder, candidates);
    return candidates.begin()->second.files;
}

std::string upperCaseAscii(std::string text) {
    std::ranges::transform(text, text.begin(), upperAscii);
    return text;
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

fs::path pathFromText(std::string_view text) {
#ifdef _WIN32
    try {
        return fs::path(std::u8string(text.begin(), text.end()));
    } catch (const std::exception&) {
        return fs::path(text); // no UTF-8
    }
#else
    return fs::path(text);
#endif
}

bool folderExists(const std::string& folder) {
    std::error_code error;
    return !folder.empty() && std::filesystem::is_directory(folder, error);
}

} // namespace hq
