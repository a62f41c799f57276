#pragma once
#include "document/catalogues.h"
#include "document/map_document.h"

#include <array>
#include <cstdint>
#include <string_view>

namespace hq {

// What each of the 1716 overlay hexes shows: the outline (terrain colour), the
// selection marker and the road picture with its tool tip. The map area paints
// from this record; nothing here knows about windows.
struct Overlay {
    std::array<ColourValue, overlayCount> outlineColour{};
    std::array<std::uint8_t, overlayCount> roadPicture{};
    std::array<std::string_view, overlayCount> roadToolTip{}; // views into the road catalogue
    std::array<bool, overlayCount> outlineShown{};
    std::array<bool, overlayCount> markerShown{};
    std::array<bool, overlayCount> roadShown{};
    // The sides (sideFlag) by which a road leaves the hex with no road
    // back from the hex across; marked with the road picture.
    std::array<std::uint8_t, overlayCount> roadEndSides{};
    // A guess not yet accepted that would change the hex: its terrain's colour,
    // how sure it is (0..100), and the sides (sideFlag) of roads it would add.
    std::array<bool, overlayCount> proposalShown{};
    std::array<ColourValue, overlayCount> proposalColour{};
    std::array<std::uint8_t, overlayCount> proposalConfidence{};
    std::array<std::uint8_t, overlayCount> proposalRoadSides{};
};

// Sets outline colour, road picture and tool tip of one element from a hex record.
void paintOverlayElement(Overlay& overlay, int index, const HexRecord& hex,
                         const TerrainCatalogue& terrain, const RoadCatalogue& roads);

// Repaints every element from the document (columns 0..43, rows 0..38).
void updateOverlayFromMap(Overlay& overlay, const MapDocument& document,
                          const TerrainCatalogue& terrain, const RoadCatalogue& roads);

} // namespace hq
