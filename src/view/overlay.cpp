/*
 * Fills the overlay's per-hex arrays from the map document. updateOverlayFromMap walks every
 * column and row and passes each hex to paintOverlayElement, which writes only the outline colour,
 * road picture and tool tip; the shown flags, markers and proposals stay as they were.
 */
#include "view/overlay.h"

namespace hq {

void paintOverlayElement(Overlay& overlay, int index, const HexRecord& hex,
                         const TerrainCatalogue& terrain, const RoadCatalogue& roads) {
    // An index outside 0..lastOverlayIndex leaves the overlay unchanged instead of writing past
    // the arrays.
    if (index < 0 || index > lastOverlayIndex) return;
    const auto element = static_cast<std::size_t>(index);
    overlay.outlineColour[element] = terrainColourOf(terrain, hex.terrain);
    overlay.roadPicture[element] = static_cast<std::uint8_t>(roadPictureOf(roads, hex.roads));
    // The catalogue outlives the overlay, so the tool tip can point into it.
    overlay.roadToolTip[element] = roadNameOf(roads, hex.roads);
}

void updateOverlayFromMap(Overlay& overlay, const MapDocument& document,
                          const TerrainCatalogue& terrain, const RoadCatalogue& roads) {
    for (int row = 0; row < overlayRows; ++row)
        for (int column = 0; column < overlayColumns; ++column)
            paintOverlayElement(overlay, overlayIndex(column, row), document.hex(column, row),
                                terrain, roads);
}

} // namespace hq
