#pragma once
#include "common/file_io.h"
#include "graphics/canvas.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <vector>

namespace hq {

inline constexpr std::size_t compositeHeaderSize = 1078;
inline constexpr std::size_t compositeFileSize = 3687478;
inline constexpr const char* compositeFileName = "BigBmp.bmp";

// The game's fixed palette, entry k as 0xRRGGBB.
extern const std::array<std::uint32_t, 256> compositePalette;

// Bitmap file header, info header and 256-entry palette, 1078 bytes in all, in
// their field order. The same record receives an imported file's header.
struct CompositeHeader {
    std::array<char, 2> bfType{};
    std::uint32_t bfSize = 0;
    std::uint16_t bfReserved1 = 0;
    std::uint16_t bfReserved2 = 0;
    std::uint32_t bfOffBits = 0;
    std::uint32_t biSize = 0;
    std::int32_t biWidth = 0;
    std::int32_t biHeight = 0;
    std::uint16_t biPlanes = 0;
    std::uint16_t biBitCount = 0;
    std::uint32_t biCompression = 0;
    std::uint32_t biSizeImage = 0;
    std::int32_t biXPelsPerMeter = 0;
    std::int32_t biYPelsPerMeter = 0;
    std::uint32_t biClrUsed = 0;
    std::uint32_t biClrImportant = 0;
    std::array<std::array<std::uint8_t, 4>, 256> palette{}; // blue, green, red, 0
};

// Sets every field to the composite bitmap's values, compositePalette included.
void setCompositeHeader(CompositeHeader& header);

// The composite bitmap's header for a picture of another size: the same fields
// and palette, with the picture's width and height (lines stored bottom-up,
// each padded to a multiple of 4 bytes) and the sizes that follow from them.
// The sides must be 1..1920.
CompositeHeader gamePaletteHeader(int width, int height);

// The 1078 bytes of the header, little-endian.
std::array<std::uint8_t, compositeHeaderSize> compositeHeaderBytes(const CompositeHeader& header);

// Header followed by the canvas storage rows, bottom line first.
std::vector<std::uint8_t> compositeBitmapBytes(const CompositeHeader& header, const Canvas& canvas);

// Writes compositeBitmapBytes to path, replacing any old file only once the new
// one is complete; flushed to disk unless the caller says it is a scratch file.
FileOutcome writeCompositeBitmap(const std::filesystem::path& path, const CompositeHeader& header,
                                 const Canvas& canvas, FlushToDisk flush = FlushToDisk::Yes);

} // namespace hq
