// Coding an image as an SHP code stream, row by row. The output must match the
// game's own tiles byte for byte: the rules below give exactly what the game's
// pixel-by-pixel walk gives, including how a row's last pixel closes a pending
// run or block (the tests hold the walk itself to compare with).
#include "graphics/shp_codec.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <memory>

namespace hq {

namespace {

constexpr int maxBlock = 127; // pixels in one run or literal block
constexpr std::uint8_t rowEnd = 0;

class StreamWriter {
  public:
    explicit StreamWriter(std::uint8_t* out) : out_(out) {}

    void literal(const std::uint8_t* pixels, int count) {
        *out_++ = static_cast<std::uint8_t>(2 * count + 1);
        std::memcpy(out_, pixels, static_cast<std::size_t>(count));
        out_ += count;
    }
    void run(std::uint8_t value, int count) {
        *out_++ = static_cast<std::uint8_t>(2 * count);
        *out_++ = value;
    }
    void endRow() { *out_++ = rowEnd; }
    std::uint8_t* position() const { return out_; }

  private:
    std::uint8_t* out_;
};

// The row is taken as stretches of equal pixels, found eight neighbours at a
// time, rather than pixel by pixel: the pixel-by-pixel walk branches on every
// pixel, which random terrain textures make the processor guess wrong half the
// time. What the walk writes, stretch by stretch: a stretch of one pixel is a
// literal pixel; a longer one first writes the pending literals as one block,
// then runs of 127 from the left, then the rest as a run, or, when one pixel
// is left, as a literal pixel. Literal pixels go out in blocks of 127 from the
// left, a block only once the next literal pixel comes or a run or the row end
// follows.

constexpr std::uint64_t everyByte = 0x0101010101010101ull;

std::uint64_t eightPixels(const std::uint8_t* at) {
    std::uint64_t word;
    std::memcpy(&word, at, sizeof word);
    return word;
}

// Byte k of the result is 0 where pixel x + k equals its right neighbour.
std::uint64_t neighbourDifferences(const std::uint8_t* row, int x) {
    return eightPixels(row + x) ^ eightPixels(row + x + 1);
}

// The end (one past the last pixel) of the stretch of pixels equal to row[x].
int stretchEnd(const std::uint8_t* row, int x, int width) {
    if constexpr (std::endian::native == std::endian::little) {
        for (; x + 9 <= width; x += 8)
            if (const std::uint64_t differ = neighbourDifferences(row, x))
                return x + std::countr_zero(differ) / 8 + 1;
    }
    while (x + 1 < width && row[x] == row[x + 1])
        ++x;
    return x + 1;
}

// The first position from x on whose pixel equals its right neighbour (where
// a stretch of two or more starts), or width when there is none.
int nextStretchStart(const std::uint8_t* row, int x, int width) {
    if constexpr (std::endian::native == std::endian::little) {
        for (; x + 9 <= width; x += 8) {
            const std::uint64_t differ = neighbourDifferences(row, x);
            // The lowest byte flagged here is the first zero byte of differ.
            if (const std::uint64_t equal = (differ - everyByte) & ~differ & (everyByte << 7))
                return x + std::countr_zero(equal) / 8;
        }
    }
    while (x + 1 < width && row[x] != row[x + 1])
        ++x;
    return x + 1 < width ? x : width;
}

class LiteralBlocks {
  public:
    LiteralBlocks(const std::uint8_t* row, StreamWriter& out) : row_(row), out_(out) {}

    // The count pixels from x on, which follow the pending ones directly.
    void add(int x, int count) {
        if (pending_ == 0) first_ = x;
        pending_ += count;
        while (pending_ > maxBlock) {
            out_.literal(row_ + first_, maxBlock);
            first_ += maxBlock;
            pending_ -= maxBlock;
        }
    }
    void flush() {
        if (pending_ > 0) out_.literal(row_ + first_, pending_);
        pending_ = 0;
    }

  private:
    const std::uint8_t* row_;
    StreamWriter& out_;
    int first_ = 0;
    int pending_ = 0;
};

void encodeRow(const std::uint8_t* row, int width, StreamWriter& out) {
    LiteralBlocks literals(row, out);
    for (int x = 0; x < width;) {
        if (x + 1 < width && row[x] == row[x + 1]) {
            const int end = stretchEnd(row, x, width);
            literals.flush();
            for (int left = end - x; left > 0; left -= maxBlock) {
                if (left == 1)
                    literals.add(end - 1, 1);
                else
                    out.run(row[x], std::min(left, maxBlock));
            }
            x = end;
        } else {
            const int end = nextStretchStart(row, x, width);
            literals.add(x, end - x);
            x = end;
        }
    }
    literals.flush();
    out.endRow();
}

} // namespace

std::vector<std::uint8_t> encodeShpImage(std::span<const std::uint8_t> pixels, int width,
                                         int height) {
    if (width < 1 || height < 1) return {};
    const auto rowLength = static_cast<std::size_t>(width);
    const auto rowCount = static_cast<std::size_t>(height);
    if (pixels.size() / rowLength < rowCount) return {};

    // A row never takes more than 2 bytes per pixel plus its row end. The room
    // for that is neither cleared nor, mostly, ever touched.
    const auto room =
        std::make_unique_for_overwrite<std::uint8_t[]>((2 * rowLength + 1) * rowCount);
    StreamWriter out(room.get());
    for (std::size_t y = 0; y < rowCount; ++y)
        encodeRow(pixels.data() + y * rowLength, width, out);
    return {room.get(), out.position()};
}

} // namespace hq
