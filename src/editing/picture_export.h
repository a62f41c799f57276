#pragma once
// "Export Picture...": a PNG of the map with the layers the user ticks, as
// `hexquill-tool render` draws it. The drawing is Qt's, so the command gets
// it as a function that writes the file; the choices and the file are ruled
// here.
#include "common/file_io.h"
#include "editing/state_change.h"
#include "editing/user_questions.h"
#include "view/map_picture_layers.h"

#include <filesystem>
#include <functional>
#include <string>

namespace hq {

struct ProgramState;

// Whether there is a map picture to export: after a map was opened or made, or
// a picture imported.
bool hasMapPicture(const ProgramState& state);

// The layers ticked first: those the map view shows now (in the strategic
// view, those it switched off for its time, and its square as the size).
MapPictureLayers exportLayersFromView(const ProgramState& state);

// The two sizes offered: the whole picture, and the strategic view's square.
struct ExportSizes {
    int width = 0;
    int height = 0;
    int strategicSide = 0;
};
ExportSizes exportSizes(const ProgramState& state);

// The name the files of the map's pictures are proposed under, without its
// extension: the map file's own name ("MAP01" for MAP01.MAP), the imported
// picture's, the graphics' name ("MAP05") for a map without a file, else
// "Untitled".
std::string exportBaseName(const ProgramState& state);

// Writes the picture with the chosen layers to a file: the cause of a failure,
// or no error.
using PictureWriter = std::function<FileOutcome(const std::filesystem::path& file)>;

// After the export window's choice: the save dialog in the BMP folder proposing
// exportBaseName + ".png"; ".png" is added to a name without an extension; an
// existing file is replaced only after a Yes (No shows the dialog again). A
// cancel writes nothing; a failure says so.
StateChange exportPicture(const ProgramState& state, UserQuestions& questions,
                          const PictureWriter& write);

} // namespace hq
