// Speed of remapping a 1920 x 1920 photograph-like picture to the game palette,
// plain and dithered, against two baselines of the same run: a plain copy of
// its pixel bytes, and converting every pixel to CIELAB, which any remapping by
// a perceptual distance must do. Searching every palette colour for each pixel
// shows what the search through cubes of CIELAB saves.
#include "graphics/cielab.h"
#include "graphics/composite_bitmap.h"
#include "graphics/palette_remap.h"
#include "photo_like_picture.h"
#include "ratio_reporter.h"

#include <benchmark/benchmark.h>
#include <cstring>
#include <limits>
#include <vector>

namespace {

constexpr int side = hq::fullPictureSide;

// Built once, on first call, and shared by every benchmark, so its cost stays outside every timing
// loop.
const hq::RgbPicture& picture() {
    static const hq::RgbPicture made = hq::bench::photoLikePicture(side, side);
    return made;
}

void remap(benchmark::State& state, bool dither) {
    const hq::RgbPicture& source = picture(); // made before the clock runs
    for (auto _ : state) {
        const hq::RemappedPicture result = hq::remapPicture(source, {dither, {}});
        // A failed remapping marks the benchmark as skipped instead of reporting its time.
        if (result.error != hq::RemapError::None) state.SkipWithError("not remapped");
        benchmark::DoNotOptimize(result.canvas.pixels.data());
        // Set on each iteration; the last iteration's value is the one reported.
        state.counters["meanError"] = result.meanError;
    }
    // Items are pixels, side times side per iteration, so the report gives pixels per second.
    state.SetItemsProcessed(state.iterations() * side * side);
}

void remapNearest(benchmark::State& state) {
    remap(state, false);
}

void remapDithered(benchmark::State& state) {
    remap(state, true);
}

// Exhaustive nearest-colour search by squared CIELAB distance; the palette is converted once,
// before the clock runs.
void remapSearchingEveryColour(benchmark::State& state) {
    std::vector<hq::Lab> palette;
    for (const std::uint32_t colour : hq::compositePalette)
        palette.push_back(hq::labFromRgb(colour));
    std::vector<std::uint8_t> indices(static_cast<std::size_t>(side) * side);
    const std::vector<std::uint32_t>& rgb = picture().pixels;
    for (auto _ : state) {
        // Each pixel is converted and compared with every palette entry; the strict less-than
        // keeps the lowest index among equally close colours.
        for (std::size_t p = 0; p < indices.size(); ++p) {
            const hq::Lab lab = hq::labFromRgb(rgb[p]);
            float best = std::numeric_limits<float>::infinity();
            for (std::size_t k = 0; k < palette.size(); ++k)
                if (const float d = hq::squaredDeltaE(lab, palette[k]); d < best) {
                    best = d;
                    indices[p] = static_cast<std::uint8_t>(k);
                }
        }
        benchmark::DoNotOptimize(indices.data());
    }
    state.SetItemsProcessed(state.iterations() * side * side);
}

// Summing the lightness keeps each conversion's result in use, so the loop cannot be discarded.
void convertToCielab(benchmark::State& state) {
    const std::vector<std::uint32_t>& rgb = picture().pixels;
    for (auto _ : state) {
        float sum = 0;
        for (std::size_t p = 0; p < static_cast<std::size_t>(side) * side; ++p)
            sum += hq::labFromRgb(rgb[p]).lightness;
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * side * side);
}

void copyPixelBytes(benchmark::State& state) {
    const std::vector<std::uint32_t>& rgb = picture().pixels;
    std::vector<std::uint32_t> target(rgb.size());
    const std::size_t bytes = rgb.size() * sizeof(std::uint32_t);
    for (auto _ : state) {
        std::memcpy(target.data(), rgb.data(), bytes);
        benchmark::DoNotOptimize(target.data());
        // ClobberMemory makes the copied bytes count as written, so the copy is not dropped as a
        // dead store.
        benchmark::ClobberMemory();
    }
    // Reported as bytes per second, not pixels as in the other benchmarks.
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(bytes));
}

} // namespace

BENCHMARK(remapNearest)->Unit(benchmark::kMillisecond);
BENCHMARK(remapDithered)->Unit(benchmark::kMillisecond);
BENCHMARK(remapSearchingEveryColour)->Unit(benchmark::kMillisecond);
BENCHMARK(convertToCielab)->Unit(benchmark::kMillisecond);
BENCHMARK(copyPixelBytes)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    // Each pair is a benchmark and its baseline; the last sets the exhaustive search against the
    // search through cubes in remapNearest.
    return hq::bench::runWithRatios(argc, argv,
                                    {{"remapNearest", "copyPixelBytes"},
                                     {"remapDithered", "copyPixelBytes"},
                                     {"remapNearest", "convertToCielab"},
                                     {"remapDithered", "convertToCielab"},
                                     {"remapSearchingEveryColour", "remapNearest"}});
}
