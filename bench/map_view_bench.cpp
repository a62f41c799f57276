// The window side of speed: painting the map area with the whole overlay, at
// several zooms, flipping a layer, and opening a full map, on Qt's offscreen
// platform.
#include "document/map_file.h"
#include "editing/problem_commands.h"
#include "editing/program_state.h"
#include "graphics/composite_bitmap.h"
#include "graphics/map_graphics.h"
#include "graphics/shp_codec.h"
#include "platform/scripted_platform.h"
#include "ratio_reporter.h"
#include "shell/main_window.h"
#include "view/hex_hit.h"
#include "view/lattice.h"
#include "windows/map_area.h"
#include "windows/mass_update_window.h"

#include <QAction>
#include <QApplication>
#include <QImage>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <benchmark/benchmark.h>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>

namespace {

namespace fs = std::filesystem;

// Writes through a temporary stream; the result of the write is not checked.
void writeFile(const fs::path& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
}

// A busy picture: runs of one to four pixels, as dithered terrain gives.
std::vector<std::uint8_t> busyTile(std::mt19937& random) {
    // Runs of 1 to 4 equal pixels with a random value; the last run is cut off at the end of the
    // tile.
    std::vector<std::uint8_t> pixels(std::size_t(hq::tileWidth) * hq::tileHeight);
    for (std::size_t i = 0; i < pixels.size();) {
        const std::size_t run = 1 + random() % 4;
        const auto value = static_cast<std::uint8_t>(random());
        for (std::size_t k = 0; k < run && i < pixels.size(); ++k)
            pixels[i++] = value;
    }
    return pixels;
}

// A full map in a scratch folder, opened in a main window.
class OpenMap {
  public:
    // Seed 7 makes the map and the tiles the same in every run. The ini, naming the maps and
    // graphics folders on CRLF lines, is written before startUp is given the root; row 0 of File1
    // is then chosen and loadMap opens it.
    OpenMap() {
        root_ = fs::temp_directory_path() /
                ("hexquill-bench-" + std::to_string(std::random_device{}()));
        fs::create_directories(root_ / "maps");
        fs::create_directories(root_ / "graphics");
        std::mt19937 random(7);
        hq::MapDocument document;
        document.prelude.mapNumber = 7;
        for (hq::HexRecord& hex : document.grid) {
            hex.terrain = static_cast<std::int16_t>(random() % 17);
            // % binds tighter than &, so the value lies in 0..255 with the bits 4 and 64 cleared.
            hex.roads = static_cast<std::int16_t>(random() % 256 & ~(4 | 64));
        }
        writeFile(root_ / "maps" / "MAP07.MAP", hq::encodeMapFile(document));
        for (const char* suffix : hq::tileSuffixes) {
            const auto pixels = busyTile(random);
            const auto stream = hq::encodeShpImage(pixels, hq::tileWidth, hq::tileHeight);
            writeFile(root_ / "graphics" / ("MAP07" + std::string(suffix) + ".SHP"),
                      hq::shpFileBytes(hq::tileWidth, hq::tileHeight, stream, hq::ShpPalette{}));
        }
        std::ofstream(root_ / "hexquill.ini")
            << "mapfolder = " << (root_ / "maps").string()
            << "\r\nshpfolder = " << (root_ / "graphics").string() << "\r\n";
        window = std::make_unique<hq::MainWindow>(state, platform);
        window->startUp(root_);
        auto* list = window->findChild<QListWidget*>(QStringLiteral("File1"));
        list->setCurrentRow(0);
        window->loadMap();
    }
    // The window is released first, while the files it opened still exist.
    ~OpenMap() {
        window.reset();
        std::error_code ignored;
        fs::remove_all(root_, ignored);
    }

    // Starts from actual size and then steps out or in; percent must be a value those steps reach
    // exactly from 100.
    void setZoom(int percent) {
        window->findChild<QAction*>(QStringLiteral("mnu_actual_size"))->trigger();
        const char* step = percent < 100 ? "mnu_zoom_out" : "mnu_zoom_in";
        while (state.zoom.percent != percent)
            window->findChild<QAction*>(QString::fromLatin1(step))->trigger();
    }

    void showEverything(bool shown) {
        state.overlay.outlineShown.fill(shown);
        state.overlay.markerShown.fill(shown);
        state.overlay.roadShown.fill(shown);
        window->mapArea()->setHexGridShown(shown);
    }

    const fs::path& folder() const { return root_; }

    // state and platform are declared before window, so they are constructed before it and
    // destroyed after it.
    hq::ProgramState state;
    hq::ScriptedPlatform platform;
    std::unique_ptr<hq::MainWindow> window;

  private:
    fs::path root_;
};

// A single map shared by every window benchmark; each one that changes layers or zoom restores
// them at its end, so the next one starts with everything hidden at 100 %.
OpenMap& openMap() {
    static OpenMap map;
    return map;
}

void paintScreenful(hq::MapArea* area, QImage& target) {
    // Renders the 1920 x 1080 region at the area's origin into target, background included.
    area->render(&target, QPoint(), QRegion(0, 0, 1920, 1080), QWidget::DrawWindowBackground);
}

void BM_Memcpy3_7MB(benchmark::State& state) {
    std::vector<std::uint8_t> source(hq::compositeFileSize, 1);
    std::vector<std::uint8_t> target(source.size());
    for (auto _ : state) {
        std::memcpy(target.data(), source.data(), source.size());
        benchmark::DoNotOptimize(target.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_Memcpy3_7MB)->Unit(benchmark::kMillisecond);

void BM_PaintBarePicture(benchmark::State& state) {
    OpenMap& map = openMap();
    // Every layer is hidden, so only the picture is painted.
    map.showEverything(false);
    QImage target(1920, 1080, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state)
        paintScreenful(map.window->mapArea(), target);
}
BENCHMARK(BM_PaintBarePicture)->Unit(benchmark::kMillisecond);

void BM_PaintFullOverlay(benchmark::State& state) {
    OpenMap& map = openMap();
    map.showEverything(true);
    QImage target(1920, 1080, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state)
        paintScreenful(map.window->mapArea(), target);
    map.showEverything(false);
}
BENCHMARK(BM_PaintFullOverlay)->Unit(benchmark::kMillisecond);

// Every layer shown, one screenful repainted at a zoom: at 25 % the whole map
// with all 1716 hexes, at 200 % a quarter as many hexes, each four times larger.
void paintFullAtZoom(benchmark::State& state, int percent) {
    // Afterwards the zoom goes back to 100 %, so later benchmarks see the map at actual size.
    OpenMap& map = openMap();
    map.showEverything(true);
    map.setZoom(percent);
    QImage target(1920, 1080, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state)
        paintScreenful(map.window->mapArea(), target);
    map.setZoom(100);
    map.showEverything(false);
}
void BM_PaintFullAt25(benchmark::State& state) {
    paintFullAtZoom(state, 25);
}
void BM_PaintFullAt100(benchmark::State& state) {
    paintFullAtZoom(state, 100);
}
void BM_PaintFullAt200(benchmark::State& state) {
    paintFullAtZoom(state, 200);
}
BENCHMARK(BM_PaintFullAt25)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PaintFullAt100)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PaintFullAt200)->Unit(benchmark::kMillisecond);

void BM_ToggleRoadsAndRepaint(benchmark::State& state) {
    OpenMap& map = openMap();
    map.showEverything(false);
    QImage target(1920, 1080, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        // The layer flips on every iteration, so the repaints alternate between roads shown and
        // roads hidden.
        map.window->findChild<QAction*>(QStringLiteral("mnu_roads"))->trigger();
        paintScreenful(map.window->mapArea(), target);
    }
}
BENCHMARK(BM_ToggleRoadsAndRepaint)->Unit(benchmark::kMillisecond);

// A double click on a terrain type with all 1716 hexes selected, then the
// repaint: what the user waits for after assigning a type to a whole block.
void BM_AssignTerrainToAllAndRepaint(benchmark::State& state) {
    OpenMap& map = openMap();
    map.showEverything(true);
    auto* list = map.window->findChild<QListWidget*>(QStringLiteral("List1"));
    QImage target(1920, 1080, QImage::Format_ARGB32_Premultiplied);
    int terrain = 0;
    for (auto _ : state) {
        // Every overlay hex is selected anew in each iteration through its row * gridColumns +
        // column index.
        for (int i = 0; i < hq::overlayCount; ++i)
            map.state.selection.selected[static_cast<std::size_t>(
                hq::overlayRow(i) * hq::gridColumns + hq::overlayColumn(i))] = true;
        // Cycles through 1 .. namedTerrainCount - 1 and then 0, so each iteration assigns a type
        // different from the last.
        terrain = (terrain + 1) % hq::namedTerrainCount;
        list->setCurrentRow(terrain);
        // The signal is emitted directly, as a double click on the chosen row would.
        emit list->itemDoubleClicked(list->currentItem());
        paintScreenful(map.window->mapArea(), target);
    }
    map.showEverything(false);
}
BENCHMARK(BM_AssignTerrainToAllAndRepaint)->Unit(benchmark::kMillisecond);

// "MassUpdate" turning every shown hex into another type, then the repaint.
void BM_MassUpdateAllAndRepaint(benchmark::State& state) {
    OpenMap& map = openMap();
    map.showEverything(true);
    map.window->findChild<QAction*>(QStringLiteral("mnu_masschange"))->trigger();
    hq::MassUpdateWindow* form5 = map.window->massUpdateWindow();
    QImage target(1920, 1080, QImage::Format_ARGB32_Premultiplied);
    // Each update turns the type the previous update produced into the next one, starting from the
    // terrain of hex (0, 0).
    int from = map.state.document.hex(0, 0).terrain;
    for (auto _ : state) {
        const int to = (from + 1) % hq::namedTerrainCount;
        emit form5->massUpdateChosen(from, to);
        paintScreenful(map.window->mapArea(), target);
        from = to;
    }
    map.showEverything(false);
}
BENCHMARK(BM_MassUpdateAllAndRepaint)->Unit(benchmark::kMillisecond);

// Taking back a mass update that changed every shown hex, then doing it again,
// each with its repaint: one step of undo or redo in the window.
void BM_UndoRedoFullMassUpdate(benchmark::State& state) {
    OpenMap& map = openMap();
    map.showEverything(true);
    map.window->findChild<QAction*>(QStringLiteral("mnu_masschange"))->trigger();
    const int from = map.state.document.hex(0, 0).terrain;
    // One mass update before the loop, so that undo has a step to take back.
    emit map.window->massUpdateWindow()->massUpdateChosen(from, (from + 1) % hq::namedTerrainCount);
    QAction* undo = map.window->findChild<QAction*>(QStringLiteral("mnu_undo"));
    QAction* redo = map.window->findChild<QAction*>(QStringLiteral("mnu_redo"));
    QImage target(1920, 1080, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        undo->trigger();
        paintScreenful(map.window->mapArea(), target);
        redo->trigger();
        paintScreenful(map.window->mapArea(), target);
    }
    // Each iteration takes two steps, one undo and one redo.
    state.counters["steps"] = benchmark::Counter(2.0 * double(state.iterations()));
    map.showEverything(false);
}
BENCHMARK(BM_UndoRedoFullMassUpdate)->Unit(benchmark::kMillisecond);

// Baseline for undo and redo: the same two repaints per iteration, with no edit between them.
void BM_PaintFullOverlayTwice(benchmark::State& state) {
    OpenMap& map = openMap();
    map.showEverything(true);
    QImage target(1920, 1080, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        paintScreenful(map.window->mapArea(), target);
        paintScreenful(map.window->mapArea(), target);
    }
    map.showEverything(false);
}
BENCHMARK(BM_PaintFullOverlayTwice)->Unit(benchmark::kMillisecond);

// The map problem check over the open map as it runs after every edit: the
// check, the comparison with the last list and the road end marks. A map with
// roads of random directions on every hex, most of them one-sided.
void BM_CheckFullMap(benchmark::State& state) {
    OpenMap& map = openMap();
    for (auto _ : state) {
        // With the list emptied, each refresh compares against an empty list.
        map.state.problems.clear(); // as if an edit had changed them all
        benchmark::DoNotOptimize(hq::refreshMapProblems(map.state));
    }
    // The count left by the last refresh.
    state.counters["problems"] = double(map.state.problems.size());
}
BENCHMARK(BM_CheckFullMap)->Unit(benchmark::kMillisecond);

void BM_LoadFullMap(benchmark::State& state) {
    OpenMap& map = openMap();
    for (auto _ : state)
        map.window->loadMap();
}
BENCHMARK(BM_LoadFullMap)->Unit(benchmark::kMillisecond);

// What opening the same map cannot do without: reading and decoding its twelve
// tiles, writing the composed picture's bytes (no flush), showing a screenful.
void BM_LoadPhysicalLimit(benchmark::State& state) {
    OpenMap& map = openMap();
    map.showEverything(false);
    QImage target(1920, 1080, QImage::Format_ARGB32_Premultiplied);
    hq::Canvas canvas;
    hq::CompositeHeader header;
    hq::setCompositeHeader(header);
    hq::clearCanvas(canvas);
    for (auto _ : state) {
        // The canvas is cleared in every iteration; header and pixels go out through a plain
        // stream with no flush.
        std::memset(canvas.pixels.data(), 0, canvas.pixels.size());
        const auto result = hq::composeMapGraphics(map.folder() / "graphics", "MAP07", canvas);
        const auto head = hq::compositeHeaderBytes(header);
        std::ofstream(map.folder() / "limit.bmp", std::ios::binary)
            .write(reinterpret_cast<const char*>(head.data()), std::streamsize(head.size()))
            .write(reinterpret_cast<const char*>(canvas.pixels.data()),
                   std::streamsize(canvas.pixels.size()));
        paintScreenful(map.window->mapArea(), target);
        benchmark::DoNotOptimize(result.tilesFound);
    }
}
BENCHMARK(BM_LoadPhysicalLimit)->Unit(benchmark::kMillisecond);

void sendMouse(hq::MapArea* area, QEvent::Type type, QPointF at, Qt::MouseButtons held) {
    // The button that causes the event is always the left one; held gives the buttons that are
    // down, and NoButton on release.
    QMouseEvent event(type, at, area->mapToGlobal(at), Qt::LeftButton, held, Qt::NoModifier);
    QApplication::sendEvent(area, &event);
}

// A drawing tool chosen from the menu, with every layer shown.
void useTool(OpenMap& map, const char* item) {
    map.showEverything(true);
    map.window->findChild<QAction*>(QString::fromLatin1(item))->trigger();
}

void endTools(OpenMap& map) {
    // Returns to the select tool and hides every layer again.
    map.window->findChild<QAction*>(QStringLiteral("mnu_tool_select"))->trigger();
    map.showEverything(false);
}

// A stroke of the 19-hex brush through 100 pointer positions across the
// screenful, each move painting what the pointer reached, then the repaint.
void BM_BrushStrokeAndRepaint(benchmark::State& state) {
    OpenMap& map = openMap();
    useTool(map, "mnu_tool_paint");
    map.window->findChild<QAction*>(QStringLiteral("mnu_brush_19"))->trigger();
    hq::MapArea* area = map.window->mapArea();
    QImage target(1920, 1080, QImage::Format_ARGB32_Premultiplied);
    int terrain = 0;
    for (auto _ : state) {
        map.state.tools.chosenTerrain = terrain = (terrain + 1) % hq::namedTerrainCount;
        sendMouse(area, QEvent::MouseButtonPress, {60, 200}, Qt::LeftButton);
        for (int i = 1; i < 100; ++i)
            sendMouse(area, QEvent::MouseMove, {60.0 + 18 * i, 200.0 + 7 * i}, Qt::LeftButton);
        // The stroke runs from (60, 200) to (60 + 18 * 99, 200 + 7 * 99) = (1842, 893), inside the
        // 1920 x 1080 screenful.
        sendMouse(area, QEvent::MouseButtonRelease, {60 + 18 * 99, 200 + 7 * 99}, Qt::NoButton);
        paintScreenful(area, target);
    }
    endTools(map);
}
BENCHMARK(BM_BrushStrokeAndRepaint)->Unit(benchmark::kMillisecond);

// A click of the fill tool on a map of one terrain, so the region is every
// shown hex, then the repaint.
void BM_FillWholeMapAndRepaint(benchmark::State& state) {
    OpenMap& map = openMap();
    // With every hex of one terrain, the region of the first click is every shown hex; each later
    // fill keeps them all one terrain, so every click fills the same region.
    for (hq::HexRecord& hex : map.state.document.grid)
        hex.terrain = 0;
    useTool(map, "mnu_tool_fill");
    hq::MapArea* area = map.window->mapArea();
    QImage target(1920, 1080, QImage::Format_ARGB32_Premultiplied);
    int terrain = 0;
    for (auto _ : state) {
        map.state.tools.chosenTerrain = terrain = (terrain + 1) % hq::namedTerrainCount;
        sendMouse(area, QEvent::MouseButtonPress, {400, 400}, Qt::LeftButton);
        sendMouse(area, QEvent::MouseButtonRelease, {400, 400}, Qt::NoButton);
        paintScreenful(area, target);
    }
    // Checks that hex (43, 38) holds the type of the last fill.
    if (map.state.document.hex(43, 38).terrain != terrain) state.SkipWithError("not filled");
    endTools(map);
}
BENCHMARK(BM_FillWholeMapAndRepaint)->Unit(benchmark::kMillisecond);

// A hit test for every pixel of the map area, the strips between the bands
// included: what pointer moves over the whole map would cost.
void BM_HitTestEveryPixel(benchmark::State& state) {
    hq::HitTestRecord record;
    for (auto _ : state) {
        // Covers mapAreaSide x mapAreaSide pointer positions per iteration; DoNotOptimize keeps
        // each hit test from being dropped.
        for (record.pointerY = 0; record.pointerY < hq::mapAreaSide; ++record.pointerY)
            for (record.pointerX = 0; record.pointerX < hq::mapAreaSide; ++record.pointerX) {
                hq::hexHitTest(record);
                benchmark::DoNotOptimize(record.hitColumn);
            }
    }
}
BENCHMARK(BM_HitTestEveryPixel)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    // Offscreen only when no platform is set. The QApplication exists before the first benchmark
    // builds the shared OpenMap window.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    // Each pair names the measured benchmark first and its baseline second.
    return hq::bench::runWithRatios(argc, argv,
                                    {{"BM_PaintBarePicture", "BM_Memcpy3_7MB"},
                                     {"BM_PaintFullOverlay", "BM_PaintBarePicture"},
                                     {"BM_PaintFullAt25", "BM_PaintBarePicture"},
                                     {"BM_PaintFullAt100", "BM_PaintBarePicture"},
                                     {"BM_PaintFullAt200", "BM_PaintBarePicture"},
                                     {"BM_PaintFullAt25", "BM_PaintFullAt100"},
                                     {"BM_PaintFullAt200", "BM_PaintFullAt100"},
                                     {"BM_ToggleRoadsAndRepaint", "BM_PaintBarePicture"},
                                     {"BM_AssignTerrainToAllAndRepaint", "BM_PaintBarePicture"},
                                     {"BM_AssignTerrainToAllAndRepaint", "BM_PaintFullOverlay"},
                                     {"BM_MassUpdateAllAndRepaint", "BM_PaintBarePicture"},
                                     {"BM_MassUpdateAllAndRepaint", "BM_PaintFullOverlay"},
                                     {"BM_UndoRedoFullMassUpdate", "BM_PaintFullOverlayTwice"},
                                     {"BM_LoadFullMap", "BM_Memcpy3_7MB"},
                                     {"BM_LoadFullMap", "BM_LoadPhysicalLimit"},
                                     {"BM_BrushStrokeAndRepaint", "BM_PaintFullOverlay"},
                                     {"BM_FillWholeMapAndRepaint", "BM_PaintFullOverlay"},
                                     {"BM_HitTestEveryPixel", "BM_Memcpy3_7MB"},
                                     {"BM_CheckFullMap", "BM_PaintFullOverlay"}});
}
