#pragma once
// A main window with a whole map open: map 7 over twelve tiles of one colour,
// a 1920 x 1920 picture.
#include "editing/map_files.h"
#include "graphics/map_graphics.h"
#include "main_window_fixture.h"

namespace hq::test {

class FullMapTest : public MainWindowTest {
  protected:
    void openFullMap(MapDocument document) {
        document.prelude.mapNumber = 7;
        writeMap(mapFolder() / "MAP07.MAP", document);
        for (const char* suffix : tileSuffixes)
            writeTile(shpFolder() / ("MAP07" + std::string(suffix) + ".SHP"), 640, 480, 20);
        writeSettingsFile();
        ASSERT_TRUE(start());
        auto* list = control<QListWidget>("File1");
        list->setCurrentRow(0);
        window->loadMap();
        ASSERT_TRUE(platform.messages.isEmpty());
    }
};

} // namespace hq::test
