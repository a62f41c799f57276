/*
 * Paints the scenario onto a cleared canvas in a fixed order: ground, terrain features, river,
 * towns, then roads.
 */
#include "demo/demo_picture.h"

#include "demo/painting.h"

namespace hq::demo {

Canvas drawDemoPicture(const DemoScenario& scenario) {
    Canvas canvas;
    clearCanvas(canvas);
    Painter painter(scenario, canvas);
    paintGround(painter);
    paintTerrainFeatures(painter);
    paintRiver(painter);
    paintTowns(painter);
    paintRoads(painter);
    return canvas;
}

} // namespace hq::demo
