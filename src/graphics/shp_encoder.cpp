// Coding an image as an SHP code stream, row by row. The output must match the
// game's own tiles byte for byte, so the rules below follow the pixel-by-pixel
// walk exactly, including how a row's last pixel closes a pending run or block.
#include "graphics/shp_codec.h"

#include <cstring>

namespace hq {

namespace {

constexpr int maxBlock = 127;    // pixels in one run or literal block
constexpr int maxRunCount = 126; // equal neighbours seen by a run of 127 pixels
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

void encodeRow(const std::uint8_t* row, int width, StreamWriter& out) {
    if (width == 1) {
        out.literal(row, 1);
        out.endRow();
        return;
    }
    int pendingLiterals = 0; // the pixels just before x, not yet written
    int runCount = 0;        // equal neighbours seen by the pending run
    const int last = width - 1;
    for (int x = 0; x < last; ++x) {
        const std::uint8_t pixel = row[x];
        if (pixel == row[x + 1]) {
            if (pendingLiterals > 0) {
                out.literal(row + x - pendingLiterals, pendingLiterals);
                pendingLiterals = 0;
            }
            if (runCount == maxRunCount) {
                out.run(pixel, maxBlock);
                runCount = 0;
            } else {
                ++runCount;
            }
        } else if (runCount > 0) {
            out.run(pixel, runCount + 1);
            runCount = 0;
        } else if (pendingLiterals == maxBlock) {
            out.literal(row + x - maxBlock, maxBlock);
            pendingLiterals = 1;
        } else {
            ++pendingLiterals;
        }
    }

    const std::uint8_t pixel = row[last];
    if (pixel != row[last - 1]) {
        // No run is pending here; the last pixel joins the pending block if it fits.
        if (pendingLiterals == maxBlock) {
            out.literal(row + last - maxBlock, maxBlock);
            pendingLiterals = 0;
        }
        out.literal(row + last - pendingLiterals, pendingLiterals + 1);
    } else if (runCount > 0) {
        out.run(pixel, runCount + 1);
    } else {
        // A run of 127 was closed at the pixel before, leaving this one alone.
        out.literal(row + last, 1);
    }
    out.endRow();
}

} // namespace

std::vector<std::uint8_t> encodeShpImage(std::span<const std::uint8_t> pixels, int width,
                                         int height) {
    if (width < 1 || height < 1) return {};
    const auto rowLength = static_cast<std::size_t>(width);
    const auto rowCount = static_cast<std::size_t>(height);
    if (pixels.size() / rowLength < rowCount) return {};

    // A row never takes more than 2 bytes per pixel plus its row end.
    std::vector<std::uint8_t> stream((2 * rowLength + 1) * rowCount);
    StreamWriter out(stream.data());
    for (std::size_t y = 0; y < rowCount; ++y)
        encodeRow(pixels.data() + y * rowLength, width, out);
    stream.resize(static_cast<std::size_t>(out.position() - stream.data()));
    return stream;
}

} // namespace hq
