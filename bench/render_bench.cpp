// What hexquill-tool render spends on a full map with every layer: drawing and
// coding the PNG in bands on every core, in one band, and the way it was done
// before (the whole picture drawn, then Qt's PNG writer at its default level),
// against drawing the whole picture alone and a plain copy of its bytes.
#include "demo/demo_picture.h"
#include "demo/demo_scenario.h"
#include "document/catalogues.h"
#include "graphics/canvas.h"
#include "graphics/composite_bitmap.h"
#include "ratio_reporter.h"
#include "render/map_painter.h"
#include "render/map_picture.h"
#include "render/map_png.h"
#include "view/overlay.h"

#include <QBuffer>
#include <QImageWriter>
#include <benchmark/benchmark.h>
#include <cstring>

namespace {

// The demo map, as scripts/compare-peers.sh renders it: its picture under
// rings, roads and hex sides everywhere.
struct Scene {
    Scene() : scenario(hq::demo::makeDemoScenario()), canvas(hq::demo::drawDemoPicture(scenario)) {
        hq::setCompositeHeader(header);
        hq::updateOverlayFromMap(overlay, scenario.document, terrain, roads);
        overlay.outlineShown.fill(true);
        overlay.roadShown.fill(true);
        layers.overlay = &overlay;
        layers.hexGridShown = true;
    }
    hq::demo::DemoScenario scenario;
    hq::Canvas canvas;
    hq::CompositeHeader header;
    hq::TerrainCatalogue terrain = hq::fillTerrainCatalogue();
    hq::RoadCatalogue roads = hq::fillRoadCatalogue(); // the overlay's tool tips point here
    hq::Overlay overlay;
    hq::MapScene layers;
};

const Scene& scene() {
    static const Scene made;
    return made;
}

QImage drawnWhole() {
    const QImage picture =
        hq::pictureForDrawing(hq::pictureFromCanvas(scene().canvas, scene().header));
    hq::MapScene layers = scene().layers;
    layers.picture = &picture;
    return hq::renderMap(layers, picture.size());
}

void pngInBands(benchmark::State& state, int bands) {
    for (auto _ : state) {
        const hq::PngFile file =
            hq::renderMapPng(scene().canvas, scene().header, scene().layers, bands);
        if (file.bands.empty()) state.SkipWithError("PNG not coded");
    }
}

void BM_RenderPngOnEveryCore(benchmark::State& state) {
    pngInBands(state, hq::bandsForThisMachine());
}

void BM_RenderPngOneBand(benchmark::State& state) {
    pngInBands(state, 1);
}

// The earlier way: the indexed picture, its 32-bit copy, the whole drawing, then
// Qt's PNG writer with libpng's filters at zlib's default level.
void BM_RenderThenQtPng(benchmark::State& state) {
    for (auto _ : state) {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QImageWriter writer(&buffer, "png");
        if (!writer.write(drawnWhole())) state.SkipWithError("Qt's PNG writer failed");
        benchmark::DoNotOptimize(bytes.data());
    }
}

void BM_DrawOnly(benchmark::State& state) {
    for (auto _ : state) {
        const QImage drawn = drawnWhole();
        benchmark::DoNotOptimize(drawn.constBits());
    }
}

void BM_CopyDrawnBytes(benchmark::State& state) {
    const std::vector<std::uint8_t> source(std::size_t(1920) * 1920 * 4, 7);
    std::vector<std::uint8_t> target(source.size());
    for (auto _ : state) {
        std::memcpy(target.data(), source.data(), source.size());
        benchmark::DoNotOptimize(target.data());
        benchmark::ClobberMemory();
    }
}

} // namespace

BENCHMARK(BM_RenderPngOnEveryCore)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_RenderPngOneBand)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_RenderThenQtPng)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_DrawOnly)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_CopyDrawnBytes)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char** argv) {
    scene(); // the demo picture is painted once, before any timing
    return hq::bench::runWithRatios(argc, argv,
                                    {{"BM_RenderPngOnEveryCore", "BM_RenderThenQtPng"},
                                     {"BM_RenderPngOneBand", "BM_RenderThenQtPng"},
                                     {"BM_RenderPngOnEveryCore", "BM_DrawOnly"},
                                     {"BM_DrawOnly", "BM_CopyDrawnBytes"},
                                     {"BM_RenderThenQtPng", "BM_DrawOnly"}});
}
