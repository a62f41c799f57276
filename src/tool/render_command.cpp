// hexquill-tool render: the picture of a map with the layers of the map area
// drawn over it, by the drawing code the map area paints with, as PNG. Qt's
// image classes alone: no window, no display.
#include "common/file_io.h"
#include "document/catalogues.h"
#include "editing/map_problems.h"
#include "graphics/canvas.h"
#include "graphics/composite_bitmap.h"
#include "graphics/map_graphics.h"
#include "render/map_painter.h"
#include "render/map_picture.h"
#include "tool/tool_command_parts.h"
#include "tool/tool_commands.h"
#include "view/overlay.h"
#include "view/twips.h"
#include "view/window_layout.h"

#include <QBuffer>
#include <QByteArray>
#include <QImageWriter>
#include <cstdint>
#include <span>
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

// Encoded in memory, then written as every file of ours is: through a
// temporary file, so a failed write leaves any old file. Empty, or the reason.
std::string writePng(const QImage& image, const std::filesystem::path& path) {
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "png");
    if (!writer.write(image)) return writer.errorString().toStdString();
    const std::span<const std::uint8_t> bytes(
        reinterpret_cast<const std::uint8_t*>(png.constData()),
        static_cast<std::size_t>(png.size()));
    if (const FileOutcome written = writeFileAtomically(path, bytes); !written)
        return fileErrorText(written.error);
    return {};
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
    const QImage picture = pictureForDrawing(pictureFromCanvas(canvas, header));
    MapScene scene;
    scene.picture = &picture;
    scene.overlay = &overlay;
    scene.hexGridShown = options.hexSides;
    QSize size = picture.size();
    if (options.strategic) {
        // The strategic view switches the outlines and road pictures off.
        if (options.terrain || options.roads)
            err << "warning: the strategic view shows no terrain outlines or roads\n";
        const int side = designedStrategicSide(picture.size());
        scene.stretchedTo = QSize(side, side);
        size = scene.stretchedTo;
    } else {
        overlay.outlineShown.fill(options.terrain);
        overlay.roadShown.fill(options.roads);
    }

    const QImage image = renderMap(scene, size);
    if (const std::string problem = writePng(image, options.output); !problem.empty()) {
        err << "hexquill-tool: cannot write " << options.output.string() << ": " << problem << "\n";
        return toolBadInput;
    }
    out << image.width() << " " << image.height() << "\n";
    return toolSucceeded;
}

} // namespace hq::tool
