// The view kept between runs: its file byte for byte, hostile files, and the
// view put back at start-up and per map.
#include "command_fixture.h"
#include "editing/load_map.h"
#include "editing/view_memory.h"
#include "map_files.h"

#include <gtest/gtest.h>

namespace hq {
namespace {

namespace fs = std::filesystem;

std::vector<std::uint8_t> bytes(std::string_view text) {
    return {text.begin(), text.end()};
}

std::optional<RememberedView> parse(std::string_view text) {
    const auto data = bytes(text);
    return parseRememberedView(data);
}

// A view of every kind of setting, and the text written for it by hand from
// the format's words and numbers.
RememberedView everySetting() {
    RememberedView view;
    view.window = WindowPlace{-40, 25, 1024, 768, true};
    view.zoomPercent = 150;
    view.hexSides = false;
    view.terrainOverview = true;
    view.roads = true;
    view.tool = DrawingTool::PaintTerrain;
    view.brushSize = 7;
    view.maps = {{"/maps/MAP01.MAP", 650, 1920}, {"/other maps/map 7.map", 0, 45}};
    return view;
}
constexpr std::string_view everySettingText = "Hexquill view 1\n"
                                              "window -40 25 1024 768 maximized\n"
                                              "zoom 150\n"
                                              "hex-sides off\n"
                                              "terrain-overview on\n"
                                              "roads on\n"
                                              "tool paint\n"
                                              "brush 7\n"
                                              "map 650 1920 /maps/MAP01.MAP\n"
                                              "map 0 45 /other maps/map 7.map\n";

TEST(ViewMemoryFile, IsWrittenAndReadByteForByte) {
    EXPECT_EQ(rememberedViewText(everySetting()), everySettingText);
    EXPECT_EQ(parse(everySettingText), everySetting());

    // A first run's view: no window place, no maps.
    EXPECT_EQ(rememberedViewText(RememberedView{}), "Hexquill view 1\n"
                                                    "zoom 100\n"
                                                    "hex-sides on\n"
                                                    "terrain-overview off\n"
                                                    "roads off\n"
                                                    "tool select\n"
                                                    "brush 1\n");
    for (const auto& [tool, word] :
         std::vector<std::pair<DrawingTool, std::string>>{{DrawingTool::SelectHexes, "select"},
                                                          {DrawingTool::FillTerrain, "fill"},
                                                          {DrawingTool::PickTerrain, "pick"},
                                                          {DrawingTool::DrawRoads, "roads"}}) {
        const auto read = parse("Hexquill view 1\ntool " + word + "\n");
        ASSERT_TRUE(read) << word;
        EXPECT_EQ(read->tool, tool) << word;
    }
    // Written on Windows by hand: CR LF line ends count as LF.
    std::string crlf;
    for (const char c : everySettingText)
        crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    EXPECT_EQ(parse(crlf), everySetting());
}

TEST(ViewMemoryFile, AnotherFormatIsNoFileAtAll) {
    for (const std::string_view text :
         {std::string_view(""), std::string_view("\n"),
          std::string_view("Hexquill view 2\nzoom 150\n"),
          std::string_view("hexquill view 1\nzoom 150\n"), std::string_view(" Hexquill view 1\n"),
          std::string_view("Hexquill recent maps 1\n/maps/MAP01.MAP\n"),
          std::string_view("\x89PNG\r\n\x1a\n")})
        EXPECT_EQ(parse(text), std::nullopt) << text;
    EXPECT_EQ(parse("Hexquill view 1"), RememberedView{}) << "the first line alone, no LF";
}

// Each bad line is skipped, the rest is taken, and nothing breaks.
TEST(ViewMemoryFile, BadLinesAreSkippedKeepingTheFirstRunsValues) {
    const RememberedView firstRun;
    const std::vector<std::string> badLines = {
        "window 1 2 3",                             // too few values
        "window 1 2 3 4 normal extra",              // too many
        "window 1 2 0 4 normal",                    // no width
        "window 1 2 3 -4 normal",                   // a negative height
        "window 100001 2 3 4 normal",               // beyond any desktop
        "window 1 2 3 4 minimized",                 // an unknown state
        "window 1 2 99999999999999999999 4 normal", // would overflow
        "window +1 2 3 4 normal",                   // not as written
        "window 1  2 3 4 normal",                   // two blanks
        "zoom 125",                                 // no zoom step
        "zoom 1e2",
        "zoom",
        "hex-sides yes",
        "roads ON",
        "tool eraser",
        "tool Paint",
        "brush 5",
        "brush -1",
        "map 1921 0 /maps/MAP01.MAP", // beyond the picture
        "map -1 0 /maps/MAP01.MAP",
        "map 10 10", // no path
        "map 10 10 ",
        std::string("map 10 10 /maps/\x01.MAP"), // a control character in the path
        "colour red",                            // an unknown key
        "",
    };
    for (const std::string& line : badLines) {
        const auto read = parse("Hexquill view 1\n" + line + "\nbrush 19\n");
        ASSERT_TRUE(read) << line;
        RememberedView expected = firstRun;
        expected.brushSize = 19; // the line after the bad one is read
        EXPECT_EQ(*read, expected) << line;
    }
}

TEST(ViewMemoryFile, KeepsAtMostTheLimitOfMapsWithoutRepeats) {
    std::string text = "Hexquill view 1\nmap 1 1 /maps/A.MAP\nmap 2 2 /maps/A.MAP\n";
    for (std::size_t i = 0; i < mapViewLimit + 5; ++i)
        text += "map 3 3 /maps/M" + std::to_string(i) + ".MAP\n";
    const auto read = parse(text);
    ASSERT_TRUE(read);
    ASSERT_EQ(read->maps.size(), mapViewLimit);
    EXPECT_EQ(read->maps[0], (MapViewPlace{"/maps/A.MAP", 1, 1})) << "the first of a repeat wins";
    EXPECT_EQ(read->maps[1].map, "/maps/M0.MAP");
}

TEST(ViewMemoryFile, AFileLargerThanAnyWrittenIsRefused) {
    test::TempFolder folder;
    const fs::path file = folder / "view.txt";
    std::string text = "Hexquill view 1\nzoom 150\n";
    test::writeText(file, text);
    ASSERT_TRUE(readRememberedView(file));
    EXPECT_EQ(readRememberedView(file)->zoomPercent, 150);
    text += std::string(300 * 1024, '#') + "\n";
    test::writeText(file, text);
    EXPECT_EQ(readRememberedView(file), std::nullopt);
    EXPECT_EQ(readRememberedView(folder / "missing.txt"), std::nullopt);
    EXPECT_EQ(readRememberedView(folder.path()), std::nullopt) << "a folder";

    // Written into a folder made for it, and read back the same.
    const fs::path deeper = folder / "config" / "Hexquill" / "view.txt";
    ASSERT_TRUE(writeRememberedView(deeper, everySetting()));
    EXPECT_EQ(test::bytesOf(deeper), bytes(everySettingText));
}

class ViewMemoryCommands : public test::CommandTest {
  protected:
    void SetUp() override {
        MapDocument map;
        map.prelude.mapNumber = 5;
        test::writeMap(mapFolder() / "MAP05.MAP", map);
        map.prelude.mapNumber = 7;
        test::writeMap(mapFolder() / "MAP07.MAP", map);
    }
};

TEST_F(ViewMemoryCommands, TheRememberedViewIsPutBackAtStart) {
    RememberedView view = everySetting();
    view.maps = {{(mapFolder() / "MAP05.MAP").lexically_normal(), 650, 300}};
    const StateChange change = restoreView(state, view);
    EXPECT_FALSE(state.view.hexGridShown);
    EXPECT_TRUE(state.view.terrainOverviewShown);
    EXPECT_TRUE(state.view.roadsShown);
    EXPECT_EQ(state.tools.tool, DrawingTool::PaintTerrain);
    EXPECT_EQ(state.tools.brushSize, 7);
    EXPECT_EQ(state.zoom.percent, 150);
    EXPECT_TRUE(change.zoom);
    EXPECT_TRUE(change.wholeOverlay);

    // Map 5 opens where its view last looked; map 7, never seen, at the top left.
    StateChange opened = loadMap(state, "MAP05.MAP");
    ASSERT_TRUE(opened.scroll);
    EXPECT_EQ(state.zoom.originX, 650);
    EXPECT_EQ(state.zoom.originY, 300);
    EXPECT_EQ(opened.scroll->horizontal, 975) << "650 picture pixels at 150 %";
    EXPECT_EQ(opened.scroll->vertical, 450);
    opened = loadMap(state, "MAP07.MAP");
    ASSERT_TRUE(opened.scroll);
    EXPECT_EQ(opened.scroll->horizontal, 0);
    EXPECT_EQ(opened.scroll->vertical, 0);
}

TEST_F(ViewMemoryCommands, AMapLeftIsRememberedWhereItsViewLooked) {
    loadMap(state, "MAP05.MAP");
    state.zoom.originX = 400.4;
    state.zoom.originY = 1200.6;
    loadMap(state, "MAP07.MAP"); // map 5 is left
    state.zoom.originX = 90;
    state.zoom.originY = 0;
    state.view.hexGridShown = false;
    state.tools.tool = DrawingTool::DrawRoads;

    const RememberedView view = viewToRemember(state, WindowPlace{10, 20, 800, 600, false});
    EXPECT_EQ(view.window, (WindowPlace{10, 20, 800, 600, false}));
    EXPECT_FALSE(view.hexSides);
    EXPECT_EQ(view.tool, DrawingTool::DrawRoads);
    EXPECT_EQ(view.maps, (std::vector<MapViewPlace>{
                             {(mapFolder() / "MAP07.MAP").lexically_normal(), 90, 0},
                             {(mapFolder() / "MAP05.MAP").lexically_normal(), 400, 1201}}))
        << "the open map first, rounded to picture pixels";

    // Back on map 5: where it was left.
    const StateChange opened = loadMap(state, "MAP05.MAP");
    ASSERT_TRUE(opened.scroll);
    EXPECT_EQ(opened.scroll->horizontal, 400);
    EXPECT_EQ(opened.scroll->vertical, 1201);
}

// The strategic view switches the layers off for its own time: the layers
// kept are those it will switch on again.
TEST_F(ViewMemoryCommands, TheStrategicViewKeepsTheLayersItHid) {
    state.view.hexGridShown = true;
    state.view.strategicView = true;
    state.view.restoreTerrainOverview = true;
    state.view.restoreRoads = true;
    const RememberedView view = viewToRemember(state, std::nullopt);
    EXPECT_TRUE(view.terrainOverview);
    EXPECT_TRUE(view.roads);
    EXPECT_EQ(view.window, std::nullopt);
}

} // namespace
} // namespace hq
