// Speed of the map picture path: decoding and coding the twelve tiles of a full
// 1920 x 1920 picture, composing and writing BigBmp.bmp, against a plain copy of
// the same number of bytes; converting the picture into its twelve tile files,
// against decoding them.
#include "graphics/canvas.h"
#include "graphics/composite_bitmap.h"
#include "graphics/map_graphics.h"
#include "graphics/shp_codec.h"
#include "graphics/tile_conversion.h"
#include "ratio_reporter.h"

#include <benchmark/benchmark.h>
#include <cstring>
#include <filesystem>
#include <random>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;
namespace fs = std::filesystem;

// The picture is square, so side serves both as the width and as the stride between lines.
constexpr int side = hq::fullPictureSide;

// A busy picture: every line alternates short runs (2..6 pixels), dithered
// stretches (two colours in a checkerboard, 4..40 pixels) and a little noise.
Bytes busyPicture() {
    // A fixed seed, so every run codes the same picture and timings from different runs can be
    // compared.
    std::mt19937 generator(1920);
    // Draws 0..4 give a run (half of the stretches), 5..8 a dither (four in ten) and 9 noise (one
    // in ten).
    std::uniform_int_distribution<int> kind(0, 9);
    std::uniform_int_distribution<int> runLength(2, 6);
    std::uniform_int_distribution<int> ditherLength(4, 40);
    std::uniform_int_distribution<int> noiseLength(1, 8);
    std::uniform_int_distribution<int> colour(0, 255);
    // One byte per pixel, side * side bytes, line after line; the product is taken in std::size_t.
    Bytes picture(static_cast<std::size_t>(side) * side);
    for (int y = 0; y < side; ++y) {
        std::uint8_t* line = picture.data() + static_cast<std::size_t>(y) * side;
        for (int x = 0; x < side;) {
            const int k = kind(generator);
            const auto a = static_cast<std::uint8_t>(colour(generator));
            const auto b = static_cast<std::uint8_t>(colour(generator));
            // The minimum cuts the last stretch at the end of the line: at x = 1918 a dither of 30
            // gives only 2 pixels. Both colours a and b are drawn for every stretch, whatever its
            // kind.
            const int length = std::min(side - x, k < 5   ? runLength(generator)
                                                  : k < 9 ? ditherLength(generator)
                                                          : noiseLength(generator));
            // For a dither the colour depends on the parity of x + y, so each line is offset by
            // one pixel from the next, which makes a checkerboard; noise draws a fresh colour for
            // every pixel.
            for (int i = 0; i < length; ++i, ++x)
                line[x] = k < 5   ? a
                          : k < 9 ? ((x + y) % 2 ? a : b)
                                  : static_cast<std::uint8_t>(colour(generator));
        }
    }
    return picture;
}

// One tile cut from the picture: left and top are its pixel offsets within the full picture, and
// pixels holds tileWidth * tileHeight bytes.
struct Tile {
    int left;
    int top;
    Bytes pixels; // top row first
    // The coded form of pixels made by encodeShpImage; the decode and compose benchmarks work only
    // from this.
    Bytes stream;
};

const Bytes& picture() {
    static const Bytes made = busyPicture();
    return made;
}

// The first character of each suffix, taken as a digit, times tileWidth gives the left edge, and
// the second times tileHeight gives the top edge: a suffix "21" would give left 2 * tileWidth and
// top tileHeight.
std::vector<Tile> busyTiles() {
    const Bytes& picture = ::picture();
    std::vector<Tile> tiles;
    for (const char* suffix : hq::tileSuffixes) {
        Tile tile{(suffix[0] - '0') * hq::tileWidth, (suffix[1] - '0') * hq::tileHeight, {}, {}};
        // Tile lines are not contiguous in the picture, so they are copied one at a time, each
        // starting at (top + y) * side + left.
        for (int y = 0; y < hq::tileHeight; ++y) {
            const auto* line =
                picture.data() + static_cast<std::size_t>(tile.top + y) * side + tile.left;
            tile.pixels.insert(tile.pixels.end(), line, line + hq::tileWidth);
        }
        // Coded here, once, so the decode benchmark times decoding only.
        tile.stream = hq::encodeShpImage(tile.pixels, hq::tileWidth, hq::tileHeight);
        tiles.push_back(std::move(tile));
    }
    return tiles;
}

const std::vector<Tile>& tiles() {
    static const std::vector<Tile> made = busyTiles();
    return made;
}

// The canvas is cleared once; each iteration decodes all twelve tiles onto it at their offsets,
// overwriting the same pixels every time. ClobberMemory keeps those writes from being dropped.
void decodeTwelveTiles(benchmark::State& state) {
    hq::Canvas canvas;
    hq::clearCanvas(canvas);
    for (auto _ : state) {
        for (const Tile& tile : tiles())
            hq::decodeShpImage(tile.stream, hq::tileHeight - 1, tile.left, tile.top, canvas);
        benchmark::DoNotOptimize(canvas.pixels.data());
        benchmark::ClobberMemory();
    }
    // Counts the whole canvas per iteration, so the throughput can be set against the copy
    // baseline.
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(canvas.pixels.size()));
}

void encodeTwelveTiles(benchmark::State& state) {
    for (auto _ : state) {
        for (const Tile& tile : tiles()) {
            Bytes stream = hq::encodeShpImage(tile.pixels, hq::tileWidth, hq::tileHeight);
            benchmark::DoNotOptimize(stream.data());
        }
    }
    // The twelve tiles together cover the full side * side picture, so that many pixels are coded
    // per iteration.
    state.SetBytesProcessed(state.iterations() * side * side);
}

// Setup writes MAP07<suffix>.SHP for every tile. Each iteration then resets both the canvas and
// the header, so every composition starts from the same state.
void composeAndWrite(benchmark::State& state) {
    const fs::path folder = fs::temp_directory_path() / "hexquill-graphics-bench";
    fs::create_directories(folder);
    for (std::size_t i = 0; i < tiles().size(); ++i)
        hq::writeShpFile(folder / ("MAP07" + std::string(hq::tileSuffixes[i]) + ".SHP"),
                         hq::tileWidth, hq::tileHeight, tiles()[i].stream, hq::ShpPalette{});
    hq::Canvas canvas;
    hq::CompositeHeader header;
    for (auto _ : state) {
        hq::clearCanvas(canvas);
        hq::setCompositeHeader(header);
        const auto result = hq::composeMapGraphics(folder, "MAP07", canvas);
        // The run fails unless all twelve tiles were found and the bitmap was written.
        if (result.tilesFound != 12 ||
            !hq::writeCompositeBitmap(folder / "BigBmp.bmp", header, canvas))
            state.SkipWithError("tiles or composite bitmap not written");
    }
    // compositeFileSize bytes per iteration, the same count as copyCompositeSize, so the two
    // throughputs are directly comparable.
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(hq::compositeFileSize));
    fs::remove_all(folder);
}

// What "Convert BMP to SHP" does with a full picture over an earlier one: cut,
// code and write all twelve tiles beside their names, then put them in place.
void convertTwelveTiles(benchmark::State& state) {
    hq::Canvas canvas;
    hq::clearCanvas(canvas);
    // Fills the canvas line by line through canvas.line(y), side bytes per line.
    for (int y = 0; y < side; ++y)
        std::memcpy(canvas.line(y), picture().data() + static_cast<std::size_t>(y) * side, side);
    const fs::path folder = fs::temp_directory_path() / "hexquill-conversion-bench";
    fs::create_directories(folder);
    for (auto _ : state) {
        // Every iteration converts into the same folder, so from the second iteration on the
        // twelve files replace those written before, as in the case the comment above describes.
        const auto result = hq::convertToTiles(canvas, side, side, "07", folder, hq::ShpPalette{});
        if (result.error != hq::TileConversionError::None || result.written.size() != 12)
            state.SkipWithError("tiles not written");
    }
    state.SetBytesProcessed(state.iterations() * side * side);
    fs::remove_all(folder);
}

void copyCompositeSize(benchmark::State& state) {
    // Baseline: a single memcpy of compositeFileSize bytes; ClobberMemory keeps the copy from
    // being optimized away.
    const Bytes source(hq::compositeFileSize, 7);
    Bytes target(hq::compositeFileSize);
    for (auto _ : state) {
        std::memcpy(target.data(), source.data(), source.size());
        benchmark::DoNotOptimize(target.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(source.size()));
}

} // namespace

BENCHMARK(decodeTwelveTiles)->Unit(benchmark::kMillisecond);
BENCHMARK(encodeTwelveTiles)->Unit(benchmark::kMillisecond);
// The two benchmarks that write files use wall-clock time.
BENCHMARK(composeAndWrite)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(convertTwelveTiles)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(copyCompositeSize)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    // convertTwelveTiles is set against both decoding and coding the tiles.
    return hq::bench::runWithRatios(argc, argv,
                                    {{"decodeTwelveTiles", "copyCompositeSize"},
                                     {"encodeTwelveTiles", "copyCompositeSize"},
                                     {"composeAndWrite", "copyCompositeSize"},
                                     {"convertTwelveTiles", "decodeTwelveTiles"},
                                     {"convertTwelveTiles", "encodeTwelveTiles"}});
}
