#pragma once
#include "demo/demo_scenario.h"
#include "graphics/canvas.h"

namespace hq::demo {

// Draws the scenario as a 1920 x 1920 map picture in the game's palette: sea,
// beach, grass, forest, hills, mountains, marsh, the river, cities, the port
// and the roads, each hex in the colours of its terrain (terrain_styles.h).
Canvas drawDemoPicture(const DemoScenario& scenario);

} // namespace hq::demo
