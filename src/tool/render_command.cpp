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
#include "render/map_painter.h"
#include "render/map_picture.h"
#include "render/map_png.h"
#include "tool/tool_command_parts.h"
#include "tool/tool_commands.h"
#include "view/overlay.h"
#include "view/twips.h"
#include "view/window_layout.h"

#include <string>

namespace hq::tool {

namespace {

// The strategic view's square in the main window at its designed size (an
// inner area of 9075 x 7065 twips) on a usual screen, 15 twips per pixel:
// 384 pixels for a full map.
int designedStrategicSide(QSize picture) {
    constexpr int twipsPerPixel = 15;
    const int side = strategicSquareSide(initialWindowGeometry(), picture.width() * twipsPerPixel,
                                         picture.height() * twipsPerPixel, designedInnerWidth,
                                         designedInnerHeight);
    return std::max(1, twipsToPixels(side, twipsPerPixel));
}

} // namespace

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
    MapScene scene;
    scene.overlay = &overlay;
    scene.hexGridShown = options.hexSides;
    PngFile png;
    if (options.strategic) {
        // The strategic view switches the outlines and road pictures off.
        if (options.terrain || options.roads)
            err << "warning: the strategic view shows no terrain outlines or roads\n";
        const QImage picture = pictureForDrawing(pictureFromCanvas(canvas, header));
        scene.picture = &picture;
        const int side = designedStrategicSide(picture.size());
        scene.stretchedTo = QSize(side, side);
        png = pngFile(renderMap(scene, scene.stretchedTo));
    } else {
        overlay.outlineShown.fill(options.terrain);
        overlay.roadShown.fill(options.roads);
        png = renderMapPng(canvas, header, scene, bandsForThisMachine());
    }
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
