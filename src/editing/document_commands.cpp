#include "editing/document_commands.h"

#include "common/blank_trim.h"
#include "common/file_io.h"
#include "document/map_file.h"
#include "editing/changed_map.h"
#include "editing/edit_lock.h"
#include "editing/load_map.h"
#include "editing/map_title.h"
#include "editing/program_state.h"
#include "editing/recent_maps.h"

#include <filesystem>
#include <limits>
#include <optional>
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

std::string withExtension(const std::string& chosen, const std::string& extension) {
    if (trimBlanks(chosen).empty() || fs::path(chosen).has_extension()) return chosen;
    return chosen + extension;
}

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

namespace {

// The graphics file chosen for a new map (empty after a cancel): an empty map
// with the number its name gives, with its graphics.
StateChange makeMapForGraphics(ProgramState& state, const std::string& chosenPath) {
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

// The file a save to `path` would replace: the file itself, or one in the same
// folder whose name differs only in case.
std::optional<fs::path> fileReplacedBySave(const fs::path& path) {
    const fs::path target = withUpperCaseFileName(path);
    std::error_code error;
    if (fs::is_regular_file(target, error)) return target;
    const auto variants = filesNamedIgnoringCase(target.parent_path(), target.filename().string());
    if (!variants.empty()) return variants.front();
    if (fs::exists(path, error)) return path; // something else of that name: a folder, say
    return std::nullopt;
}

// Writes the map under `chosenPath` with its file name upper-cased. A file whose
// name differs only in case is the one replaced: its permission bits carry over
// and only the upper-cased file remains.
StateChange writeMapAs(ProgramState& state, const std::string& chosenPath) {
    StateChange change;
    const fs::path path(chosenPath);
    const fs::path target = withUpperCaseFileName(path);
    const auto replaced = fileReplacedBySave(path);

    std::error_code cause;
    if (writeMapFile(target, state.document, cause, replaced.value_or(fs::path())).empty()) {
        change.messages.push_back("The map was not saved: " + target.string() +
                                  " could not be written (" + fileErrorText(cause) + ").");
        return change;
    }
    // The old file of another case is the one saved over: it left its
    // permission bits to the new file and goes.
    std::error_code ignored;
    if (replaced && *replaced != target && fs::is_regular_file(*replaced, ignored)) {
        for (const fs::path& variant :
             filesNamedIgnoringCase(target.parent_path(), target.filename().string()))
            if (variant.filename() != target.filename() &&
                !fs::equivalent(variant, target, ignored))
                fs::remove(variant, ignored);
    }
    state.editor.editLock = false;
    state.editor.currentMapFile = target.string();
    state.editor.mapFilePath = target;
    state.history.markSaved();
    rememberRecentMap(state, target, change);
    state.controls.informationLine = InformationLine::OpenMap;
    change.documentSaved = true;
    change.notice = savedNoticeText(target, secondsNow());
    return change;
}

} // namespace

StateChange newMap(ProgramState& state, UserQuestions& questions) {
    if (!mayDropMap(state, questions)) return {};
    state.editor.currentMapFile = "NEW";
    StateChange change = newMapFromGraphics(state, questions);
    state.controls.convertEnabled = false;
    return change;
}

StateChange newMapFromGraphics(ProgramState& state, UserQuestions& questions) {
    EditorState& editor = state.editor;
    // No map can be opened from the list while the new one is made, and the
    // user sees so behind the dialog.
    editor.newMapPending = true;
    editor.editLock = true;
    state.controls.fileListShown = false;
    questions.showSoFar({});

    const std::string chosen = questions.chooseFileToOpen(
        {editor.folders.shpfolder, "Vornak-Graphics Files|MAP*00.SHP",
         "Select a MAPnnnxx.SHP as Graphics for the map", editor.currentMapFile});
    StateChange change;
    questions.whileBusy([&] { change = makeMapForGraphics(state, chosen); });
    change.selectCurrentMapFile = true;
    return change;
}

namespace {

// After either save: the map stays open. A map that could not be written stays
// locked, so nothing drops it unasked; otherwise the file list comes back, now
// listing the file just written.
StateChange finishSave(ProgramState& state, StateChange change, bool writeFailed) {
    if (writeFailed) {
        lockForEditing(state);
    } else {
        state.controls.fileListShown = true;
        state.editor.editLock = false;
    }
    state.controls.legendShown = false;
    change.mapFilesChanged = true;
    change.selectCurrentMapFile = true;
    change.fileInformation = true;
    return change;
}

} // namespace

namespace {

enum class NameOnCancel { Forgotten, Kept };

StateChange saveMapAs(ProgramState& state, UserQuestions& questions, NameOnCancel onCancel) {
    EditorState& editor = state.editor;
    StateChange change;
    bool writeFailed = false;
    for (;;) {
        // A map without a name of its own gets the one proposed for it, if any.
        const std::string& proposed =
            editor.currentMapFile.empty() ? editor.proposedMapFile : editor.currentMapFile;
        // The game's tools find maps by their ".MAP".
        const std::string chosen = withExtension(
            questions.chooseFileToSave({editor.folders.mapfolder, "Vornak-mapfiles|*.map",
                                        "Save Current MAP-file As", proposed}),
            ".MAP");
        if (trimBlanks(chosen).empty()) {
            if (onCancel == NameOnCancel::Forgotten) editor.currentMapFile = chosen;
            questions.tell("No filename provided");
            break;
        }
        editor.currentMapFile = chosen;
        // No: the dialog comes back proposing the same name.
        if (const auto replaced = fileReplacedBySave(editor.currentMapFile);
            replaced && !questions.askYesNo("The mapfile " + replaced->string() +
                                            " allready exists, do you want to overwrite?"))
            continue;
        change = writeMapAs(state, editor.currentMapFile);
        writeFailed = !change.documentSaved;
        break;
    }
    return finishSave(state, std::move(change), writeFailed);
}

} // namespace

StateChange saveMap(ProgramState& state, UserQuestions& questions) {
    return saveMapAs(state, questions, NameOnCancel::Forgotten);
}

StateChange saveMapForQuestion(ProgramState& state, UserQuestions& questions) {
    return saveMapAs(state, questions, NameOnCancel::Kept);
}

StateChange saveMapToItsFile(ProgramState& state, UserQuestions& questions) {
    if (state.editor.mapFilePath.empty()) return saveMap(state, questions);
    StateChange change;
    questions.whileBusy([&] { change = writeMapAs(state, state.editor.mapFilePath.string()); });
    const bool writeFailed = !change.documentSaved;
    return finishSave(state, std::move(change), writeFailed);
}

} // namespace hq
