// Decoding an SHP code stream into the canvas. The stream may come from any file,
// so every read is checked against the bytes left and every write is clipped to
// the canvas. Positions are 64-bit: a stream of skips can push x far beyond any
// int, and a top far above the canvas must still count rows correctly.
#include "graphics/shp_codec.h"

#include <algorithm>
#include <climits>
#include <cstring>

namespace hq {

namespace {

class CanvasWriter {
  public:
    explicit CanvasWriter(Canvas& canvas) : canvas_(canvas) {
        // Never trust the canvas fields further than its storage reaches.
        writableWidth_ =
            std::clamp<std::int64_t>(std::min(canvas.width, canvas.stride), 0, INT_MAX);
        if (canvas.stride > 0 && canvas.height > 0) {
            const auto storedRows = static_cast<std::int64_t>(
                canvas.pixels.size() / static_cast<std::size_t>(canvas.stride));
            // Line y is storage row height - 1 - y, so missing storage rows cut
            // off the top lines.
            firstLine_ = std::max<std::int64_t>(0, canvas.height - storedRows);
            endLine_ = canvas.height;
        }
    }

    // Moves to picture line y; lines outside the canvas take no pixels.
    void selectLine(std::int64_t y) {
        if (y < firstLine_ || y >= endLine_ || writableWidth_ == 0) {
            line_ = nullptr;
            return;
        }
        line_ = canvas_.storageRow(static_cast<int>(canvas_.height - 1 - y));
    }

    void copy(std::int64_t x, const std::uint8_t* source, std::int64_t count) {
        if (line_ != nullptr && x >= 0 && x + count <= writableWidth_) {
            std::memcpy(line_ + x, source, static_cast<std::size_t>(count));
            return;
        }
        const auto [from, to] = clip(x, count);
        if (from < to)
            std::memcpy(line_ + from, source + (from - x), static_cast<std::size_t>(to - from));
    }

    void fill(std::int64_t x, std::uint8_t value, std::int64_t count) {
        if (line_ != nullptr && x >= 0 && x + count <= writableWidth_) {
            std::memset(line_ + x, value, static_cast<std::size_t>(count));
            return;
        }
        const auto [from, to] = clip(x, count);
        if (from < to) std::memset(line_ + from, value, static_cast<std::size_t>(to - from));
    }

    bool clipped() const { return clipped_; }

  private:
    // The part of [x, x + count) that lies on the current line, as [from, to).
    std::pair<std::int64_t, std::int64_t> clip(std::int64_t x, std::int64_t count) {
        if (count <= 0) return {0, 0};
        clipped_ = true;
        if (line_ == nullptr) return {0, 0};
        return {std::max<std::int64_t>(x, 0), std::min(x + count, writableWidth_)};
    }

    Canvas& canvas_;
    std::int64_t writableWidth_ = 0;
    std::int64_t firstLine_ = 0;
    std::int64_t endLine_ = 0;
    std::uint8_t* line_ = nullptr;
    bool clipped_ = false;
};

} // namespace

DecodeReport decodeShpImage(std::span<const std::uint8_t> codeStream, int lastRow, int left,
                            int top, Canvas& canvas) {
    DecodeReport report;
    if (lastRow < 0) return report;

    CanvasWriter writer(canvas);
    const std::uint8_t* next = codeStream.data();
    const std::uint8_t* const end = next + codeStream.size();
    std::int64_t x = left;
    std::int64_t y = top;
    std::int64_t rowsFinished = 0;
    writer.selectLine(y);

    for (;;) {
        if (next == end) {
            report.streamEnded = true;
            break;
        }
        const std::uint8_t control = *next++;
        if (control == 0) {
            if (++rowsFinished > lastRow) break;
            x = left;
            writer.selectLine(++y);
        } else if (control & 1) {
            if (control == 1) { // skip
                if (next == end) {
                    report.streamEnded = true;
                    break;
                }
                x += *next++;
                continue;
            }
            const std::int64_t wanted = (control - 1) / 2;
            const std::int64_t count = std::min<std::int64_t>(wanted, end - next);
            writer.copy(x, next, count);
            next += count;
            x += count;
            if (count < wanted) {
                report.streamEnded = true;
                break;
            }
        } else { // run
            if (next == end) {
                report.streamEnded = true;
                break;
            }
            const std::int64_t count = control / 2;
            writer.fill(x, *next++, count);
            x += count;
        }
    }
    report.rowsFinished = static_cast<int>(std::min<std::int64_t>(rowsFinished, INT_MAX));
    report.clipped = writer.clipped();
    return report;
}

} // namespace hq
