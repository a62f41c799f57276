/*
 * Decodes a run-length tile stream onto a canvas one byte at a time, checking every pixel against
 * the canvas bounds. The returned DecodeReport records whether any pixel fell outside the canvas,
 * whether the stream ran out, and how many rows ended. sameReport compares two such reports field
 * by field.
 */
#pragma once
// The tile decoding rules written the slow, obvious way, one pixel at a time with
// a bounds check each: what the real decoder must do, byte for byte.
#include "graphics/canvas.h"
#include "graphics/shp_codec.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <span>

namespace hq::fuzz {

inline DecodeReport referenceDecode(std::span<const std::uint8_t> stream, int lastRow, int left,
                                    int top, Canvas& canvas) {
    DecodeReport report;
    // A negative lastRow reads nothing and returns the default report.
    if (lastRow < 0) return report;
    std::size_t next = 0;
    std::int64_t x = left;
    std::int64_t y = top;
    std::int64_t rows = 0;
    // x advances even for a clipped pixel, so later pixels of the row keep their columns.
    const auto put = [&](std::uint8_t pixel) {
        if (x >= 0 && x < canvas.width && y >= 0 && y < canvas.height)
            canvas.line(static_cast<int>(y))[x] = pixel;
        else
            report.clipped = true;
        ++x;
    };
    const auto more = [&] {
        if (next < stream.size()) return true;
        report.streamEnded = true;
        return false;
    };
    while (more()) {
        const std::uint8_t control = stream[next++];
        // Each zero ends a row; with lastRow 2 the third zero makes rows 3 and stops, so
        // rowsFinished is 3.
        if (control == 0) {
            if (++rows > lastRow) break;
            x = left;
            ++y;
        } else if (control == 1) {
            if (!more()) break;
            x += stream[next++];
        } else if (control & 1) {
            int count = (control - 1) / 2;
            while (count-- > 0 && more())
                put(stream[next++]);
            if (report.streamEnded) break;
        } else {
            if (!more()) break;
            const std::uint8_t value = stream[next++];
            for (int count = control / 2; count > 0; --count)
                put(value);
        }
    }
    // Clamped because rows is counted in 64 bits.
    report.rowsFinished = static_cast<int>(std::min<std::int64_t>(rows, INT_MAX));
    return report;
}

inline bool sameReport(const DecodeReport& a, const DecodeReport& b) {
    return a.rowsFinished == b.rowsFinished && a.streamEnded == b.streamEnded &&
           a.clipped == b.clipped;
}

} // namespace hq::fuzz
