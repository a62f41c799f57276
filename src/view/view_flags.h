#pragma once

namespace hq {

struct ViewFlags {
    bool hexGridShown = false;
    bool terrainOverviewShown = false;
    bool roadsShown = false;
    bool terrainFillShown = false; // every hex filled with its terrain's colour
    bool strategicView = false;
    bool restoreTerrainOverview = false;
    bool restoreRoads = false;
};

} // namespace hq
