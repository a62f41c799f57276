// Guessing terrain and roads on the demo map, in the process. The picture's
// features are worked out once per picture (the window keeps them); a guess
// is redone after every correction, so it must stay well inside a fraction of
// a second. Baselines of the same run: one pass over every byte of the
// picture, and composing the picture from its tiles.
#include "analysis/guess_evaluation.h"
#include "analysis/terrain_guess.h"
#include "demo/demo_files.h"
#include "demo/demo_picture.h"
#include "demo/demo_scenario.h"
#include "graphics/composite_bitmap.h"
#include "graphics/map_graphics.h"
#include "ratio_reporter.h"
#include "tool/tool_commands.h"

#include <benchmark/benchmark.h>
#include <filesystem>
#include <fstream>
#include <numeric>
#include <random>

namespace {

using namespace hq;

struct DemoMap {
    demo::DemoScenario scenario = demo::makeDemoScenario();
    Canvas canvas = demo::drawDemoPicture(scenario);
    HexPictureFeatures features = hexPictureFeatures(canvas, 1920, 1920);
    // 5 % of the hexes chosen as a user would, and one more: a correction.
    std::vector<HexExample> examples =
        chooseExamples(scenario.document, 87, ExampleSpread::Random, 5);
    // A style learned from another map painted the same way.
    GuessStyle style = [] {
        const demo::DemoScenario other = demo::makeScenario(demo::variedRecipe(1, 1));
        return learnStyle(hexPictureFeatures(demo::drawDemoPicture(other), 1920, 1920),
                          everyHexExample(other.document), "other");
    }();
};

const DemoMap& demoMap() {
    static const DemoMap map;
    return map;
}

// The demo map's files, for the whole command.
struct DemoFiles {
    std::filesystem::path root = std::filesystem::temp_directory_path() /
                                 ("hexquill-guess-bench-" + std::to_string(std::random_device{}()));
    bool ok = demo::writeDemoFiles(root, true).error == demo::DemoWriteError::None;
    DemoFiles() {
        std::ofstream list(root / "examples.txt");
        for (std::size_t e = 0; e + 1 < demoMap().examples.size(); ++e)
            list << demoMap().examples[e].hex.column << "," << demoMap().examples[e].hex.row
                 << "\n";
    }
    ~DemoFiles() {
        std::error_code ignored;
        std::filesystem::remove_all(root, ignored);
    }
};

const DemoFiles& demoFiles() {
    static const DemoFiles files;
    return files;
}

void BM_ReadPicture(benchmark::State& state) {
    const Canvas& canvas = demoMap().canvas;
    for (auto _ : state)
        benchmark::DoNotOptimize(
            std::accumulate(canvas.pixels.begin(), canvas.pixels.end(), std::uint64_t{0}));
}

void BM_PictureFeatures(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(hexPictureFeatures(demoMap().canvas, 1920, 1920));
}

// After a correction: 87 examples where there were 86, terrain and roads.
void BM_GuessAfterCorrection(benchmark::State& state) {
    const DemoMap& map = demoMap();
    for (auto _ : state)
        benchmark::DoNotOptimize(guessTerrain(map.features, map.examples, nullptr, {true}));
}

void BM_GuessFromStyle(benchmark::State& state) {
    const DemoMap& map = demoMap();
    for (auto _ : state)
        benchmark::DoNotOptimize(guessTerrain(map.features, {}, &map.style, {true}));
}

void BM_ComposePicture(benchmark::State& state) {
    const DemoFiles& files = demoFiles();
    if (!files.ok) state.SkipWithError("the demo map could not be written");
    for (auto _ : state) {
        Canvas canvas;
        CompositeHeader header;
        benchmark::DoNotOptimize(composeMapPicture(files.root / "shp", "MAP01", canvas, header));
    }
}

// hexquill-tool guess without starting a process: read, compose, measure,
// guess terrain and roads, write the map and the report.
void BM_GuessCommand(benchmark::State& state) {
    const DemoFiles& files = demoFiles();
    if (!files.ok) state.SkipWithError("the demo map could not be written");
    const std::vector<std::string> words{"guess",
                                         "--map",
                                         (files.root / "maps" / "MAP01.MAP").string(),
                                         "--shp-folder",
                                         (files.root / "shp").string(),
                                         "--output",
                                         (files.root / "guessed.map").string(),
                                         "--examples",
                                         (files.root / "examples.txt").string(),
                                         "--roads",
                                         "--report",
                                         (files.root / "guessed.csv").string()};
    for (auto _ : state) {
        std::ostringstream out;
        std::ostringstream err;
        if (runTool(words, out, err, nullptr) != 0) state.SkipWithError(err.str().c_str());
    }
}

} // namespace

BENCHMARK(BM_ReadPicture)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PictureFeatures)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_GuessAfterCorrection)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_GuessFromStyle)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ComposePicture)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_GuessCommand)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char** argv) {
    return hq::bench::runWithRatios(argc, argv,
                                    {{"BM_PictureFeatures", "BM_ReadPicture"},
                                     {"BM_GuessAfterCorrection", "BM_ReadPicture"},
                                     {"BM_GuessFromStyle", "BM_ReadPicture"},
                                     {"BM_GuessCommand", "BM_ComposePicture"}});
}
