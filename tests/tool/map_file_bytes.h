#pragma once
// A MAP file put together by hand from the format's numbers: 10 prelude bytes,
// 45 x 40 records of 7 bytes (terrain, roads, three carried bytes) row by row,
// 1761 tail bytes; little-endian.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace hq::test {

class MapFileBytes {
  public:
    using Bytes = std::vector<std::uint8_t>;

    MapFileBytes() : bytes_(14371, 0) {}
    void prelude(int mapNumber, int word1, int word2, Bytes carried) {
        put16(0, mapNumber);
        put16(2, word1);
        put16(4, word2);
        std::copy(carried.begin(), carried.end(), bytes_.begin() + 6);
    }
    void hex(int column, int row, int terrain, int roads) {
        put16(recordOffset(column, row), terrain);
        put16(recordOffset(column, row) + 2, roads);
    }
    void roads(int column, int row, int roads) { put16(recordOffset(column, row) + 2, roads); }
    void reserved(int column, int row, std::uint8_t a, std::uint8_t b, std::uint8_t c) {
        const std::size_t offset = recordOffset(column, row) + 4;
        bytes_[offset] = a;
        bytes_[offset + 1] = b;
        bytes_[offset + 2] = c;
    }
    // Byte i of the 1761 tail bytes.
    void tail(std::size_t i, std::uint8_t value) { bytes_[12610 + i] = value; }
    const Bytes& bytes() const { return bytes_; }

  private:
    static std::size_t recordOffset(int column, int row) {
        return 10 + 7 * static_cast<std::size_t>(row * 45 + column);
    }
    void put16(std::size_t offset, int value) {
        bytes_[offset] = static_cast<std::uint8_t>(value & 0xff);
        bytes_[offset + 1] = static_cast<std::uint8_t>((value >> 8) & 0xff);
    }
    Bytes bytes_;
};

} // namespace hq::test
