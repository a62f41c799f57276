#pragma once
// BMP bytes put together by hand, field by field from the bitmap layout, so that
// import tests do not depend on Hexquill's own header writer.
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

namespace hq::test {

// The picture every hand-made bitmap shows: neighbours differ in both
// directions, so a swapped, shifted or mirrored read shows up.
inline std::uint8_t picturePixel(int x, int y) {
    return static_cast<std::uint8_t>((x * 7 + y * 13 + (x / 3) * (y % 5)) % 251);
}

// Palette entry k of every hand-made bitmap, as red, green and blue.
inline std::uint8_t paletteRed(int k) {
    return static_cast<std::uint8_t>(k);
}
inline std::uint8_t paletteGreen(int k) {
    return static_cast<std::uint8_t>(255 - k);
}
inline std::uint8_t paletteBlue(int k) {
    return static_cast<std::uint8_t>((k * 37 + 11) % 256);
}

// The SHP palette block the hand-made palette must give: 32-bit 255, then for
// each entry k the bytes k, red, green, blue.
inline std::vector<std::uint8_t> expectedShpPaletteBlock() {
    std::vector<std::uint8_t> block = {0xFF, 0x00, 0x00, 0x00};
    for (int k = 0; k < 256; ++k) {
        block.push_back(static_cast<std::uint8_t>(k));
        block.push_back(paletteRed(k));
        block.push_back(paletteGreen(k));
        block.push_back(paletteBlue(k));
    }
    return block;
}

// A byte after the last pixel of each line (stride padding), never an index of
// the picture above, so that padding read as picture shows up.
inline constexpr std::uint8_t paddingByte = 0xEE;

struct HandMadeBmp {
    std::string type = "BM";
    std::int32_t width = 4;
    std::int32_t height = 3; // negative: lines stored top-down
    int bitCount = 8;
    std::uint32_t compression = 0;
    // bfOffBits; unset: where the pixels are written.
    std::optional<std::uint32_t> offBits{};
    std::uint32_t colorsUsed = 256;
    // biSize: 40 (Win3.x), 108 (version 4) or 124 (version 5); the fields after
    // the first 40 bytes are written as painting programs fill them.
    std::uint32_t infoHeaderSize = 40;
    // How many palette entries the file holds, and bytes of 0xAB between the
    // palette and the pixels and after the pixels.
    int paletteEntries = 256;
    std::size_t gapBytes = 0;
    std::size_t trailingBytes = 0;
    // How many pixel bytes to write (the picture's first stored bytes); unset:
    // every stored line in full.
    std::optional<std::size_t> pixelBytes{};
};

inline void putLe(std::vector<std::uint8_t>& out, std::uint32_t value, int size) {
    for (int i = 0; i < size; ++i)
        out.push_back(static_cast<std::uint8_t>((value >> (8 * i)) & 0xff));
}

inline int strideOf(std::int32_t width) {
    return (width + 3) / 4 * 4;
}

// The stored lines of picturePixel, first stored line first: the bottom line of
// the picture for a positive height, the top line for a negative one.
inline std::vector<std::uint8_t> storedLines(std::int32_t width, std::int32_t height) {
    const int lines = std::abs(height);
    const int stride = width > 0 ? strideOf(width) : 0;
    std::vector<std::uint8_t> bytes;
    for (int stored = 0; stored < lines; ++stored) {
        const int y = height > 0 ? lines - 1 - stored : stored;
        for (int x = 0; x < stride; ++x)
            bytes.push_back(x < width ? picturePixel(x, y) : paddingByte);
    }
    return bytes;
}

// The fields a version 4 or 5 info header adds after the Win3.x ones: colour
// masks (unused without bit fields), colour space "sRGB", endpoints and gamma,
// then for version 5 the rendering intent and an empty profile.
inline void putLaterInfoFields(std::vector<std::uint8_t>& out, std::uint32_t infoHeaderSize) {
    if (infoHeaderSize < 108) return;
    for (std::uint32_t mask : {0x00FF0000u, 0x0000FF00u, 0x000000FFu, 0xFF000000u})
        putLe(out, mask, 4);
    putLe(out, 0x73524742, 4); // "sRGB", stored as the letters BGRs
    for (int i = 0; i < 9 + 3; ++i)
        putLe(out, 0, 4); // endpoints, gamma
    if (infoHeaderSize < 124) return;
    putLe(out, 4, 4); // LCS_GM_IMAGES
    putLe(out, 0, 4); // profile data
    putLe(out, 0, 4); // profile size
    putLe(out, 0, 4); // reserved
}

inline std::vector<std::uint8_t> bmpBytes(const HandMadeBmp& bmp) {
    std::vector<std::uint8_t> pixels;
    if (!bmp.pixelBytes) {
        pixels = storedLines(bmp.width, bmp.height);
    } else if (*bmp.pixelBytes > 0) {
        pixels = storedLines(bmp.width, bmp.height);
        pixels.resize(*bmp.pixelBytes);
    }
    const std::size_t pixelStart = 14 + bmp.infoHeaderSize + 4 * bmp.paletteEntries + bmp.gapBytes;
    const std::size_t fileSize = pixelStart + pixels.size() + bmp.trailingBytes;

    std::vector<std::uint8_t> out(bmp.type.begin(), bmp.type.end());             // bfType
    putLe(out, static_cast<std::uint32_t>(fileSize), 4);                         // bfSize
    putLe(out, 0, 2);                                                            // bfReserved1
    putLe(out, 0, 2);                                                            // bfReserved2
    putLe(out, bmp.offBits.value_or(static_cast<std::uint32_t>(pixelStart)), 4); // bfOffBits
    putLe(out, bmp.infoHeaderSize, 4);                                           // biSize
    putLe(out, static_cast<std::uint32_t>(bmp.width), 4);                        // biWidth
    putLe(out, static_cast<std::uint32_t>(bmp.height), 4);                       // biHeight
    putLe(out, 1, 2);                                                            // biPlanes
    putLe(out, static_cast<std::uint32_t>(bmp.bitCount), 2);                     // biBitCount
    putLe(out, bmp.compression, 4);                                              // biCompression
    putLe(out, static_cast<std::uint32_t>(pixels.size()), 4);                    // biSizeImage
    putLe(out, 2835, 4);                                                         // biXPelsPerMeter
    putLe(out, 2835, 4);                                                         // biYPelsPerMeter
    putLe(out, bmp.colorsUsed, 4);                                               // biClrUsed
    putLe(out, 0, 4);                                                            // biClrImportant
    putLaterInfoFields(out, bmp.infoHeaderSize);
    for (int k = 0; k < bmp.paletteEntries; ++k) {
        out.push_back(paletteBlue(k));
        out.push_back(paletteGreen(k));
        out.push_back(paletteRed(k));
        out.push_back(0);
    }
    out.insert(out.end(), bmp.gapBytes, 0xAB);
    out.insert(out.end(), pixels.begin(), pixels.end());
    out.insert(out.end(), bmp.trailingBytes, 0xAB);
    return out;
}

} // namespace hq::test
