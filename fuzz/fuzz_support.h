#pragma once
// What every fuzz target shares: a property check that stops the run (libFuzzer
// keeps the input that stopped it), a reader that takes numbers and pieces from
// the input, and a canvas with guard bytes after every line and after the last.
#include "graphics/canvas.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <span>
#include <string>
#include <vector>

namespace hq::fuzz {

using Bytes = std::vector<std::uint8_t>;

// A broken property is a crash for libFuzzer and a dead test for the replay
// driver; both show the message.
[[noreturn]] inline void fail(const char* property, const std::string& detail = {}) {
    std::fprintf(stderr, "fuzz property broken: %s%s%s\n", property, detail.empty() ? "" : ": ",
                 detail.c_str());
    std::fflush(stderr);
    std::abort();
}

inline void check(bool holds, const char* property, const std::string& detail = {}) {
    if (!holds) fail(property, detail);
}

// Takes the input from the front. Past its end every number reads as 0 and every
// piece is empty, so a short input is still a complete case.
class InputReader {
  public:
    explicit InputReader(std::span<const std::uint8_t> input) : rest_(input) {}

    std::uint8_t byte() {
        if (rest_.empty()) return 0;
        const std::uint8_t value = rest_.front();
        rest_ = rest_.subspan(1);
        return value;
    }
    std::uint16_t u16() {
        const std::uint16_t low = byte();
        return static_cast<std::uint16_t>(low | (byte() << 8));
    }
    // Up to `count` bytes.
    std::span<const std::uint8_t> take(std::size_t count) {
        const auto taken = rest_.first(std::min(count, rest_.size()));
        rest_ = rest_.subspan(taken.size());
        return taken;
    }
    // A piece whose length is given by the two bytes before it.
    std::span<const std::uint8_t> piece() { return take(u16()); }
    bool empty() const { return rest_.empty(); }
    std::span<const std::uint8_t> rest() {
        const auto all = rest_;
        rest_ = {};
        return all;
    }

  private:
    std::span<const std::uint8_t> rest_;
};

// Fills `count` pixels from the source, repeating it as often as needed; an empty
// source gives zeros.
inline Bytes repeatedPixels(std::span<const std::uint8_t> source, std::size_t count) {
    Bytes pixels(count, 0);
    if (source.empty()) return pixels;
    for (std::size_t i = 0; i < count; ++i)
        pixels[i] = source[i % source.size()];
    return pixels;
}

// A value no decoder writes by chance often: every byte the canvas does not own
// holds it, and must still hold it afterwards.
inline constexpr std::uint8_t canary = 0xA5;

// Makes `canvas` one whose lines are followed by padding up to the stride and
// whose last storage row is followed by guard bytes (fewer than a stride, so the
// canvas still has exactly `height` storage rows). Reuses the canvas's storage,
// which keeps repeated runs on the full picture fast.
inline void makeGuardedCanvas(Canvas& canvas, int width, int height, int stride, int guardBytes,
                              std::uint8_t fill) {
    canvas.width = width;
    canvas.height = height;
    canvas.stride = stride;
    canvas.pixels.assign(static_cast<std::size_t>(stride) * height + guardBytes, canary);
    for (int row = 0; row < height; ++row)
        std::fill_n(canvas.storageRow(row), width, fill);
}

inline Canvas guardedCanvas(int width, int height, int stride, int guardBytes, std::uint8_t fill) {
    Canvas canvas;
    makeGuardedCanvas(canvas, width, height, stride, guardBytes, fill);
    return canvas;
}

// The first byte the canvas does not own (line padding, guard) that lost its
// canary, or -1.
inline long brokenGuard(const Canvas& canvas) {
    const auto stride = static_cast<std::size_t>(canvas.stride);
    const auto owned = stride * static_cast<std::size_t>(canvas.height);
    for (std::size_t row = 0; row < static_cast<std::size_t>(canvas.height); ++row)
        for (std::size_t i = row * stride + canvas.width; i < (row + 1) * stride; ++i)
            if (canvas.pixels[i] != canary) return static_cast<long>(i);
    for (std::size_t i = owned; i < canvas.pixels.size(); ++i)
        if (canvas.pixels[i] != canary) return static_cast<long>(i);
    return -1;
}

} // namespace hq::fuzz
