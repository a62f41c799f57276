#pragma once
// Checking and loading an uncompressed 256-colour BMP as the map picture.
#include "common/file_io.h"
#include "graphics/canvas.h"
#include "graphics/composite_bitmap.h"
#include "graphics/shp_codec.h"

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <system_error>

namespace hq {

// The file header, and the info header of the Win3.x kind that every bitmap we
// read starts its info header with; later kinds (108 and 124 bytes, written by
// many painting programs) add fields after its 40 bytes.
inline constexpr std::size_t bmpFileHeaderSize = 14;
inline constexpr std::size_t bmpWin3InfoHeaderSize = 40;

// The longest file taken: far more than a 1920 x 1920 bitmap with the largest
// header and palette needs. "BigBmp.bmp" is a copy of the whole file, so a longer
// one is refused rather than copied in part.
inline constexpr std::size_t largestBitmapFileSize = 64u << 20;

// Where a bitmap keeps its palette and pixels, by its own header: the palette
// right after the info header (14 + biSize) with biClrUsed entries (0 meaning
// 256, never more than 256 read), the pixels at bfOffBits. A Win3.x file with a
// full palette has them at 54 and 1078.
struct BmpLayout {
    std::uint64_t paletteOffset = 0;
    std::uint32_t paletteEntries = 0;
    std::uint64_t paletteEnd = 0;
    std::uint64_t pixelOffset = 0;
};
BmpLayout bmpLayoutOf(const CompositeHeader& header);

// Reads a bitmap's header fields and its palette from where the header puts it
// (the inverse of compositeHeaderBytes for a Win3.x file with 256 colours).
// Entries the file does not have are black; fields the bytes do not cover
// completely stay 0.
CompositeHeader parseCompositeHeader(std::span<const std::uint8_t> bytes);

// The SHP palette block made from a bitmap palette: 32-bit 255, then for each
// entry k the bytes k, red, green, blue.
ShpPalette importedPaletteFrom(const CompositeHeader& header);

// Why a bitmap was not imported, in the order the checks run.
enum class BmpImportError {
    None,
    CannotRead,     // the file could not be opened or read (importBmpFile only)
    WrongFormat,    // not "BM" (any case), not 8 bits per pixel, or compressed
    TooLarge,       // wider or higher than 1920 pixels
    NoPixels,       // width or height 0, or a negative width
    TooManyColours, // biClrUsed above 256
    TooShort,       // the file ends before its header, palette or pixels do
    PixelsInHeader, // bfOffBits points into the headers
    FileTooLong,    // longer than largestBitmapFileSize, so it cannot be kept whole
};

struct BmpImport {
    BmpImportError error = BmpImportError::None;
    CompositeHeader header; // as read, also for a rejected file
    // On success only: the pixels as stored bottom-up (stride = width rounded up
    // to a multiple of 4), the picture's size and the palette for the SHP files.
    Canvas canvas;
    int pictureWidth = 0;
    int pictureHeight = 0;
    ShpPalette importedPalette;
    std::error_code readError; // why the file could not be read (CannotRead)
};

// Checks a bitmap file's bytes and loads its pixels and palette from where its
// header puts them (bmpLayoutOf). The format and size checks come first, on the
// fields every kind of info header has at the same place. A negative biHeight
// (lines stored top-down) is turned the right way up.
BmpImport importBmpBytes(std::span<const std::uint8_t> file);

// Reads the file, one byte past the longest one taken so that a longer file is
// seen to be one, and imports it.
FileRead readBitmapFile(const std::filesystem::path& path);
BmpImport importBmpFile(const std::filesystem::path& path);

// The message for a rejected bitmap, lines joined by CR LF; path names the file
// in the texts that mention it. Empty for BmpImportError::None.
std::string bmpImportErrorText(BmpImportError error, const std::filesystem::path& path,
                               const std::error_code& readError = {});

} // namespace hq
