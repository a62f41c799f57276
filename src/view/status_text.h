#pragma once
#include "document/catalogues.h"
#include "document/map_document.h"

#include <string>
#include <string_view>

namespace hq {

// "Forest ( 12, 7) - Roads:  S - N " for the hex (column, row).
std::string hexStatusText(const MapDocument& document, const TerrainCatalogue& terrain, int column,
                          int row);

// "Forest ( 12, 7) - Roads = N-S" for road picture `overlayIndex` with its tool tip.
std::string roadStatusText(const MapDocument& document, const TerrainCatalogue& terrain,
                           int overlayIndex, std::string_view roadToolTip);

// The roads part of the hover text: "None", or the directions from the highest
// bit down (" NW - W - ... - N "), built as the game's editors always did.
std::string roadsStatusText(int roads);

// The size box: "MapSize: ( 640 *  480)", each number with its sign blank.
std::string mapSizeText(int width, int height);

} // namespace hq
