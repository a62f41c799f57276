#include "editing/map_title.h"

#include "common/this_process.h"
#include "editing/program_state.h"

#include <chrono>

namespace hq {

std::string mapTitleName(const ProgramState& state) {
    const EditorState& editor = state.editor;
    if (!editor.mapFilePath.empty()) return editor.mapFilePath.filename().string();
    if (!editor.importedPictureName.empty()) return editor.importedPictureName;
    // Only an opened map or an imported picture shows the pointer surface.
    return state.controls.pointerSurfaceShown ? "Untitled" : std::string();
}

std::string savedNoticeText(const std::filesystem::path& file, std::int64_t secondsSinceEpoch) {
    // "2026-12-14 14:02:31": the hours and minutes start at the twelfth character.
    const std::string time = localTimeText(secondsSinceEpoch);
    return "Saved " + file.filename().string() +
           (time.size() >= 16 ? " at " + time.substr(11, 5) : "");
}

std::int64_t secondsNow() {
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

} // namespace hq
