/*
 * Carries out the switch of a map's tiles and finishes one left part-way. switchTiles lists the
 * earlier tiles and writes a text record of the switch. It then runs carryOut forward, and runs it
 * back if a step fails. finishTileSwitch reads a record left behind, parses it strictly and checks
 * each new tile's size and checksum. It then runs carryOut in the direction that check picks.
 * carryOut checks the disk before each move or removal so it can be run again, and it removes the
 * record only after the new names are flushed.
 */
#include "graphics/tile_switch.h"

#include "common/file_io.h"
#include "graphics/map_graphics.h"

#include <algorithm>
#include <charconv>
#include <optional>

namespace hq {

namespace fs = std::filesystem;

namespace {

// A file counts as a record only if it starts with this line followed by a newline.
constexpr std::string_view recordHeader = "Hexquill tile switch 1";
// Twelve new tiles and a few dozen earlier ones at most: a larger file is none
// of ours.
constexpr std::size_t largestRecord = 16 * 1024;

// One switch as recorded. New tile names must match the map's names in exact case, while earlier
// ones may be in any case.
struct SwitchRecord {
    std::vector<StagedTile> tiles;
    std::vector<std::string> earlier; // the earlier tiles, as the folder spells them
};

// Builds one candidate name per entry of tileSuffixes: baseName, then the suffix, then ".SHP".
std::vector<std::string> tileNamesOf(std::string_view baseName) {
    std::vector<std::string> names;
    for (const char* suffix : tileSuffixes)
        names.push_back(std::string(baseName) + suffix + ".SHP");
    return names;
}

bool isTileName(std::string_view name, std::string_view baseName, bool ignoringCase) {
    return std::ranges::any_of(tileNamesOf(baseName), [&](const std::string& tile) {
        // With ignoringCase, both sides go through upperCaseAscii before comparing. Without it,
        // only the exact spelling counts.
        return ignoringCase ? upperCaseAscii(std::string(name)) == upperCaseAscii(tile)
                            : name == tile;
    });
}

// Every file the map loader could take for one of the map's tiles.
std::vector<std::string> earlierTiles(const fs::path& folder, std::string_view baseName) {
    std::vector<std::string> names;
    std::error_code error;
    // A listing error ends the loop quietly and keeps the names found so far. An entry whose type
    // can't be read is skipped, since is_regular_file then gives false.
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        const std::string name = it->path().filename().string();
        std::error_code notFile;
        if (isTileName(name, baseName, true) && it->is_regular_file(notFile)) names.push_back(name);
    }
    // Sorting gives the record a fixed order for the earlier tiles.
    std::ranges::sort(names);
    return names;
}

std::string hexText(std::uint64_t value) {
    char digits[17] = {};
    const auto [end, error] = std::to_chars(digits, digits + 16, value, 16);
    // Pads on the left to 16 digits: 255 gives "ff", two digits, so 14 zeros go first, giving
    // "00000000000000ff". parseRecord demands exactly this width.
    return std::string(16 - static_cast<std::size_t>(end - digits), '0') + std::string(digits, end);
}

std::string recordText(const SwitchRecord& record) {
    // The lines read: the header, one "new NAME SIZE CHECKSUM" per tile, one "old NAME" per
    // earlier tile, then "end". Each line ends in a newline, and parseRecord relies on that.
    std::string text = std::string(recordHeader) + "\n";
    for (const StagedTile& tile : record.tiles)
        text += "new " + tile.name + " " + std::to_string(tile.size) + " " +
                hexText(tile.checksum) + "\n";
    for (const std::string& name : record.earlier)
        text += "old " + name + "\n";
    return text + "end\n";
}

template <typename Number> bool parseNumber(std::string_view text, Number& value, int base = 10) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, base);
    // Only text that is a number from end to end counts. "12x" stops at "x" and fails, and a value
    // out of range sets an error.
    return !text.empty() && error == std::errc() && end == text.data() + text.size();
}

std::vector<std::string_view> wordsOf(std::string_view line) {
    std::vector<std::string_view> words;
    // Splits at each single space and keeps empty words. "new  A" gives three words with an empty
    // second one, so the line fails the exact word counts in parseRecord.
    for (std::size_t at = 0; at <= line.size();) {
        const std::size_t end = std::min(line.find(' ', at), line.size());
        words.push_back(line.substr(at, end - at));
        at = end + 1;
    }
    return words;
}

// Only a record naming this map's tiles, each once, and nothing else: what a
// record names is moved and removed.
std::optional<SwitchRecord> parseRecord(std::span<const std::uint8_t> bytes,
                                        std::string_view baseName) {
    const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    if (!text.starts_with(std::string(recordHeader) + "\n") || !text.ends_with("\nend\n"))
        return std::nullopt;
    // The body runs from after the header's newline up to and including the newline before "end",
    // so every line in it ends with '\n' and the find below always succeeds. A record with no
    // lines, "header\nend\n", leaves an empty body because both checks share that newline.
    const std::string_view body =
        text.substr(recordHeader.size() + 1, text.size() - recordHeader.size() - 5);
    SwitchRecord record;
    for (std::size_t at = 0; at < body.size();) {
        const std::size_t end = body.find('\n', at);
        const std::vector<std::string_view> words = wordsOf(body.substr(at, end - at));
        at = end + 1;
        // A new tile must be spelled exactly as one of this map's tiles and appear once. Its size
        // is decimal and its checksum exactly 16 hex digits, as recordText writes them.
        if (words.size() == 4 && words[0] == "new" && isTileName(words[1], baseName, false) &&
            std::ranges::none_of(record.tiles, [&](const auto& t) { return t.name == words[1]; })) {
            StagedTile tile{std::string(words[1]), 0, 0};
            if (!parseNumber(words[2], tile.size) || words[3].size() != 16 ||
                !parseNumber(words[3], tile.checksum, 16))
                return std::nullopt;
            record.tiles.push_back(tile);
        } else if (words.size() == 2 && words[0] == "old" && isTileName(words[1], baseName, true) &&
                   std::ranges::find(record.earlier, words[1]) == record.earlier.end()) {
            // An earlier tile may be in any letter case, as the folder spelled it; the same
            // spelling twice rejects the record.
            record.earlier.emplace_back(words[1]);
        } else {
            // Any other line rejects the whole record, such as an unknown word, a wrong word count
            // or a name of another map.
            return std::nullopt;
        }
    }
    return record;
}

bool present(const fs::path& path) {
    std::error_code error;
    // symlink_status counts a dangling link as present. An error reading the status counts as
    // absent.
    return fs::exists(fs::symlink_status(path, error));
}

bool sameFile(const fs::path& a, const fs::path& b) {
    std::error_code error;
    // equivalent compares the files themselves, so two spellings of one file on a case-ignoring
    // system match. On an error they differ unless the paths are equal.
    return a == b || fs::equivalent(a, b, error);
}

// Whether the file holds the tile's bytes.
bool holds(const fs::path& path, const StagedTile& tile) {
    // Reading one byte more than the size lets a longer file show as a size mismatch instead of
    // being cut to the right length.
    const FileRead read = readFile(path, static_cast<std::size_t>(tile.size) + 1);
    if (!read || read.bytes.size() != tile.size) return false;
    const std::span<const std::uint8_t> bytes(read.bytes);
    return tileChecksum(std::span(&bytes, 1)) == tile.checksum;
}

enum class SwitchDirection { Forward, Back };

// The result of one move or removal; an empty error means it went through.
struct Step {
    std::error_code error;
    fs::path failed;
    bool settingAside = false;
};

// A failure names the tile: the one set aside, or the one to take its name.
Step moved(const fs::path& from, const fs::path& to, bool settingAside = false) {
    // Names the source when setting aside, since that earlier tile stays where it was. Otherwise
    // it names the target a staged tile could not take.
    if (const FileOutcome outcome = moveFile(from, to); !outcome)
        return {outcome.error, settingAside ? from : to, settingAside};
    return {};
}

Step removed(const fs::path& path) {
    std::error_code error;
    // A file already gone is no failure, because remove then returns false without an error; this
    // lets carryOut run again.
    if (!fs::remove(path, error) && error) return {error, path};
    return {};
}

// Every step checks what is there first, so that a switch killed part-way,
// forward or back, can be carried out again from the start.
Step carryOut(const fs::path& folder, std::string_view baseName, const SwitchRecord& record,
              SwitchDirection direction) {
    // Forward sets each earlier tile aside, then moves each staged tile to its name. Back removes
    // the staged and placed new tiles, then returns the set-aside ones.
    const auto staged = [&](const StagedTile& tile) { return folder / stagedTileName(tile.name); };
    if (direction == SwitchDirection::Forward) {
        for (const std::string& name : record.earlier) {
            const fs::path earlier = folder / name;
            if (!present(earlier)) continue;
            // Where the system ignores case, a new tile in place may answer to
            // an earlier tile's spelling.
            const bool newInPlace = std::ranges::any_of(record.tiles, [&](const StagedTile& tile) {
                // An earlier tile is left in place only when the new tile has already moved in:
                // its staged file is gone, and the earlier name is the same file as the new tile's
                // name and holds that tile's bytes.
                return !present(staged(tile)) && sameFile(earlier, folder / tile.name) &&
                       holds(earlier, tile);
            });
            if (newInPlace) continue;
            if (Step step = moved(earlier, folder / setAsideTileName(name), true); step.error)
                return step;
        }
        for (const StagedTile& tile : record.tiles)
            if (present(staged(tile)))
                if (Step step = moved(staged(tile), folder / tile.name); step.error) return step;
    } else {
        for (const StagedTile& tile : record.tiles) {
            if (present(staged(tile)))
                if (Step step = removed(staged(tile)); step.error) return step;
            const fs::path target = folder / tile.name;
            const bool earlierInPlace = std::ranges::any_of(record.earlier, [&](const auto& name) {
                return present(folder / name) && sameFile(folder / name, target);
            });
            // Only a file can be a new tile put in place.
            std::error_code error;
            // A placed new tile is removed only if no present earlier tile is that same file. This
            // keeps an earlier tile that the new name reaches under another spelling.
            if (fs::is_regular_file(fs::symlink_status(target, error)) && !earlierInPlace)
                if (Step step = removed(target); step.error) return step;
        }
        for (const std::string& name : record.earlier) {
            const fs::path aside = folder / setAsideTileName(name);
            if (present(aside))
                if (Step step = moved(aside, folder / name); step.error) return step;
        }
    }
    // The new names are on disk before the set-aside tiles and the record go.
    flushFolder(folder);
    // Errors here are not reported, since the tiles are already as wanted. A record left behind
    // makes finishTileSwitch carry the switch out again.
    for (const std::string& name : record.earlier)
        removed(folder / setAsideTileName(name));
    removed(folder / switchRecordName(baseName));
    flushFolder(folder);
    return {};
}

void removeStagedTiles(const fs::path& folder, std::string_view baseName) {
    // Removes a staged file for every possible tile name of the map, whether one was written or
    // not.
    for (const std::string& name : tileNamesOf(baseName))
        removed(folder / stagedTileName(name));
}

// Appended piece by piece: GCC 12 at -O3 takes "." + text + ending for an
// overlapping copy (-Wrestrict).
std::string hiddenName(std::string_view name, std::string_view ending) {
    std::string hidden(".");
    hidden.append(name);
    hidden.append(ending);
    return hidden;
}

} // namespace

std::string switchRecordName(std::string_view baseName) {
    return hiddenName(baseName, ".switch");
}

std::string stagedTileName(std::string_view tileName) {
    return hiddenName(tileName, ".new");
}

std::string setAsideTileName(std::string_view tileName) {
    return hiddenName(tileName, ".old");
}

std::uint64_t tileChecksum(std::span<const std::span<const std::uint8_t>> pieces) {
    // For each byte of each piece in order, XORs it in and multiplies, wrapping modulo 2^64.
    // Pieces only split the input, so one span of all the bytes gives the same value.
    std::uint64_t hash = 0xcbf29ce484222325ull;
    for (const auto piece : pieces)
        for (const std::uint8_t byte : piece)
            hash = (hash ^ byte) * 0x100000001b3ull;
    return hash;
}

TileSwitchResult switchTiles(const fs::path& folder, std::string_view baseName,
                             const std::vector<StagedTile>& tiles) {
    // The earlier tiles are listed before anything moves, so the record names every file the
    // switch has to set aside.
    const SwitchRecord record{tiles, earlierTiles(folder, baseName)};
    const fs::path recordPath = folder / switchRecordName(baseName);
    // Nothing has moved yet when the record can't be written. Removing the staged tiles leaves the
    // earlier picture as it was, and undone is reported true.
    if (const FileOutcome written = writeFileAtomically(recordPath, recordText(record)); !written) {
        removeStagedTiles(folder, baseName);
        return {written.error, recordPath, false, true};
    }
    const Step forward = carryOut(folder, baseName, record, SwitchDirection::Forward);
    // On success the staged tiles hold their names and the record is gone.
    if (!forward.error) return {};
    TileSwitchResult result{forward.error, forward.failed, forward.settingAside, false};
    // If going back fails too, the record stays and undone stays false, for finishTileSwitch to
    // try again.
    result.undone = !carryOut(folder, baseName, record, SwitchDirection::Back).error;
    return result;
}

SwitchRecovery finishTileSwitch(const fs::path& folder, std::string_view baseName,
                                bool removeLeftStagedTiles) {
    using Outcome = SwitchRecovery::Outcome;
    const fs::path recordPath = folder / switchRecordName(baseName);
    // Reading one byte past the limit tells a larger file apart from one of exactly the limit.
    const FileRead read = readFile(recordPath, largestRecord + 1);
    if (!read) {
        // A record that is there but can't be read stops whoever needs the
        // tiles whole; where the folder does not even tell whether there is
        // one, what comes next meets the same trouble and says so.
        std::error_code unknown;
        const fs::file_status status = fs::symlink_status(recordPath, unknown);
        if (fs::exists(status)) return {Outcome::Failed, read.error, recordPath};
        // Staged tiles are removed only when the record is known to be absent. A status error
        // leaves everything as it is and reports None.
        if (removeLeftStagedTiles && status.type() == fs::file_type::not_found)
            removeStagedTiles(folder, baseName);
        return {};
    }
    const std::optional<SwitchRecord> record =
        read.bytes.size() <= largestRecord ? parseRecord(read.bytes, baseName) : std::nullopt;
    if (!record)
        return {Outcome::Failed, std::make_error_code(std::errc::illegal_byte_sequence),
                recordPath};
    // A tile is whole when its staged file, or the file under its own name after a forward move,
    // has the recorded size and checksum. One tile that isn't whole sends the whole switch back.
    const bool whole = std::ranges::all_of(record->tiles, [&](const StagedTile& tile) {
        return holds(folder / stagedTileName(tile.name), tile) || holds(folder / tile.name, tile);
    });
    const SwitchDirection direction = whole ? SwitchDirection::Forward : SwitchDirection::Back;
    if (const Step step = carryOut(folder, baseName, *record, direction); step.error)
        return {Outcome::Failed, step.error, step.failed};
    return {whole ? Outcome::Completed : Outcome::RolledBack, {}, {}};
}

std::string switchRecoveryText(const fs::path& folder, std::string_view baseName,
                               const SwitchRecovery& recovery) {
    // The text names the tiles as baseName followed by "xx.SHP".
    const std::string what = "A conversion into the tiles " + std::string(baseName) + "xx.SHP in " +
                             folder.string() + " was interrupted";
    switch (recovery.outcome) {
    case SwitchRecovery::Outcome::None:
        return {};
    case SwitchRecovery::Outcome::Completed:
        return what + "; its new tiles have now been put in place.";
    case SwitchRecovery::Outcome::RolledBack:
        return what + " before its new tiles were whole; the earlier tiles have been put back.";
    case SwitchRecovery::Outcome::Failed:
        break;
    }
    // For Failed, the text ends with the path that could not be handled and fileErrorText of the
    // error.
    return what + " and could not be finished: " + recovery.failed.string() + " (" +
           fileErrorText(recovery.error) + ").";
}

} // namespace hq
