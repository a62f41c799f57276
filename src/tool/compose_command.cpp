// hexquill-tool compose: the picture the window writes as BigBmp.bmp when it
// opens map N, written to a file of the user's choice.
#include "graphics/canvas.h"
#include "graphics/composite_bitmap.h"
#include "graphics/map_graphics.h"
#include "tool/tool_command_parts.h"
#include "tool/tool_commands.h"

namespace hq::tool {

int runCompose(const ComposeOptions& options, std::ostream& out, std::ostream& err) {
    std::error_code error;
    if (!std::filesystem::is_directory(options.shpFolder, error)) {
        err << "hexquill-tool: no such folder: " << options.shpFolder.string() << "\n";
        return toolBadInput;
    }
    Canvas canvas;
    CompositeHeader header;
    const MapPictureResult result = composeMapPicture(
        options.shpFolder, graphicsBaseName(options.mapNumber), options.output, canvas, header);
    for (const std::string& warning : result.warnings)
        err << "warning: " << warning << "\n";
    if (!result.writeError.empty()) {
        err << "hexquill-tool: " << result.writeError << "\n";
        return toolBadInput;
    }
    out << result.graphics.pictureWidth << " " << result.graphics.pictureHeight << "\n";
    return toolSucceeded;
}

} // namespace hq::tool
