// hexquill-tool render: the picture of a map with the layers of the map area
// drawn over it, by the drawing code the map area paints with, as PNG. Qt's
// image classes alone: no window, no display.
#include "document/catalogues.h"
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

#include <QImageWriter>
#include <QSaveFile>
#include <QString>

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

QString toQString(const std::filesystem::path& path) {
    return QString::fromStdU16String(path.u16string());
}

// Written through a temporary file, so a failed write leaves any old file.
QString writePng(const QImage& image, const std::filesystem::path& path) {
    QSaveFile file(toQString(path));
    if (!file.open(QIODevice::WriteOnly)) return file.errorString();
    QImageWriter writer(&file, "png");
    if (!writer.write(image)) return writer.errorString();
    if (!file.commit()) return file.errorString();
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
    if (const QString problem = writePng(image, options.output); !problem.isEmpty()) {
        err << "hexquill-tool: cannot write " << options.output.string() << ": "
            << problem.toStdString() << "\n";
        return toolBadInput;
    }
    out << image.width() << " " << image.height() << "\n";
    return toolSucceeded;
}

} // namespace hq::tool
