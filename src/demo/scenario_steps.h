#pragma once
// The steps that make the demo scenario, in the order makeDemoScenario runs them.
#include "demo/demo_scenario.h"

namespace hq::demo {

HexRecord& hexAt(MapDocument& document, HexPosition hex);
const HexRecord& hexAt(const MapDocument& document, HexPosition hex);

// True when the hex's centre pixel lies at least margin pixels inside the picture.
bool centreInsidePicture(HexPosition hex, int margin);

// True when a shown neighbour of the hex has that terrain.
bool bordersTerrain(const MapDocument& document, HexPosition hex, std::int16_t terrain);

// Land that a town may stand on.
bool isOpenLand(std::int16_t terrain);

// Cities, one of them with a port at the river mouth, and the roads joining them.
void placeTownsAndRoads(DemoScenario& scenario);

} // namespace hq::demo
