#pragma once
#include <cstdint>

// Byte order helpers for the little-endian records of SHP and BMP files. Callers
// check the buffer length first; these never look at anything but the bytes at p.
namespace hq::le {

inline std::uint16_t read16(const std::uint8_t* p) {
    return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}

inline std::uint32_t read32(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
           (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

inline std::int16_t readSigned16(const std::uint8_t* p) {
    return static_cast<std::int16_t>(read16(p));
}

inline std::int32_t readSigned32(const std::uint8_t* p) {
    return static_cast<std::int32_t>(read32(p));
}

inline void write16(std::uint8_t* p, std::uint32_t value) {
    p[0] = static_cast<std::uint8_t>(value & 0xff);
    p[1] = static_cast<std::uint8_t>((value >> 8) & 0xff);
}

inline void write32(std::uint8_t* p, std::uint32_t value) {
    write16(p, value & 0xffff);
    write16(p + 2, value >> 16);
}

} // namespace hq::le
