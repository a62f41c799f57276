/*
 * Builds the per-pixel layout the non-demo styles share and the full-colour picture they paint
 * into. StyledLayout runs a Painter on a cleared scratch canvas, which makes the Painter's
 * terrain, level and river tables available. It then rasterises every road edge into a table of
 * distances in quarter pixels. ColourPicture holds float RGB pixels, can box-blur them in place,
 * and hands them to remapPicture once painting is done.
 */
#include "demo/styled_painting.h"

#include "demo/value_noise.h"

#include <algorithm>
#include <cmath>

namespace hq::demo {

namespace {

// Each segment's bounding box grows by this margin. Pixels outside every grown box keep the
// initial 255.
constexpr int roadReach = 16; // pixels around a road whose distance is kept

std::size_t pixelAt(int x, int y) {
    return static_cast<std::size_t>(y) * fullPictureSide + static_cast<std::size_t>(x);
}

std::uint32_t packed(Rgb colour) {
    const auto channel = [](float value) {
        // Each channel is rounded and clamped to 0..255, then packed with red in bits 16..23.
        return static_cast<std::uint32_t>(std::clamp(std::lround(value), 0L, 255L));
    };
    return channel(colour.red) << 16 | channel(colour.green) << 8 | channel(colour.blue);
}

} // namespace

Rgb mix(Rgb a, Rgb b, float t) {
    return {a.red + (b.red - a.red) * t, a.green + (b.green - a.green) * t,
            a.blue + (b.blue - a.blue) * t};
}

Rgb scaled(Rgb colour, float factor) {
    return {colour.red * factor, colour.green * factor, colour.blue * factor};
}

StyledLayout::StyledLayout(const DemoScenario& scenario)
    : painter_(scenario, (clearCanvas(scratch_), scratch_)),
      roadDistance_(static_cast<std::size_t>(fullPictureSide) * fullPictureSide, 255) {
    paintRiver(painter_); // finds the river's band; its colours are painted over
    const MapDocument& document = scenario.document;
    for (int row = 0; row < overlayRows; ++row) {
        for (int column = 0; column < overlayColumns; ++column) {
            const int roads = document.hex(column, row).roads;
            for (HexSide side : hexSides) {
                const HexPosition next = hexNeighbour({column, row}, side);
                // A road drawn from both ends is visited twice. The minimum below makes the repeat
                // harmless. Edges to hexes outside the overlay are skipped.
                if ((roads & roadBit(side)) == 0 || !isOverlayHex(next)) continue;
                const FinePoint a = finePoint(hexCentrePixel({column, row}));
                const FinePoint b = finePoint(hexCentrePixel(next));
                const int left = static_cast<int>(std::min(a.x, b.x) / subpixel) - roadReach;
                const int right = static_cast<int>(std::max(a.x, b.x) / subpixel) + roadReach;
                const int top = static_cast<int>(std::min(a.y, b.y) / subpixel) - roadReach;
                const int bottom = static_cast<int>(std::max(a.y, b.y) / subpixel) + roadReach;
                // The box is clipped to the picture so every pixel index stays in range.
                for (int y = std::max(0, top); y <= std::min(fullPictureSide - 1, bottom); ++y) {
                    for (int x = std::max(0, left); x <= std::min(fullPictureSide - 1, right);
                         ++x) {
                        const double d =
                            std::sqrt(static_cast<double>(squaredDistanceToSegment(x, y, a, b)));
                        // d is in sixteenths, so d * 4 / 16 gives quarter pixels. A pixel one
                        // pixel from the centre line gets 16 * 4 / 16 = 4.
                        const auto quarters = static_cast<int>(d * 4 / subpixel);
                        std::uint8_t& kept = roadDistance_[pixelAt(x, y)];
                        // Keeps the smallest distance over all segments, capped at 255.
                        kept =
                            static_cast<std::uint8_t>(std::min<int>(kept, std::min(quarters, 255)));
                    }
                }
            }
        }
    }
}

std::int16_t StyledLayout::terrainAt(int x, int y) const {
    // A pixel below sea level is sea even inside a land hex.
    if (!painter_.isLand(x, y)) return terrain::ocean;
    const std::int16_t owner = painter_.ownerTerrain(x, y);
    // A land pixel in an ocean hex shows clear ground, because the coast wanders between hex
    // centres.
    return owner == terrain::ocean ? terrain::clear : owner;
}

ColourPicture::ColourPicture()
    : pixels_(static_cast<std::size_t>(fullPictureSide) * fullPictureSide) {}

// Runs a separable sliding-window blur: each row first, then each column. Coordinates past the
// edge clamp, so border pixels repeat.
void ColourPicture::blur(int radius) {
    std::vector<Rgb> line(static_cast<std::size_t>(fullPictureSide));
    const float span = static_cast<float>(2 * radius + 1);
    for (bool across : {true, false}) {
        for (int a = 0; a < fullPictureSide; ++a) {
            const auto get = [&](int b) -> Rgb& {
                b = std::clamp(b, 0, fullPictureSide - 1);
                return across ? at(b, a) : at(a, b);
            };
            Rgb sum;
            // Seeds the window for b = 0. With radius 1 it holds p0 + p0 + p1, because index -1
            // clamps to 0.
            for (int b = -radius; b <= radius; ++b) {
                const Rgb& c = get(b);
                sum = {sum.red + c.red, sum.green + c.green, sum.blue + c.blue};
            }
            for (int b = 0; b < fullPictureSide; ++b) {
                line[static_cast<std::size_t>(b)] = scaled(sum, 1.0f / span);
                // Slides the window one step by adding b + radius + 1 and dropping b - radius.
                // Continuing the example, p0 + p0 + p1 becomes p0 + p1 + p2 for b = 1.
                const Rgb& in = get(b + radius + 1);
                const Rgb& out = get(b - radius);
                sum = {sum.red + in.red - out.red, sum.green + in.green - out.green,
                       sum.blue + in.blue - out.blue};
            }
            // Results are written back only after the whole line is done, because get reads the
            // picture itself and must still see unblurred values.
            for (int b = 0; b < fullPictureSide; ++b)
                get(b) = line[static_cast<std::size_t>(b)];
        }
    }
}

Canvas ColourPicture::inGamePalette(bool dither) const {
    // Pixels are packed in the same row-major order as pixels_.
    RgbPicture picture{fullPictureSide, fullPictureSide, {}};
    picture.pixels.reserve(pixels_.size());
    for (const Rgb& colour : pixels_)
        picture.pixels.push_back(packed(colour));
    RemapOptions options;
    options.dither = dither;
    options.excluded.set(0); // black 0 is what a missing tile shows
    return remapPicture(picture, options).canvas;
}

} // namespace hq::demo
