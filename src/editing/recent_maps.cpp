/*
 * Keeps the list of recently opened maps in state.editor.recentMaps and mirrors it to a text file:
 * a header line, then one path per line. loadRecentMaps reads the file at start-up,
 * rememberRecentMap moves an opened map's absolute path to the front and rewrites the file, and
 * openRecentMap drops a path whose file is gone instead of opening it. Paths holding control
 * characters are kept out, since each entry must fit on one line.
 */
#include "editing/recent_maps.h"

#include "common/file_io.h"
#include "editing/changed_map.h"
#include "editing/program_state.h"

#include <algorithm>
#include <string_view>

namespace hq {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view recentMapsHeader = "Hexquill recent maps 1";
// Far more than eight paths of any length a file system allows.
constexpr std::size_t largestRecentMapsFile = 64 * 1024;

void writeRecentMaps(const ProgramState& state) {
    const fs::path& file = state.editor.recentMapsFile;
    // Without a file set, nothing is written.
    if (file.empty()) return;
    std::error_code ignored;
    fs::create_directories(file.parent_path(), ignored);
    (void)writeFileAtomically(file, recentMapsText(state.editor.recentMaps));
}

} // namespace

bool fitsOnALine(std::string_view text) {
    // Empty text does not fit, and neither does text with any byte below 0x20 or DEL, which keeps
    // line ends out of a path.
    return !text.empty() && std::none_of(text.begin(), text.end(), [](char c) {
        return static_cast<unsigned char>(c) < 0x20 || c == 0x7f;
    });
}

fs::path wholeMapPath(const fs::path& path) {
    std::error_code error;
    const fs::path whole = fs::absolute(path, error);
    // When absolute fails, the path is used as given; either way it is normalised, so "a/./b.map"
    // and "a/b.map" become one entry.
    return (error ? path : whole).lexically_normal();
}

std::vector<fs::path> parseRecentMaps(std::span<const std::uint8_t> bytes) {
    const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    std::vector<fs::path> maps;
    std::size_t at = 0;
    bool first = true;
    // Reading stops after recentMapLimit paths, even if more lines follow.
    while (at < text.size() && maps.size() < recentMapLimit) {
        std::size_t end = text.find('\n', at);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(at, end - at);
        at = end + 1;
        if (line.ends_with('\r')) line.remove_suffix(1); // a line end of CR LF
        if (first) {
            // A wrong header line discards the whole file and gives an empty list.
            if (line != recentMapsHeader) return {};
            first = false;
            continue;
        }
        if (!fitsOnALine(line)) continue;
        const fs::path path{std::string(line)};
        // A repeated path keeps only its first, most recent place.
        if (std::find(maps.begin(), maps.end(), path) == maps.end()) maps.push_back(path);
    }
    return maps;
}

std::string recentMapsText(const std::vector<fs::path>& maps) {
    std::string text(recentMapsHeader);
    text += '\n';
    for (const fs::path& path : maps) {
        text += path.string();
        text += '\n';
    }
    return text;
}

void putFirst(std::vector<fs::path>& maps, const fs::path& path) {
    if (!fitsOnALine(path.string())) return;
    // Erasing before inserting moves a path already in the list to the front instead of adding it
    // twice.
    std::erase(maps, path);
    maps.insert(maps.begin(), path);
    if (maps.size() > recentMapLimit) maps.resize(recentMapLimit);
}

void loadRecentMaps(ProgramState& state, const fs::path& file) {
    state.editor.recentMapsFile = file;
    const FileRead read = readFile(file, largestRecentMapsFile);
    // A file that is missing, unreadable or larger than the limit gives an empty list.
    state.editor.recentMaps = read ? parseRecentMaps(read.bytes) : std::vector<fs::path>{};
}

void rememberRecentMap(ProgramState& state, const fs::path& path, StateChange& change) {
    putFirst(state.editor.recentMaps, wholeMapPath(path));
    writeRecentMaps(state);
    change.recentMapsChanged = true;
}

StateChange openRecentMap(ProgramState& state, UserQuestions& questions, const fs::path& path) {
    std::error_code error;
    // A path that is not a regular file, or cannot be checked, is removed and the file rewritten;
    // no open is attempted.
    if (!fs::is_regular_file(path, error)) {
        std::erase(state.editor.recentMaps, path);
        writeRecentMaps(state);
        StateChange change;
        change.recentMapsChanged = true;
        change.messages.push_back("The map file " + path.string() +
                                  " is no longer there; it was removed from the recent maps.");
        return change;
    }
    return openMapFile(state, questions, path.string());
}

} // namespace hq
