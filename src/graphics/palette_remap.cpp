#include "graphics/palette_remap.h"

#include "graphics/composite_bitmap.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace hq {

namespace {

std::uint32_t packRgb(const std::uint8_t* pixel) {
    return static_cast<std::uint32_t>(pixel[0]) << 16 | static_cast<std::uint32_t>(pixel[1]) << 8 |
           pixel[2];
}

const std::uint8_t* sourceLine(const RgbPicture& picture, int y) {
    return picture.rgb.data() + static_cast<std::size_t>(y) * 3 * picture.width;
}

// Each pixel its nearest colour. Paintings repeat a colour along a line often
// enough that the last answer is worth keeping.
double remapNearest(const RgbPicture& picture, PaletteSearch& search, Canvas& canvas) {
    double errorSum = 0;
    for (int y = 0; y < picture.height; ++y) {
        const std::uint8_t* source = sourceLine(picture, y);
        std::uint8_t* line = canvas.line(y);
        std::uint32_t lastRgb = 0xFFFFFFFFu; // no colour
        std::uint8_t index = 0;
        float error = 0;
        for (int x = 0; x < picture.width; ++x, source += 3) {
            const std::uint32_t rgb = packRgb(source);
            if (rgb != lastRgb) {
                const Lab lab = labFromRgb(rgb);
                index = search.nearest(lab);
                error = deltaE76(lab, search.labOf(index));
                lastRgb = rgb;
            }
            line[x] = index;
            errorSum += error;
        }
    }
    return errorSum;
}

// Floyd-Steinberg error diffusion in CIELAB, the space in which the nearest
// colour is chosen, serpentine: each pixel takes the colour nearest to its own
// plus the error passed on to it, and passes the difference on to the
// unvisited neighbours (7/16 ahead, 3/16, 5/16 and 1/16 on the next line
// behind, below and ahead), so that an area keeps its mean colour. What the
// palette cannot reach (beyond the box of its colours) is not passed on, or it
// would pile up and spill into the areas next to a colour out of reach. The
// reported error is against the pixel's own colour.
double remapDithered(const RgbPicture& picture, PaletteSearch& search, Canvas& canvas) {
    const int width = picture.width;
    // One column of margin on either side, so that neighbours never need a check.
    std::vector<Lab> current(static_cast<std::size_t>(width) + 2);
    std::vector<Lab> next(current.size());
    const Lab least = search.least();
    const Lab most = search.most();
    double errorSum = 0;
    for (int y = 0; y < picture.height; ++y) {
        const std::uint8_t* sources = sourceLine(picture, y);
        std::uint8_t* line = canvas.line(y);
        const int step = y % 2 == 0 ? 1 : -1;
        for (int i = 0; i < width; ++i) {
            const int x = step > 0 ? i : width - 1 - i;
            const Lab own = labFromRgb(packRgb(sources + 3 * x));
            const Lab& carried = current[static_cast<std::size_t>(x) + 1];
            const Lab wanted = {
                std::clamp(own.lightness + carried.lightness, least.lightness, most.lightness),
                std::clamp(own.a + carried.a, least.a, most.a),
                std::clamp(own.b + carried.b, least.b, most.b)};
            const std::uint8_t index = search.nearest(wanted);
            line[x] = index;
            const Lab& chosen = search.labOf(index);
            errorSum += deltaE76(own, chosen);

            const Lab error = {wanted.lightness - chosen.lightness, wanted.a - chosen.a,
                               wanted.b - chosen.b};
            auto pass = [&error](Lab& to, float share) {
                to.lightness += error.lightness * share;
                to.a += error.a * share;
                to.b += error.b * share;
            };
            const std::size_t here = static_cast<std::size_t>(x) + 1;
            pass(current[here + step], 7.0f / 16.0f);
            pass(next[here - step], 3.0f / 16.0f);
            pass(next[here], 5.0f / 16.0f);
            pass(next[here + step], 1.0f / 16.0f);
        }
        current.swap(next);
        std::ranges::fill(next, Lab{});
    }
    return errorSum;
}

} // namespace

RemappedPicture remapPicture(const RgbPicture& picture, const RemapOptions& options) {
    return remapPicture(picture, options, compositePalette);
}

RemappedPicture remapPicture(const RgbPicture& picture, const RemapOptions& options,
                             const std::array<std::uint32_t, 256>& palette) {
    RemappedPicture result;
    const std::int64_t width = picture.width;
    const std::int64_t height = picture.height;
    if (width <= 0 || height <= 0 || width > std::numeric_limits<int>::max() - 3 ||
        static_cast<std::uint64_t>(width * height) > picture.rgb.size() / 3) {
        result.error = RemapError::NoPixels;
        return result;
    }
    PaletteSearch search(palette, options.excluded);
    if (!search.hasColours()) {
        result.error = RemapError::NoColourLeft;
        return result;
    }

    Canvas& canvas = result.canvas;
    canvas.width = picture.width;
    canvas.height = picture.height;
    canvas.stride = static_cast<int>((width + 3) / 4 * 4);
    canvas.pixels.assign(static_cast<std::size_t>(canvas.stride) * canvas.height, 0);
    const double errorSum = options.dither ? remapDithered(picture, search, canvas)
                                           : remapNearest(picture, search, canvas);
    result.meanError = errorSum / static_cast<double>(width * height);
    return result;
}

} // namespace hq
