#include "editing/load_map.h"

#include "common/file_io.h"
#include "common/number_text.h"
#include "document/map_file.h"
#include "editing/problem_commands.h"
#include "editing/program_state.h"
#include "editing/recent_maps.h"
#include "editing/view_memory.h"
#include "editing/zoom_commands.h"
#include "graphics/composite_bitmap.h"
#include "graphics/map_graphics.h"

namespace hq {

namespace {

// Built by plain concatenation, so no file name can change the text around it.
std::string readErrorText(MapReadError error, const std::filesystem::path& path,
                          const std::error_code& cause) {
    if (error == MapReadError::TooShort)
        return "The map file " + path.string() + " is shorter than " + std::to_string(mapFileSize) +
               " bytes and can't be read. Nothing was changed.";
    return "The map file " + path.string() + " can't be opened (" + fileErrorText(cause) +
           "). Nothing was changed.";
}

} // namespace

StateChange loadMap(ProgramState& state, const std::string& mapFileName) {
    EditorState& editor = state.editor;
    StateChange change;

    // The MAP file is read whole before anything changes, so a bad file leaves
    // the map on screen as it was.
    MapDocument loaded;
    if (!editor.newMapPending) {
        const auto path = std::filesystem::path(editor.folders.mapfolder) / mapFileName;
        std::error_code cause;
        if (const MapReadError error = readMapFile(path, loaded, cause);
            error != MapReadError::None) {
            change.messages.push_back(readErrorText(error, path, cause));
            return change;
        }
    }

    rememberMapView(state); // the map left, for when it opens again
    resetMapToDefaults(state.document);
    if (editor.newMapPending) {
        state.document.prelude.mapNumber = editor.newMapNumber;
        editor.newMapPending = false;
        editor.mapFilePath.clear();
    } else {
        state.document = loaded;
        editor.currentMapFile = mapFileName;
        editor.mapFilePath = std::filesystem::path(editor.folders.mapfolder) / mapFileName;
        rememberRecentMap(state, editor.mapFilePath, change);
    }
    change += showOpenedMap(state);
    // A map opened before looks where its view last looked.
    if (editor.mapFilePath.empty() || state.view.strategicView) return change;
    if (const auto place = rememberedMapView(state, editor.mapFilePath)) {
        state.zoom.originX = place->x;
        state.zoom.originY = place->y;
        change.scroll = shownScroll(state);
    }
    return change;
}

StateChange showOpenedMap(ProgramState& state) {
    EditorState& editor = state.editor;
    StateChange change;
    updateOverlayFromMap(state.overlay, state.document, state.terrain, state.roads);
    change.wholeOverlay = true;
    state.history.clear(); // the edits of the map before are gone with it
    forgetGuessPicture(state);
    checkMapAgain(state, change);

    editor.graphicsBaseName = graphicsBaseName(state.document.prelude.mapNumber);
    editor.importedPictureName.clear();
    editor.proposedMapFile.clear();
    change.status = "";
    state.controls.informationLine = InformationLine::OpenMap;
    change.fileInformation = true;

    const MapPictureResult picture = composeMapPicture(
        editor.folders.shpfolder, editor.graphicsBaseName, state.canvas, state.compositeHeader);
    editor.pictureWidth = picture.graphics.pictureWidth;
    editor.pictureHeight = picture.graphics.pictureHeight;
    if (!picture.switchFinished.empty()) change.messages.push_back(picture.switchFinished);
    change.messages.insert(change.messages.end(), picture.warnings.begin(), picture.warnings.end());
    if (!picture.folderError.empty()) change.messages.push_back(picture.folderError);

    // The file holds the header and the canvas byte for byte, so the picture is
    // shown from the canvas rather than read back and decoded. It is a scratch
    // file made again from the tiles by every open, so nothing waits for the
    // disk: the replacement is whole for every reader all the same. Should the
    // file fail, the user is told and still sees the picture.
    const auto compositePath = editor.programFolder / compositeFileName;
    if (const FileOutcome written = writeCompositeBitmap(compositePath, state.compositeHeader,
                                                         state.canvas, FlushToDisk::No);
        !written)
        change.messages.push_back("The map picture could not be written to " +
                                  compositePath.string() + " (" + fileErrorText(written.error) +
                                  ").");
    change.picture = PictureSource::Canvas;

    change.scroll = ScrollTarget{0, 0};
    change.pictureSize = true;
    state.controls.pictureFrameWidth = editor.pictureWidth + 1;
    state.controls.pictureFrameHeight = editor.pictureHeight + 1;
    state.controls.pointerSurfaceShown = true;
    state.controls.saveMapEnabled = true;
    return change;
}

std::string listedMapFile(const ProgramState& state) {
    const std::filesystem::path& file = state.editor.mapFilePath;
    std::error_code error;
    if (!file.empty() &&
        std::filesystem::equivalent(file.parent_path(), state.editor.folders.mapfolder, error))
        return file.filename().string();
    return state.editor.currentMapFile;
}

std::string fileInformationEnd(const ProgramState& state) {
    if (state.problems.empty() || state.controls.informationLine == InformationLine::MapFileCount)
        return {};
    return "Map Problems: " + std::to_string(state.problems.size());
}

std::string fileInformationText(const ProgramState& state, int mapFileCount) {
    const EditorState& editor = state.editor;
    const std::string count = "Number of *.MAP files: " + numberText(mapFileCount);
    // A map with problems says how many after the line's own text.
    // Unsaved changes that no recovery copy protects: the user should know.
    std::string after = !state.recoveryTrouble.empty() && mapChanged(state)
                            ? " - " + state.recoveryTrouble
                            : std::string();
    if (const std::string end = fileInformationEnd(state); !end.empty()) after += " - " + end;
    switch (state.controls.informationLine) {
    case InformationLine::MapFileCount:
        return count;
    case InformationLine::OpenMap:
        return count + " - Current graphicsfiles: " + editor.graphicsBaseName +
               "xx.SHP - Current Mapfile: " + editor.currentMapFile + after;
    case InformationLine::ImportedPicture:
        return count + " - Current graphicsfiles: " + " " +
               " - Current Mapfile: " + editor.currentMapFile + after;
    }
    return count;
}

} // namespace hq
