/*
 * Builds the status-line texts for a hovered hex, a hovered road picture and the map size. Both
 * hex texts begin with the same head of terrain name and coordinates. The hex text then spells out
 * the road bits as directions, while the road text appends the tool tip the overlay holds.
 */
#include "view/status_text.h"

#include "common/number_text.h"

#include <array>

namespace hq {

namespace {

bool isGridHex(int column, int row) {
    return column >= 0 && column < gridColumns && row >= 0 && row < gridRows;
}

// "Forest ( 12, 7)": terrain name, then column and row with their sign blanks.
std::string statusHead(const MapDocument& document, const TerrainCatalogue& terrain, int column,
                       int row) {
    return terrainNameOf(terrain, document.hex(column, row).terrain) + " (" + numberText(column) +
           "," + numberText(row) + ")";
}

struct DirectionStep {
    int value;
    const char* text;
};

constexpr std::array<DirectionStep, 8> directionSteps{{{128, " NW -"},
                                                       {64, " W -"},
                                                       {32, " SW -"},
                                                       {16, " S -"},
                                                       {8, " SE -"},
                                                       {4, " E -"},
                                                       {2, " NE -"},
                                                       {1, " N -"}}};

} // namespace

std::string roadsStatusText(int roads) {
    if (roads < 1) return "None";
    // Subtracting as it goes, like the game's editors: a value above 255 (only
    // possible from a damaged file) still yields some directions, never a crash.
    std::string text;
    // For roads 17, the S step (16) matches and leaves 1, then the N step matches, giving " S - N
    // -" before the trim.
    int rest = roads;
    for (const DirectionStep& step : directionSteps) {
        if (rest >= step.value) {
            text += step.text;
            rest -= step.value;
        }
    }
    // Removes the final '-' and keeps its leading space, so " S - N -" becomes " S - N ".
    if (!text.empty()) text.pop_back();
    return text;
}

std::string hexStatusText(const MapDocument& document, const TerrainCatalogue& terrain, int column,
                          int row) {
    // Coordinates off the grid give an empty text before document.hex is ever asked for them.
    if (!isGridHex(column, row)) return {};
    return statusHead(document, terrain, column, row) +
           " - Roads: " + roadsStatusText(document.hex(column, row).roads);
}

std::string roadStatusText(const MapDocument& document, const TerrainCatalogue& terrain,
                           int overlayIndex, std::string_view roadToolTip) {
    // Column and row come from the overlay index, not from the pointer, and an index out of range
    // gives an empty text.
    if (overlayIndex < 0 || overlayIndex > lastOverlayIndex) return {};
    const int column = overlayColumn(overlayIndex);
    const int row = overlayRow(overlayIndex);
    return statusHead(document, terrain, column, row) + " - Roads = " + std::string(roadToolTip);
}

std::string mapSizeText(int width, int height) {
    return "MapSize: (" + numberText(width) + " * " + numberText(height) + ")";
}

} // namespace hq
