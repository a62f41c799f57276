#pragma once

namespace hq {

// What a picture of the map made outside the map area shows over the map's
// picture (`hexquill-tool render`, "Export Picture..."): the layers of the map
// area, and its size: the whole picture at 100 %, or the strategic view's
// square, which shows the picture and the hex sides alone.
struct MapPictureLayers {
    bool hexSides = false;
    bool terrainOverview = false;
    bool roads = false;
    bool selection = false;
    bool strategicSquare = false;
    bool terrainFill = false; // each hex filled with its terrain's colour

    bool operator==(const MapPictureLayers&) const = default;
};

} // namespace hq
