// hexquill-tool compose: the picture the window writes as BigBmp.bmp when it
// opens map N, written to a file of the user's choice.
#include "common/file_io.h"
#include "graphics/canvas.h"
#include "graphics/composite_bitmap.h"
#include "graphics/map_graphics.h"
#include "tool/tool_command_parts.h"
#include "tool/tool_commands.h"

namespace hq::tool {

int runCompose(const ComposeOptions& options, std::ostream& out, std::ostream& err) {
    // The folder is checked first, so a missing or unreadable folder is told once and nothing is
    // composed.
    if (!graphicsFolderFound(options.shpFolder, err)) return toolBadInput;
    Canvas canvas;
    CompositeHeader header;
    const MapPictureResult result =
        composeMapPicture(options.shpFolder, graphicsBaseName(options.mapNumber), canvas, header);
    // A switchFinished text is told but does not stop the run. A folderError does stop it, before
    // anything is written. Warnings only go to err, and the bitmap is still written.
    if (!result.switchFinished.empty()) err << "hexquill-tool: " << result.switchFinished << "\n";
    if (!result.folderError.empty()) {
        err << "hexquill-tool: " << result.folderError << "\n";
        return toolBadInput;
    }
    for (const std::string& warning : result.warnings)
        err << "warning: " << warning << "\n";
    if (const FileOutcome written = writeCompositeBitmap(options.output, header, canvas);
        !written) {
        err << "hexquill-tool: cannot write " << options.output.string() << ": "
            << fileErrorText(written.error) << "\n";
        return toolBadInput;
    }
    // On success, the only line on out is the picture's width and height, separated by a blank.
    out << result.graphics.pictureWidth << " " << result.graphics.pictureHeight << "\n";
    return toolSucceeded;
}

} // namespace hq::tool
