#include "graphics/palette_remap.h"

#include "graphics/composite_bitmap.h"
#include "graphics/palette_hull.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <condition_variable>
#include <limits>
#include <mutex>
#include <system_error>
#include <thread>

namespace hq {

namespace {

const std::uint32_t* sourceLine(const RgbPixels& picture, int y) {
    return picture.pixels + static_cast<std::size_t>(y) * picture.stride;
}

// Answers worked out for recently seen colours: a painting or a photograph
// repeats its colours, mostly near where they were seen before. The table
// holds 2^16 of them; a colour's slot is picked from the high half of each
// component and the low half of each, so that the colours of one area spread
// over the slots instead of crowding one. A colour that lost its slot to
// another is worked out again, with the same answer.
template <typename Answer> class RecentColours {
  public:
    // The colour's answer, worked out by work(rgb) unless its slot holds it.
    template <typename Work> const Answer& of(std::uint32_t rgb, const Work& work) {
        Entry& entry = entries_[slot(rgb)];
        if (entry.rgb != rgb) entry = {rgb, work(rgb)};
        return entry.answer;
    }

  private:
    struct Entry {
        std::uint32_t rgb = 0xFFFFFFFFu; // no colour: the top byte is never set
        Answer answer;
    };

    static std::uint32_t slot(std::uint32_t rgb) {
        const std::uint32_t r = rgb >> 16 & 0xFF;
        const std::uint32_t g = rgb >> 8 & 0xFF;
        const std::uint32_t b = rgb & 0xFF;
        return (r & 15) << 12 | (g & 15) << 8 | (b & 15) << 4 |
               (((r >> 4) ^ (g >> 4) * 5 ^ (b >> 4) * 11) & 15);
    }

    std::vector<Entry> entries_ = std::vector<Entry>(1 << 16);
};

// Each pixel its nearest colour.
double remapNearest(const RgbPixels& picture, PaletteSearch& search, Canvas& canvas) {
    struct Nearest {
        std::uint8_t index = 0;
        float error = 0;
    };
    RecentColours<Nearest> recent;
    const auto nearest = [&search](std::uint32_t rgb) {
        const Lab lab = labFromRgb(rgb);
        const std::uint8_t index = search.nearest(lab);
        return Nearest{index, deltaE76(lab, search.labOf(index))};
    };
    double errorSum = 0;
    for (int y = 0; y < picture.height; ++y) {
        const std::uint32_t* source = sourceLine(picture, y);
        std::uint8_t* line = canvas.line(y);
        for (int x = 0; x < picture.width; ++x) {
            const Nearest& answer = recent.of(source[x] & 0xFFFFFF, nearest);
            line[x] = answer.index;
            errorSum += answer.error;
        }
    }
    return errorSum;
}

// The palette colour for a colour wanted while dithering: the one nearest to
// the middle of the little cube of CIELAB space the colour falls in. A cube is
// searched once, when a colour first falls in it, so the dithering, which asks
// for a new colour at every pixel, mostly reads a table small enough to stay
// in the processor's cache; what the cube's middle misses (at most about 1.7
// units of CIE76 in cubes of 2), the error passed on makes good.
class DitherChoice {
  public:
    explicit DitherChoice(PaletteSearch& search)
        : search_(search),
          low_(search.least()), sides_{cellsAlong(search.least().lightness,
                                                  search.most().lightness),
                                       cellsAlong(search.least().a, search.most().a),
                                       cellsAlong(search.least().b, search.most().b)},
          choices_(static_cast<std::size_t>(sides_[0]) * sides_[1] * sides_[2]),
          known_((choices_.size() + 63) / 64) {}

    // For a colour inside the palette's box.
    std::uint8_t nearest(const Lab& colour) {
        const int l = cell(colour.lightness - low_.lightness, sides_[0]);
        const int a = cell(colour.a - low_.a, sides_[1]);
        const int b = cell(colour.b - low_.b, sides_[2]);
        const std::size_t at = (static_cast<std::size_t>(l) * sides_[1] + a) * sides_[2] + b;
        std::uint64_t& known = known_[at / 64];
        const std::uint64_t bit = std::uint64_t{1} << (at % 64);
        if (!(known & bit)) {
            choices_[at] =
                search_.nearest({low_.lightness + (l + 0.5f) * cellSide,
                                 low_.a + (a + 0.5f) * cellSide, low_.b + (b + 0.5f) * cellSide});
            known |= bit;
        }
        return choices_[at];
    }

  private:
    static constexpr float cellSide = 2.0f;

    static int cellsAlong(float low, float high) {
        return static_cast<int>((high - low) / cellSide) + 1;
    }
    static int cell(float offset, int cells) {
        return std::clamp(static_cast<int>(offset * (1.0f / cellSide)), 0, cells - 1);
    }

    PaletteSearch& search_;
    Lab low_;
    std::array<int, 3> sides_;
    std::vector<std::uint8_t> choices_;
    std::vector<std::uint64_t> known_; // a bit for each cube searched already
};

// What dithering needs of a pixel: its own colour in CIELAB, against which
// its error is reported, and the mixture it aims at in linear light: the way
// from its nearest palette colour towards its own colour, as far as the
// palette can mix (its own colour, when the palette can mix it).
struct DitherSource {
    Lab own;
    LinearRgb target;
    // How far the colour wanted may stray from the target and still be
    // mixable, at least (a target inside the hull); else the face of the hull
    // the target lies on (one on its surface). They spare most pixels a look
    // at the hull's faces.
    float clearance = 0;
    int face = -1;
};

// The picture's lines as dithering needs them, worked out on a thread of their
// own a few lines ahead of the line being dithered, which must wait for
// nothing else. The thread has its own palette search and hull, which learn as
// they are asked. The hand-off is a mutex and a condition variable, not an
// atomic's wait(): MinGW-w64's C++ library (GCC 12) builds that wait on a
// condition variable the notifier does not lock, so a notification between its
// check and its wait is lost and both threads wait for ever.
class SourceLines {
  public:
    SourceLines(const RgbPixels& picture, const PaletteSearch& search, const PaletteHull& hull)
        : picture_(picture), search_(search), hull_(hull),
          ring_(static_cast<std::size_t>(ringLines) * static_cast<std::size_t>(picture.width)) {
        try {
            worker_ = std::jthread([this] { convertAll(); });
        } catch (const std::system_error&) { // no thread: each line is worked out when asked for
        }
    }
    ~SourceLines() { stop(); }
    SourceLines(const SourceLines&) = delete;
    SourceLines& operator=(const SourceLines&) = delete;

    // Line y, once line y - 1 is done with.
    const DitherSource* line(int y) {
        if (!worker_.joinable()) {
            convert(y);
        } else {
            std::unique_lock lock(mutex_);
            changed_.wait(lock, [&] { return converted_ > y; });
        }
        return slot(y);
    }
    void done(int y) {
        if (!worker_.joinable()) return;
        {
            const std::lock_guard lock(mutex_);
            used_ = y + 1;
        }
        changed_.notify_all();
    }

  private:
    static constexpr int ringLines = 8;

    DitherSource* slot(int y) {
        return ring_.data() + static_cast<std::size_t>(y % ringLines) * picture_.width;
    }
    DitherSource source(std::uint32_t rgb) {
        const Lab own = labFromRgb(rgb);
        const LinearRgb light = linearFromRgb(rgb);
        if (const float room = hull_.room(light); room >= 0) return {own, light, room};
        const LinearRgb nearest = linearFromRgb(search_.rgbOf(search_.nearest(own)));
        const PaletteHull::Reach reach = hull_.reachToward(nearest, light);
        return {own, reach.colour, 0, reach.face};
    }
    void convert(int y) {
        const std::uint32_t* pixels = sourceLine(picture_, y);
        DitherSource* out = slot(y);
        for (int x = 0; x < picture_.width; ++x)
            out[x] =
                recent_.of(pixels[x] & 0xFFFFFF, [this](std::uint32_t rgb) { return source(rgb); });
    }
    void convertAll() {
        for (int y = 0; y < picture_.height; ++y) {
            {
                std::unique_lock lock(mutex_);
                changed_.wait(lock, [&] { return stopping_ || y - used_ < ringLines; });
                if (stopping_) return;
            }
            convert(y);
            {
                const std::lock_guard lock(mutex_);
                converted_ = y + 1;
            }
            changed_.notify_all();
        }
    }
    void stop() {
        {
            const std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        changed_.notify_all();
    }

    const RgbPixels& picture_;
    PaletteSearch search_;
    PaletteHull hull_;
    std::vector<DitherSource> ring_;
    RecentColours<DitherSource> recent_;
    std::mutex mutex_;
    std::condition_variable changed_; // converted_, used_ or stopping_ changed
    int converted_ = 0;
    int used_ = 0;
    bool stopping_ = false;
    std::jthread worker_; // last: stopped and joined before the rest goes
};

// Floyd-Steinberg error diffusion in linear light, where colours side by side
// mix, serpentine: each pixel takes the colour nearest (in CIELAB) to the
// mixture it aims at plus the error passed on to it, and passes the difference
// on to the unvisited neighbours (7/16 ahead, 3/16, 5/16 and 1/16 on the next
// line behind, below and ahead), so that an area keeps its mean colour. Only
// what the palette can mix is aimed at, and the colour wanted with the error
// is kept within it too: error beyond that could never be paid back, would
// pile up and pull whole areas away from their colour. The reported error is
// against the pixel's own colour.
double remapDithered(const RgbPixels& picture, PaletteSearch& search,
                     const PaletteIndexSet& excluded, Canvas& canvas) {
    const int width = picture.width;
    std::array<LinearRgb, 256> paletteLight{};
    std::vector<LinearRgb> allowed;
    for (std::size_t k = 0; k < paletteLight.size(); ++k) {
        paletteLight[k] = linearFromRgb(search.rgbOf(static_cast<std::uint8_t>(k)));
        if (!excluded[k]) allowed.push_back(paletteLight[k]);
    }
    PaletteHull hull(allowed);
    // One column of margin on either side, so that neighbours never need a check.
    std::vector<LinearRgb> current(static_cast<std::size_t>(width) + 2);
    std::vector<LinearRgb> next(current.size());
    DitherChoice choice(search);
    SourceLines sources(picture, search, hull);
    double errorSum = 0;
    for (int y = 0; y < picture.height; ++y) {
        const DitherSource* owns = sources.line(y);
        std::uint8_t* line = canvas.line(y);
        const int step = y % 2 == 0 ? 1 : -1;
        float lineError = 0;
        for (int i = 0; i < width; ++i) {
            const int x = step > 0 ? i : width - 1 - i;
            const DitherSource& source = owns[x];
            const LinearRgb& carried = current[static_cast<std::size_t>(x) + 1];
            const LinearRgb& target = source.target;
            const LinearRgb sum = {target.red + carried.red, target.green + carried.green,
                                   target.blue + carried.blue};
            const float strayed = carried.red * carried.red + carried.green * carried.green +
                                  carried.blue * carried.blue;
            LinearRgb wanted = sum;
            if (strayed >= source.clearance * source.clearance) {
                // Out through the face the target lies on, the way ends at once.
                wanted = source.face >= 0 && hull.isBeyond(source.face, sum)
                             ? target
                             : hull.reachToward(target, sum).colour;
            }
            const std::uint8_t index = choice.nearest(labFromLinear(wanted));
            line[x] = index;
            lineError += deltaE76(source.own, search.labOf(index));

            const LinearRgb& chosen = paletteLight[index];
            const LinearRgb error = {wanted.red - chosen.red, wanted.green - chosen.green,
                                     wanted.blue - chosen.blue};
            auto pass = [&error](LinearRgb& to, float share) {
                to.red += error.red * share;
                to.green += error.green * share;
                to.blue += error.blue * share;
            };
            const std::size_t here = static_cast<std::size_t>(x) + 1;
            pass(current[here + step], 7.0f / 16.0f);
            pass(next[here - step], 3.0f / 16.0f);
            pass(next[here], 5.0f / 16.0f);
            pass(next[here + step], 1.0f / 16.0f);
        }
        sources.done(y);
        errorSum += lineError;
        current.swap(next);
        std::ranges::fill(next, LinearRgb{});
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
    const double errorSum = options.dither ? remapDithered(pixels, search, options.excluded, canvas)
                                           : remapNearest(pixels, search, canvas);
    result.meanError = errorSum / static_cast<double>(width * height);
    return result;
}

} // namespace hq
