/*
 * Gathers what a picture export needs from the program state: whether there is a picture, which
 * layers the view shows, the sizes and a base file name. It then asks for a PNG target and leaves
 * the writing to the caller's PictureWriter.
 */
#include "editing/picture_export.h"

#include "common/blank_trim.h"
#include "editing/document_commands.h"
#include "editing/program_state.h"
#include "view/window_layout.h"

#include <algorithm>

namespace hq {

namespace fs = std::filesystem;

bool hasMapPicture(const ProgramState& state) {
    return state.controls.pointerSurfaceShown && state.canvas.width > 0 && state.canvas.height > 0;
}

MapPictureLayers exportLayersFromView(const ProgramState& state) {
    const ViewFlags& view = state.view;
    MapPictureLayers layers;
    layers.hexSides = view.hexGridShown;
    // A layer hidden for now but marked for restoring is still exported.
    layers.terrainOverview = view.terrainOverviewShown || view.restoreTerrainOverview;
    layers.terrainFill = view.terrainFillShown;
    layers.roads = view.roadsShown || view.restoreRoads;
    // The selection layer is drawn whenever any hex flag is set, whatever selectionCount says.
    layers.selection = std::find(state.selection.selected.begin(), state.selection.selected.end(),
                                 true) != state.selection.selected.end();
    layers.strategicSquare = view.strategicView;
    return layers;
}

ExportSizes exportSizes(const ProgramState& state) {
    const Canvas& canvas = state.canvas;
    return {canvas.width, canvas.height, designedStrategicSide(canvas.width, canvas.height)};
}

// Names are tried in order: the map file's stem, the imported picture's stem, the graphics base
// name, then "Untitled". For example, a map opened from MAP01.MAP proposes "MAP01.png".
std::string exportBaseName(const ProgramState& state) {
    const EditorState& editor = state.editor;
    if (!editor.mapFilePath.empty()) return editor.mapFilePath.stem().string();
    if (!editor.importedPictureName.empty())
        return fs::path(editor.importedPictureName).stem().string();
    if (!editor.graphicsBaseName.empty()) return editor.graphicsBaseName;
    return "Untitled";
}

StateChange exportPicture(const ProgramState& state, UserQuestions& questions,
                          const PictureWriter& write) {
    StateChange change;
    std::string proposed = exportBaseName(state) + ".png";
    for (;;) {
        const std::string chosen = withExtension(
            questions.chooseFileToSave(
                {state.editor.folders.bmpfolder, "PNG pictures|*.png", "Export Picture", proposed}),
            ".png");
        // A name of nothing but blanks ends the export with nothing written and no message.
        if (trimBlanks(chosen).empty()) return change;
        const fs::path target(chosen);
        std::error_code error;
        if (fs::exists(target, error) &&
            !questions.askYesNo("The file " + target.string() + " exists already. Replace it?")) {
            // Refusing to replace the file asks again, proposing the name just chosen.
            proposed = chosen;
            continue;
        }
        FileOutcome written;
        // The write runs inside whileBusy and its outcome is caught by reference; only a failure
        // adds a message.
        questions.whileBusy([&] { written = write(target); });
        if (!written)
            change.messages.push_back("The picture could not be saved as " + target.string() +
                                      " (" + fileErrorText(written.error) + ").");
        return change;
    }
}

} // namespace hq
