// hexquill-tool render: the picture of a map with the layers of the map area
// drawn over it, by the drawing code the map area paints with, as PNG. Qt's
// image classes alone: no window, no display. Drawn and coded in bands of rows
// on every core, written through the file layer's safe write.
#include "analysis/map_problems.h"
#include "common/file_io.h"
#include "document/catalogues.h"
#include "graphics/canvas.h"
#include "graphics/composite_bitmap.h"
#include "graphics/map_graphics.h"
#include "render/map_export.h"
#include "render/map_png.h"
#include "tool/tool_command_parts.h"
#include "tool/tool_commands.h"
#include "view/map_picture_layers.h"
#include "view/overlay.h"

#include <string>

namespace hq::tool {

int runRender(const RenderOptions& options, std::ostream& out, std::ostream& err) {
    MapDocument document;
    std::error_code cause;
    if (const MapReadError error = readMapFile(options.map, document, cause);
        error != MapReadError::None) {
        err << "hexquill-tool: " << options.map.string() << " " << mapReadProblemText(error, cause)
            << "\n";
        return toolBadInput;
    }
    if (!graphicsFolderFound(options.shpFolder, err)) return toolBadInput;

    Canvas canvas;
    CompositeHeader header;
    const MapPictureResult result = composeMapPicture(
        options.shpFolder, graphicsBaseName(document.prelude.mapNumber), canvas, header);
    if (!result.switchFinished.empty()) err << "hexquill-tool: " << result.switchFinished << "\n";
    if (!result.folderError.empty()) {
        err << "hexquill-tool: " << result.folderError << "\n";
        return toolBadInput;
    }
    for (const std::string& warning : result.warnings)
        err << "warning: " << warning << "\n";
    if (result.graphics.tilesFound == 0) {
        err << "hexquill-tool: no picture to draw for " << options.map.string() << "\n";
        return toolBadInput;
    }

    // The layers as the window shows them with the same switches.
    const TerrainCatalogue terrain = fillTerrainCatalogue();
    const RoadCatalogue roads = fillRoadCatalogue();
    Overlay overlay;
    updateOverlayFromMap(overlay, document, terrain, roads);
    markRoadEnds(overlay, findMapProblems(document));
    if (options.strategic && (options.terrain || options.roads || options.terrainFill))
        err << "warning: the strategic view shows no terrain outlines or roads\n";
    MapPictureLayers layers;
    layers.hexSides = options.hexSides;
    layers.terrainOverview = options.terrain;
    layers.terrainFill = options.terrainFill;
    layers.roads = options.roads;
    layers.strategicSquare = options.strategic;
    const PngFile png = renderMapPicture(canvas, header, overlay, layers, bandsForThisMachine());
    if (png.bands.empty()) {
        err << "hexquill-tool: cannot code the picture of " << options.map.string()
            << " as PNG: out of memory\n";
        return toolBadInput;
    }
    if (const FileOutcome written = writeFileAtomically(options.output, pngPieces(png)); !written) {
        err << "hexquill-tool: cannot write " << options.output.string() << ": "
            << fileErrorText(written.error) << "\n";
        return toolBadInput;
    }
    out << png.size.width() << " " << png.size.height() << "\n";
    return toolSucceeded;
}

} // namespace hq::tool
