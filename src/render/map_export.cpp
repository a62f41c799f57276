/*
 * Renders the map for export in one of two ways. With the strategic square chosen, it converts the
 * canvas to a picture, stretches it to the designed strategic side and codes that as one PNG.
 * Otherwise it copies the overlay, overwrites the copy's visibility from the chosen layers, and
 * passes the scene to renderMapPng in bands.
 */
#include "render/map_export.h"

#include "render/map_painter.h"
#include "render/map_picture.h"
#include "render/map_png.h"
#include "view/window_layout.h"

#include <memory>

namespace hq {

PngFile renderMapPicture(const Canvas& canvas, const CompositeHeader& header,
                         const Overlay& overlay, const MapPictureLayers& layers, int bands) {
    MapScene scene;
    scene.hexGridShown = layers.hexSides;
    if (layers.strategicSquare) {
        const QImage picture = pictureForDrawing(pictureFromCanvas(canvas, header));
        // A canvas that yields no picture gives an empty PngFile.
        if (picture.isNull()) return {};
        // The scene points at this local, which outlives the renderMap call below.
        scene.picture = &picture;
        const int side = designedStrategicSide(picture.width(), picture.height());
        scene.stretchedTo = QSize(side, side);
        return pngFile(renderMap(scene, scene.stretchedTo));
    }
    // The layers as chosen, whatever the overlay shows on the screen now.
    const auto shown = std::make_unique<Overlay>(overlay);
    shown->outlineShown.fill(layers.terrainOverview);
    scene.terrainFillShown = layers.terrainFill;
    shown->roadShown.fill(layers.roads);
    // Markers are only ever cleared here, never switched on, so hexes unselected on screen stay
    // unmarked.
    if (!layers.selection) shown->markerShown.fill(false);
    scene.overlay = shown.get();
    return renderMapPng(canvas, header, scene, bands);
}

} // namespace hq
