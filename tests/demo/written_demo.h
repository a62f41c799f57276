#pragma once
// The demo map written once into a scratch folder and composed back the way the
// editor opens it, shared by the tests of this program.
#include "common/temp_folder.h"
#include "demo/demo_files.h"
#include "demo/demo_scenario.h"
#include "graphics/map_graphics.h"

namespace hq::test {

struct WrittenDemo {
    TempFolder folder;
    demo::DemoWriteResult written;
    demo::DemoScenario scenario = demo::makeDemoScenario();
    Canvas composed;
    MapGraphicsResult composition;

    WrittenDemo() {
        written = demo::writeDemoFiles(folder.path(), false);
        clearCanvas(composed);
        composition = composeMapGraphics(folder / "shp", graphicsBaseName(1), composed);
    }
};

inline const WrittenDemo& writtenDemo() {
    static const WrittenDemo demo;
    return demo;
}

} // namespace hq::test
