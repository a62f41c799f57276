#include "graphics/palette_remap.h"

#include "graphics/composite_bitmap.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace hq {

namespace {

const std::uint32_t* sourceLine(const RgbPixels& picture, int y) {
    return picture.pixels + static_cast<std::size_t>(y) * picture.stride;
}

// The answers for recently seen colours: a painting or a photograph repeats
// its colours, mostly near where they were seen before. A colour's slot is
// picked from the high half of each component and the low half of each, so
// that the colours of one area spread over the slots instead of crowding one.
// A colour that lost its slot to another is worked out again, with the same
// answer.
class RecentColours {
  public:
    struct Answer {
        std::uint32_t rgb = noColour;
        std::uint8_t index = 0;
        float error = 0;
    };

    Answer& slot(std::uint32_t rgb) {
        const std::uint32_t r = rgb >> 16 & 0xFF;
        const std::uint32_t g = rgb >> 8 & 0xFF;
        const std::uint32_t b = rgb & 0xFF;
        const std::uint32_t mixed = (r & 15) << 12 | (g & 15) << 8 | (b & 15) << 4 |
                                    (((r >> 4) ^ (g >> 4) * 5 ^ (b >> 4) * 11) & 15);
        return answers_[mixed];
    }

  private:
    static constexpr std::uint32_t noColour = 0xFFFFFFFFu;
    std::vector<Answer> answers_ = std::vector<Answer>(1 << 16);
};

// Each pixel its nearest colour.
double remapNearest(const RgbPixels& picture, PaletteSearch& search, Canvas& canvas) {
    RecentColours recent;
    double errorSum = 0;
    for (int y = 0; y < picture.height; ++y) {
        const std::uint32_t* source = sourceLine(picture, y);
        std::uint8_t* line = canvas.line(y);
        for (int x = 0; x < picture.width; ++x) {
            const std::uint32_t rgb = source[x] & 0xFFFFFF;
            RecentColours::Answer& answer = recent.slot(rgb);
            if (answer.rgb != rgb) {
                const Lab lab = labFromRgb(rgb);
                const std::uint8_t index = search.nearest(lab);
                answer = {rgb, index, deltaE76(lab, search.labOf(index))};
            }
            line[x] = answer.index;
            errorSum += answer.error;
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
double remapDithered(const RgbPixels& picture, PaletteSearch& search, Canvas& canvas) {
    const int width = picture.width;
    // One column of margin on either side, so that neighbours never need a check.
    std::vector<Lab> current(static_cast<std::size_t>(width) + 2);
    std::vector<Lab> next(current.size());
    const Lab least = search.least();
    const Lab most = search.most();
    double errorSum = 0;
    for (int y = 0; y < picture.height; ++y) {
        const std::uint32_t* sources = sourceLine(picture, y);
        std::uint8_t* line = canvas.line(y);
        const int step = y % 2 == 0 ? 1 : -1;
        for (int i = 0; i < width; ++i) {
            const int x = step > 0 ? i : width - 1 - i;
            const Lab own = labFromRgb(sources[x] & 0xFFFFFF);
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
    if (picture.width <= 0 || picture.height <= 0 ||
        picture.pixels.size() / static_cast<std::size_t>(picture.width) <
            static_cast<std::size_t>(picture.height)) {
        RemappedPicture result;
        result.error = RemapError::NoPixels;
        return result;
    }
    return remapPicture(picture.view(), options);
}

RemappedPicture remapPicture(const RgbPixels& pixels, const RemapOptions& options) {
    RemappedPicture result;
    const std::int64_t width = pixels.width;
    const std::int64_t height = pixels.height;
    if (width <= 0 || height <= 0 || width > std::numeric_limits<int>::max() - 3 ||
        pixels.stride < static_cast<std::size_t>(width) || pixels.pixels == nullptr) {
        result.error = RemapError::NoPixels;
        return result;
    }
    PaletteSearch search(compositePalette, options.excluded);
    if (!search.hasColours()) {
        result.error = RemapError::NoColourLeft;
        return result;
    }

    Canvas& canvas = result.canvas;
    canvas.width = pixels.width;
    canvas.height = pixels.height;
    canvas.stride = static_cast<int>((width + 3) / 4 * 4);
    canvas.pixels.assign(static_cast<std::size_t>(canvas.stride) * canvas.height, 0);
    const double errorSum = options.dither ? remapDithered(pixels, search, canvas)
                                           : remapNearest(pixels, search, canvas);
    result.meanError = errorSum / static_cast<double>(width * height);
    return result;
}

} // namespace hq
