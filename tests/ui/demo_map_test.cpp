// The demo map open in the window: the map area draws what hexquill-tool render
// draws, pixel for pixel, and the outlines take the colours of the terrain the
// demo laid out.
#include "demo/demo_files.h"
#include "demo/demo_scenario.h"
#include "main_window_fixture.h"
#include "tool/tool_commands.h"
#include "view/lattice.h"
#include "windows/map_area.h"

#include <sstream>

namespace hq::test {
namespace {

// Writes the demo files and a hexquill.ini pointing at their maps and shp folders. It then expects
// MAP01.MAP alone in the list, loads it with no messages, and turns on the terrain and roads views
// to match the --terrain and --roads options passed to render.
class DemoMapTest : public MainWindowTest {
  protected:
    void SetUp() override {
        ASSERT_EQ(demo::writeDemoFiles(folder / "demo", false).error, demo::DemoWriteError::None);
        writeText(programFolder() / "hexquill.ini",
                  "mapfolder = " + (folder / "demo" / "maps").string() +
                      "\r\nshpfolder = " + (folder / "demo" / "shp").string() + "\r\n");
        ASSERT_TRUE(start());
        auto* list = control<QListWidget>("File1");
        ASSERT_EQ(list->count(), 1);
        EXPECT_EQ(list->item(0)->text(), "MAP01.MAP");
        list->setCurrentRow(0);
        window->loadMap();
        ASSERT_TRUE(platform.messages.isEmpty()) << platform.messages.join("\n").toStdString();
        action("mnu_terrain")->trigger();
        action("mnu_roads")->trigger();
    }

    // Converted to RGB32 like the rendered PNG, as QImage equality also compares formats, so equal
    // pixels in two formats would not match.
    QImage shown(const QRect& part) const {
        return window->mapArea()->grab(part).toImage().convertToFormat(QImage::Format_RGB32);
    }

    // The layout the demo files were written from, read to find which hexes hold each terrain
    // type.
    const demo::DemoScenario scenario = demo::makeDemoScenario();
};

TEST_F(DemoMapTest, TheMapAreaShowsWhatRenderDraws) {
    const auto png = folder / "render.png";
    std::ostringstream out, err;
    const std::vector<std::string> args = {"render",
                                           "--map",
                                           (folder / "demo" / "maps" / "MAP01.MAP").string(),
                                           "--shp-folder",
                                           (folder / "demo" / "shp").string(),
                                           "--output",
                                           png.string(),
                                           "--hex-sides",
                                           "--terrain",
                                           "--roads"};
    // On failure the tool's error output is shown, since a missing PNG would otherwise only show
    // up as unequal images.
    ASSERT_EQ(runTool(args, out, err), 0) << err.str();
    const QImage rendered = QImage(toQString(png)).convertToFormat(QImage::Format_RGB32);

    // Parts with the coast, towns, the river and roads, and the picture's corner.
    for (const QRect part :
         {QRect(0, 0, 300, 260), QRect(600, 560, 420, 380), QRect(1500, 1620, 420, 300)}) {
        const QImage grabbed = shown(part);
        ASSERT_EQ(grabbed.size(), part.size());
        EXPECT_TRUE(grabbed == rendered.copy(part)) << "(" << part.x() << ", " << part.y() << ") "
                                                    << part.width() << " x " << part.height();
    }
}

TEST_F(DemoMapTest, OutlinesTakeTheColourOfTheTerrainLaidOut) {
    // The first hex of each of a handful of terrain types, where its ring shows.
    int checked = 0;
    for (const std::int16_t type :
         {demo::terrain::clear, demo::terrain::city, demo::terrain::forest, demo::terrain::hill,
          demo::terrain::mountain, demo::terrain::ocean, demo::terrain::river,
          demo::terrain::port}) {
        for (int i = 0; i < overlayCount; ++i) {
            const HexBox box = overlayBox(i);
            // Boxes reaching past these bounds are skipped, so the grabbed pixel lies inside the
            // map area.
            if (box.left < 0 || box.top < 0 || box.right > 1920 || box.bottom > 1920) continue;
            // Only hexes whose terrain in the scenario is the type being looked for count.
            if (scenario.document.hex(overlayColumn(i), overlayRow(i)).terrain != type) continue;
            // The left of the ring, which no road or side crosses.
            const QRgb ring = shown(QRect(box.left + 7, box.top + 24, 1, 1)).pixel(0, 0);
            const ColourValue colour =
                state->terrain.terrainColours[static_cast<std::size_t>(type)];
            // qRgb sets full alpha, as do the RGB32 pixels of the grab, so only the colour
            // channels decide.
            EXPECT_EQ(ring, qRgb(redOf(colour), greenOf(colour), blueOf(colour)))
                << state->terrain.terrainNames[static_cast<std::size_t>(type)] << " at hex ("
                << overlayColumn(i) << ", " << overlayRow(i) << ")";
            ++checked;
            // One hex per type is enough, so the scan stops at the first match.
            break;
        }
    }
    // Eight types were asked for; a lower count means some type had no hex inside the bounds
    // checked.
    EXPECT_EQ(checked, 8) << "the demo holds every type asked for";
}

} // namespace
} // namespace hq::test
