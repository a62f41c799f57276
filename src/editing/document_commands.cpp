#include "editing/document_commands.h"

#include "common/file_io.h"
#include "document/map_file.h"
#include "editing/load_map.h"
#include "editing/program_state.h"

#include <limits>
#include <system_error>

namespace hq {

namespace fs = std::filesystem;

namespace {

// Reads a number as the game's tools did: blanks anywhere are skipped, then an
// optional sign and the digits up to the first other character.
std::optional<long long> leadingNumber(const std::string& text) {
    std::string compact;
    for (const char c : text)
        if (c != ' ' && c != '\t' && c != '\n' && c != '\r') compact += c;
    std::size_t at = 0;
    bool negative = false;
    if (at < compact.size() && (compact[at] == '+' || compact[at] == '-'))
        negative = compact[at++] == '-';
    long long value = 0;
    for (; at < compact.size() && compact[at] >= '0' && compact[at] <= '9'; ++at) {
        value = value * 10 + (compact[at] - '0');
        if (value > 1'000'000) return std::nullopt; // far outside any map number
    }
    return negative ? -value : value;
}

} // namespace

std::optional<std::int16_t> mapNumberFromGraphicsName(const std::string& fileName) {
    // With p the position of the first "." counted from 1, the p - 6
    // characters from position 4.
    const auto dot = fileName.find('.');
    if (dot == std::string::npos || dot + 1 < 6) return std::nullopt;
    const auto number = leadingNumber(fileName.substr(3, dot + 1 - 6));
    if (!number || *number < std::numeric_limits<std::int16_t>::min() ||
        *number > std::numeric_limits<std::int16_t>::max())
        return std::nullopt;
    return static_cast<std::int16_t>(*number);
}

StateChange beginNewMapFromGraphics(ProgramState& state) {
    state.editor.newMapPending = true;
    state.editor.editLock = true;
    state.controls.fileListShown = false;
    return {};
}

StateChange newMapFromGraphics(ProgramState& state, const std::string& chosenPath) {
    EditorState& editor = state.editor;
    StateChange change;
    std::error_code error;
    const fs::path path(chosenPath);
    const bool exists = !chosenPath.empty() && fs::is_regular_file(path, error);
    const auto number = exists ? mapNumberFromGraphicsName(path.filename().string()) : std::nullopt;
    if (!number) {
        editor.newMapPending = false;
        change.messages.push_back(
            exists ? "No map number can be read from the name " + path.filename().string() +
                         "; graphics files are named MAPnnnXY.SHP. No map was made."
                   : "No graphics file selected");
        return change;
    }
    editor.newMapNumber = *number;
    change += loadMap(state, {});
    state.controls.fileListShown = false;
    editor.editLock = true;
    editor.currentMapFile.clear();
    change.fileInformation = true;
    return change;
}

std::optional<fs::path> fileReplacedBySave(const fs::path& path) {
    const fs::path target = withUpperCaseFileName(path);
    std::error_code error;
    if (fs::is_regular_file(target, error)) return target;
    const auto variants = filesNamedIgnoringCase(target.parent_path(), target.filename().string());
    if (!variants.empty()) return variants.front();
    if (fs::exists(path, error)) return path; // something else of that name: a folder, say
    return std::nullopt;
}

StateChange saveMapAs(ProgramState& state, const std::string& chosenPath) {
    StateChange change;
    const fs::path path(chosenPath);
    const fs::path target = withUpperCaseFileName(path);
    const auto replaced = fileReplacedBySave(path);

    std::error_code cause;
    if (writeMapFile(target, state.document, cause).empty()) {
        change.messages.push_back("The map was not saved: " + target.string() +
                                  " could not be written (" + fileErrorText(cause) + ").");
        return change;
    }
    // The old file of another case is the one saved over: it leaves its
    // permission bits to the new file and goes.
    std::error_code ignored;
    if (replaced && *replaced != target && fs::is_regular_file(*replaced, ignored)) {
        fs::permissions(target, fs::status(*replaced, ignored).permissions(),
                        fs::perm_options::replace, ignored);
        for (const fs::path& variant :
             filesNamedIgnoringCase(target.parent_path(), target.filename().string()))
            if (variant.filename() != target.filename() &&
                !fs::equivalent(variant, target, ignored))
                fs::remove(variant, ignored);
    }
    state.editor.editLock = false;
    state.editor.currentMapFile = target.string();
    state.controls.informationLine = InformationLine::OpenMap;
    change.fileInformation = true;
    change.documentSaved = true;
    return change;
}

StateChange endSave(ProgramState& state) {
    state.controls.fileListShown = true;
    state.editor.editLock = false;
    state.controls.legendShown = false;
    return {};
}

} // namespace hq
