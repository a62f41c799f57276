/*
 * Puts a fresh ProgramState into its first shape from values the shell measures at start-up, and
 * reports whether the folders named in the settings file can be used.
 */
#include "editing/prepare_startup.h"

#include "common/blank_trim.h"
#include "common/file_io.h"
#include "editing/program_state.h"

namespace hq {

bool prepareStartUp(ProgramState& state, const std::filesystem::path& programFolder,
                    const std::string& executableFolder, int twipsPerPixelX, int twipsPerPixelY) {
    EditorState& editor = state.editor;
    editor.programFolder = programFolder;
    // Both factors are narrowed to 16 bits.
    editor.twipsPerPixelX = static_cast<std::int16_t>(twipsPerPixelX);
    editor.twipsPerPixelY = static_cast<std::int16_t>(twipsPerPixelY);

    // Every overlay element exists from the start, hidden, showing the plain
    // hexagon until a map is read.
    state.overlay = Overlay{};
    updateOverlayFromMap(state.overlay, state.document, state.terrain, state.roads);

    state.view = ViewFlags{};
    state.view.hexGridShown = true;
    state.controls = ControlStates{};

    readSettings(editor.programFolder / settingsFileName, editor.folders);
    // Only the map and graphics folders decide the result; the BMP folder is filled in only when
    // both exist, and a name of blanks counts as empty.
    const bool foldersFound =
        folderExists(editor.folders.mapfolder) && folderExists(editor.folders.shpfolder);
    if (foldersFound && trimBlanks(editor.folders.bmpfolder).empty())
        editor.folders.bmpfolder = executableFolder;
    editor.editLock = false;
    return foldersFound;
}

} // namespace hq
