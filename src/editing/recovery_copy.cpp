/*
 * Writes and reads the recovery copy format, and turns a decoded copy back into the open map. The
 * format is a four-line text header followed by the raw MAP bytes. encodeRecoveryCopy builds the
 * header from a RecoveryCopy that recoveryCopyOf makes. decodeRecoveryCopy checks each line in
 * order and fills the caller's copy only when all of it matches, down to the length and hash of
 * the map bytes. recoveryQuestion and damagedRecoveryText give the user's texts for a usable or
 * refused copy, and restoreRecoveryCopy loads the map bytes as an unsaved map that is locked for
 * editing.
 */
#include "editing/recovery_copy.h"

#include "document/map_file.h"
#include "editing/edit_lock.h"
#include "editing/load_map.h"
#include "editing/program_state.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <string_view>

namespace hq {

namespace fs = std::filesystem;

namespace {

// The version line without its number. A first line that starts with this but differs is told
// apart (OtherVersion) from one that is no copy at all (NotACopy).
constexpr std::string_view magicLine = "Hexquill recovery ";
constexpr std::string_view versionLine = "Hexquill recovery 1";

// 32-bit FNV-1a: each byte is XORed in before the multiply, and the unsigned arithmetic wraps
// modulo 2^32.
std::uint32_t fnv1a(std::span<const std::uint8_t> bytes) {
    std::uint32_t hash = 2166136261u;
    for (const std::uint8_t byte : bytes) {
        hash ^= byte;
        hash *= 16777619u;
    }
    return hash;
}

// Always eight lower-case digits with leading zeros, so 0xab12cd gives "00ab12cd"; the buffer
// holds the eight digits and the terminating NUL. Decoding compares the stored text with this
// string exactly, so upper-case digits are refused.
std::string hashText(std::uint32_t hash) {
    char text[9];
    std::snprintf(text, sizeof text, "%08x", static_cast<unsigned>(hash));
    return text;
}

// Takes the next line (without its LF) from `text` at `at`; false at the end.
bool nextLine(std::string_view text, std::size_t& at, std::string_view& line) {
    // A final line without an LF counts as no line, so every header line must end with LF; the map
    // bytes after the header are never split into lines.
    const std::size_t end = text.find('\n', at);
    if (end == std::string_view::npos) return false;
    line = text.substr(at, end - at);
    at = end + 1;
    return true;
}

bool takePrefix(std::string_view& line, std::string_view prefix) {
    if (!line.starts_with(prefix)) return false;
    line.remove_prefix(prefix.size());
    return true;
}

// Succeeds only when from_chars consumes the whole text and the value fits Number: "12x", "" and a
// negative size all fail.
template <typename Number> bool wholeNumber(std::string_view text, Number& value) {
    if (text.empty()) return false;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size();
}

} // namespace

RecoveryCopy recoveryCopyOf(const ProgramState& state, std::int64_t now) {
    return {state.editor.mapFilePath, now, encodeMapFile(state.document)};
}

std::vector<std::uint8_t> encodeRecoveryCopy(const RecoveryCopy& copy) {
    // A new map has an empty path, so its line is just "file ", which decoding reads back as an
    // empty path.
    std::string header = std::string(versionLine) + "\nfile " + copy.mapFile.string();
    header += "\ntime " + std::to_string(copy.savedAt) + "\nmap " +
              std::to_string(copy.mapBytes.size()) + " fnv1a " + hashText(fnv1a(copy.mapBytes)) +
              "\n";
    std::vector<std::uint8_t> bytes(header.begin(), header.end());
    bytes.insert(bytes.end(), copy.mapBytes.begin(), copy.mapBytes.end());
    return bytes;
}

// Only the first line decides between NotACopy and OtherVersion; any later mismatch is Damaged.
// `copy` is assigned only at the very end, so on any error the caller's copy is left as it was.
RecoveryReadError decodeRecoveryCopy(std::span<const std::uint8_t> bytes, RecoveryCopy& copy) {
    const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    std::size_t at = 0;
    std::string_view line;
    if (!nextLine(text, at, line) || !line.starts_with(magicLine))
        return RecoveryReadError::NotACopy;
    if (line != versionLine) return RecoveryReadError::OtherVersion;

    std::string_view file, time, map;
    if (!nextLine(text, at, file) || !takePrefix(file, "file ") || !nextLine(text, at, time) ||
        !takePrefix(time, "time ") || !nextLine(text, at, map) || !takePrefix(map, "map "))
        return RecoveryReadError::Damaged;
    // Any byte below 0x20 in the path is refused, so a CR left from a CR LF line makes the copy
    // Damaged.
    for (const char c : file)
        if (static_cast<unsigned char>(c) < 0x20) return RecoveryReadError::Damaged;

    RecoveryCopy read;
    std::size_t size = 0;
    // With "14371 fnv1a ..." the first blank is at 5, giving the size text "14371" and the rest "
    // fnv1a ...". Without any blank, `blank` is map.size(), the rest is empty and the prefix check
    // below fails.
    const std::size_t blank = std::min(map.find(' '), map.size());
    std::string_view hash = map.substr(blank);
    // The size must equal mapFileSize, and exactly that many bytes must follow the header: a byte
    // more or less is Damaged. `at` never passes the end of the text, so the subtraction cannot
    // wrap.
    if (!wholeNumber(time, read.savedAt) || !wholeNumber(map.substr(0, blank), size) ||
        size != mapFileSize || !takePrefix(hash, " fnv1a ") || bytes.size() - at != size)
        return RecoveryReadError::Damaged;
    read.mapBytes.assign(bytes.begin() + static_cast<std::ptrdiff_t>(at), bytes.end());
    if (hash != hashText(fnv1a(read.mapBytes))) return RecoveryReadError::Damaged;
    read.mapFile = fs::path(std::string(file));
    copy = std::move(read);
    return RecoveryReadError::None;
}

std::string recoveryQuestion(const RecoveryCopy& copy, const std::string& timeText) {
    const std::string file = copy.mapFile.empty() ? "a new map" : copy.mapFile.string();
    return "Hexquill found unsaved changes to " + file + " from " + timeText + ". Restore them?";
}

std::string damagedRecoveryText(RecoveryReadError error) {
    return error == RecoveryReadError::OtherVersion
               ? "Hexquill found unsaved changes written by another version of Hexquill, which "
                 "it can't read. They were removed."
               : "Hexquill found unsaved changes, but they are damaged and can't be restored. "
                 "They were removed.";
}

// A copy that decoded can still hold map bytes that don't; then the state is untouched and nothing
// changes. Otherwise the document and path are set before showOpenedMap builds the change from
// them. The map is then locked, and marked unsaved last so that it counts as changed.
StateChange restoreRecoveryCopy(ProgramState& state, const RecoveryCopy& copy) {
    MapDocument recovered;
    if (decodeMapFile(copy.mapBytes, recovered) != MapReadError::None) return {};
    EditorState& editor = state.editor;
    state.document = recovered;
    editor.mapFilePath = copy.mapFile;
    editor.currentMapFile = copy.mapFile.string();
    StateChange change = showOpenedMap(state);
    lockForEditing(state);
    state.history.markUnsaved();
    change.selectCurrentMapFile = true;
    return change;
}

} // namespace hq
