#pragma once
// SHP bytes put together by hand from the format's rules, so that reader tests
// do not depend on Hexquill's own writer.
#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace hq::test {

using Bytes = std::vector<std::uint8_t>;

inline void put16(Bytes& out, int value) {
    out.push_back(static_cast<std::uint8_t>(value & 0xff));
    out.push_back(static_cast<std::uint8_t>((value >> 8) & 0xff));
}

inline void put32(Bytes& out, std::int64_t value) {
    put16(out, static_cast<int>(value & 0xffff));
    put16(out, static_cast<int>((value >> 16) & 0xffff));
}

// A row of `width` pixels of one index, as runs of at most 127 (a lone last
// pixel as a one-pixel literal), closed by the row end.
inline void appendSolidRow(Bytes& stream, int width, std::uint8_t index) {
    for (int left = width; left > 0;) {
        const int n = std::min(left, 127);
        stream.push_back(static_cast<std::uint8_t>(n == 1 ? 3 : 2 * n));
        stream.push_back(index);
        left -= n;
    }
    stream.push_back(0);
}

// A code stream whose top row has index `topIndex` and every other row `index`.
inline Bytes solidStream(int width, int height, std::uint8_t index, std::uint8_t topIndex) {
    Bytes stream;
    for (int y = 0; y < height; ++y)
        appendSolidRow(stream, width, y == 0 ? topIndex : index);
    return stream;
}

struct HandMadeShp {
    std::string version = "1.10";
    std::int64_t imageOffset = 16;
    std::optional<std::int64_t>
        paletteOffset; // unset: just after the stream, as the game writes it
    int width = 1;
    int height = 1;
    Bytes stream;
    bool withPalette = true;
};

inline Bytes shpBytes(const HandMadeShp& file) {
    Bytes out(file.version.begin(), file.version.end());
    put32(out, 1);
    put32(out, file.imageOffset);
    put32(out, file.paletteOffset.value_or(40 + static_cast<std::int64_t>(file.stream.size())));
    put16(out, file.height - 1);
    put16(out, file.width - 1);
    put32(out, 0);
    put32(out, 0);
    put32(out, 0);
    put32(out, file.width - 1);
    put32(out, file.height - 1);
    out.insert(out.end(), file.stream.begin(), file.stream.end());
    if (file.withPalette) {
        put32(out, 255);
        for (int k = 0; k < 256; ++k) {
            out.push_back(static_cast<std::uint8_t>(k));
            out.push_back(static_cast<std::uint8_t>(k));
            out.push_back(static_cast<std::uint8_t>(255 - k));
            out.push_back(0x77);
        }
    }
    return out;
}

// A tile file of one index with a different top line, as the game stores it.
inline Bytes solidTile(int width, int height, std::uint8_t index, std::uint8_t topIndex) {
    HandMadeShp file;
    file.width = width;
    file.height = height;
    file.stream = solidStream(width, height, index, topIndex);
    return shpBytes(file);
}

} // namespace hq::test
