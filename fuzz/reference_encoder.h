#pragma once
// The tile coding rules written the slow, obvious way: the game's walk over a
// row pixel by pixel, comparing each with its right neighbour, as the format
// describes it. What the real encoder must write, byte for byte.
#include <cstdint>
#include <span>
#include <vector>

namespace hq::fuzz {

inline void referenceEncodeRow(const std::uint8_t* row, int width, std::vector<std::uint8_t>& out) {
    const auto literal = [&](const std::uint8_t* pixels, int count) {
        out.push_back(static_cast<std::uint8_t>(2 * count + 1));
        out.insert(out.end(), pixels, pixels + count);
    };
    const auto run = [&](std::uint8_t value, int count) {
        out.push_back(static_cast<std::uint8_t>(2 * count));
        out.push_back(value);
    };
    if (width == 1) {
        literal(row, 1);
        out.push_back(0);
        return;
    }
    int pending = 0;  // literal pixels before x not yet written
    int runCount = 0; // equal neighbours seen by the pending run
    const int last = width - 1;
    for (int x = 0; x < last; ++x) {
        const std::uint8_t pixel = row[x];
        if (pixel == row[x + 1]) {
            if (pending > 0) literal(row + x - pending, pending);
            pending = 0;
            if (runCount == 126) {
                run(pixel, 127);
                runCount = 0;
            } else {
                ++runCount;
            }
        } else if (runCount > 0) {
            run(pixel, runCount + 1);
            runCount = 0;
        } else if (pending == 127) {
            literal(row + x - 127, 127);
            pending = 1;
        } else {
            ++pending;
        }
    }
    const std::uint8_t pixel = row[last];
    if (pixel != row[last - 1]) {
        if (pending == 127) {
            literal(row + last - 127, 127);
            pending = 0;
        }
        literal(row + last - pending, pending + 1);
    } else if (runCount > 0) {
        run(pixel, runCount + 1);
    } else {
        literal(row + last, 1);
    }
    out.push_back(0);
}

inline std::vector<std::uint8_t> referenceEncode(std::span<const std::uint8_t> pixels, int width,
                                                 int height) {
    std::vector<std::uint8_t> out;
    for (int y = 0; y < height; ++y)
        referenceEncodeRow(pixels.data() + static_cast<std::size_t>(y) * width, width, out);
    return out;
}

} // namespace hq::fuzz
