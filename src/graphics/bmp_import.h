#pragma once
// Checking and loading an uncompressed 256-colour BMP as the map picture.
#include "graphics/canvas.h"
#include "graphics/composite_bitmap.h"
#include "graphics/shp_codec.h"

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <system_error>

namespace hq {

// Where the palette starts: right after the file header and the info header.
inline constexpr std::size_t bmpPaletteOffset = 54;

// Reads a bitmap's 1078-byte header and palette (the inverse of
// compositeHeaderBytes). Fields the bytes do not cover completely stay 0.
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
    TooShort,       // the file ends before its header or its pixels do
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

// Checks a bitmap file's bytes and loads its pixels and palette. The palette is
// always the 1024 bytes after byte 54 and the pixels start at byte 1078, whatever
// bfOffBits and biClrUsed say, as the game's own tool read them. A negative
// biHeight (lines stored top-down) is turned the right way up.
BmpImport importBmpBytes(std::span<const std::uint8_t> file);

// Reads the file (no further than an acceptable bitmap can reach) and imports it.
BmpImport importBmpFile(const std::filesystem::path& path);

// The message for a rejected bitmap, lines joined by CR LF; path names the file
// in the texts that mention it. Empty for BmpImportError::None.
std::string bmpImportErrorText(BmpImportError error, const std::filesystem::path& path,
                               const std::error_code& readError = {});

} // namespace hq
