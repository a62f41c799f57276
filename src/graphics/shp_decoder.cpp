// Decoding an SHP code stream into the canvas. The stream may come from any file,
// so every read is checked against the bytes left and every write is clipped to
// the canvas. Positions are 64-bit: a stream of skips can push x far beyond any
// int, and a top far above the canvas must still count rows correctly.
#include "graphics/shp_codec.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstring>
#include <vector>

namespace hq {

namespace {

// Writes go to a line buffer first and reach the canvas when the line is done.
// A run or literal of up to 16 pixels is written as one 16-byte block, so what
// lies past its end in the buffer is rubbish until the next pixels cover it;
// since x only moves right on a line, that rubbish always lies in [x, x + 16).
// A skip puts the canvas's own pixels back over what it skips, and only
// [first written, last written) goes back to the canvas.
class CanvasWriter {
  public:
    CanvasWriter(Canvas& canvas, const std::optional<PixelArea>& area) : canvas_(canvas) {
        // Never trust the canvas fields further than its storage reaches.
        endColumn_ = std::clamp<std::int64_t>(std::min(canvas.width, canvas.stride), 0, INT_MAX);
        if (canvas.stride > 0 && canvas.height > 0) {
            const auto storedRows = static_cast<std::int64_t>(
                canvas.pixels.size() / static_cast<std::size_t>(canvas.stride));
            // Line y is storage row height - 1 - y, so missing storage rows cut
            // off the top lines.
            firstLine_ = std::max<std::int64_t>(0, canvas.height - storedRows);
            endLine_ = canvas.height;
        }
        if (area) {
            firstColumn_ = std::max<std::int64_t>(firstColumn_, area->left);
            endColumn_ = std::min<std::int64_t>(endColumn_, area->right);
            firstLine_ = std::max<std::int64_t>(firstLine_, area->top);
            endLine_ = std::min<std::int64_t>(endLine_, area->bottom);
        }
        if (firstColumn_ < endColumn_)
            buffer_.resize(static_cast<std::size_t>(endColumn_ - firstColumn_) + blockSize);
    }
    ~CanvasWriter() { finishLine(); }
    CanvasWriter(const CanvasWriter&) = delete;
    CanvasWriter& operator=(const CanvasWriter&) = delete;

    // Moves to picture line y; lines outside the canvas take no pixels.
    void selectLine(std::int64_t y) {
        finishLine();
        if (y < firstLine_ || y >= endLine_ || firstColumn_ >= endColumn_) {
            line_ = nullptr;
            return;
        }
        line_ = canvas_.storageRow(static_cast<int>(canvas_.height - 1 - y));
    }

    // `available` is how many bytes the source holds from `source` on, at
    // least count.
    void copy(std::int64_t x, const std::uint8_t* source, std::int64_t count,
              std::int64_t available) {
        if (fits(x, count)) {
            std::uint8_t* to = bufferAt(x);
            if (count <= blockSize && available >= blockSize)
                std::memcpy(to, source, blockSize);
            else
                std::memcpy(to, source, static_cast<std::size_t>(count));
            written(x, x + count);
            return;
        }
        const auto [from, to] = clip(x, count);
        if (from < to) {
            std::memcpy(bufferAt(from), source + (from - x), static_cast<std::size_t>(to - from));
            written(from, to);
        }
    }

    void fill(std::int64_t x, std::uint8_t value, std::int64_t count) {
        if (fits(x, count)) {
            std::uint8_t* to = bufferAt(x);
            if (count <= blockSize)
                std::memset(to, value, blockSize);
            else
                std::memset(to, value, static_cast<std::size_t>(count));
            written(x, x + count);
            return;
        }
        const auto [from, to] = clip(x, count);
        if (from < to) {
            std::memset(bufferAt(from), value, static_cast<std::size_t>(to - from));
            written(from, to);
        }
    }

    // The pixels [x, x + count) keep what the canvas holds.
    void skip(std::int64_t x, std::int64_t count) {
        if (line_ == nullptr || firstWritten_ >= lastWritten_) return;
        const std::int64_t from = std::max(x, firstColumn_);
        const std::int64_t to = std::min(x + count, endColumn_);
        if (from < to)
            std::memcpy(bufferAt(from), line_ + from, static_cast<std::size_t>(to - from));
    }

    bool clipped() const { return clipped_; }

  private:
    static constexpr std::int64_t blockSize = 16;

    bool fits(std::int64_t x, std::int64_t count) const {
        return line_ != nullptr && x >= firstColumn_ && x + count <= endColumn_;
    }
    std::uint8_t* bufferAt(std::int64_t x) {
        return buffer_.data() + static_cast<std::size_t>(x - firstColumn_);
    }
    void written(std::int64_t from, std::int64_t to) {
        firstWritten_ = std::min(firstWritten_, from);
        lastWritten_ = std::max(lastWritten_, to);
    }
    void finishLine() {
        if (line_ != nullptr && firstWritten_ < lastWritten_)
            std::memcpy(line_ + firstWritten_, bufferAt(firstWritten_),
                        static_cast<std::size_t>(lastWritten_ - firstWritten_));
        firstWritten_ = INT64_MAX;
        lastWritten_ = INT64_MIN;
    }

    // The part of [x, x + count) that lies on the current line, as [from, to).
    std::pair<std::int64_t, std::int64_t> clip(std::int64_t x, std::int64_t count) {
        if (count <= 0) return {0, 0};
        clipped_ = true;
        if (line_ == nullptr) return {0, 0};
        return {std::max(x, firstColumn_), std::min(x + count, endColumn_)};
    }

    Canvas& canvas_;
    std::vector<std::uint8_t> buffer_; // the line's columns [firstColumn_, endColumn_) and a block
    std::int64_t firstColumn_ = 0;
    std::int64_t endColumn_ = 0;
    std::int64_t firstLine_ = 0;
    std::int64_t endLine_ = 0;
    std::uint8_t* line_ = nullptr;
    std::int64_t firstWritten_ = INT64_MAX;
    std::int64_t lastWritten_ = INT64_MIN;
    bool clipped_ = false;
};

} // namespace

DecodeReport decodeShpImage(std::span<const std::uint8_t> codeStream, int lastRow, int left,
                            int top, Canvas& canvas, std::optional<PixelArea> area) {
    DecodeReport report;
    if (lastRow < 0) return report;

    CanvasWriter writer(canvas, area);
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
                const std::uint8_t count = *next++;
                writer.skip(x, count);
                x += count;
                continue;
            }
            const std::int64_t wanted = (control - 1) / 2;
            const std::int64_t count = std::min<std::int64_t>(wanted, end - next);
            writer.copy(x, next, count, end - next);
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
