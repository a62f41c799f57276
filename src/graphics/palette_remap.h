#pragma once
// Any picture into the game's colours: each pixel becomes the index of the
// nearest allowed colour of the game palette (CIE76 distance), optionally with
// error diffusion so that areas keep their mean colour.
#include "graphics/canvas.h"
#include "graphics/palette_search.h"

#include <cstdint>
#include <vector>

namespace hq {

// A picture of 8-bit sRGB pixels: red, green, blue for each pixel, the top line
// first, no padding between lines.
struct RgbPicture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgb; // width * height * 3 bytes
};

struct RemapOptions {
    // Floyd-Steinberg error diffusion, every other line from right to left.
    bool dither = false;
    // Entries that must not appear in the result.
    PaletteIndexSet excluded;
};

enum class RemapError {
    None,
    NoPixels,     // a width or height of 0 or less, or fewer bytes than the size needs
    NoColourLeft, // every palette entry is excluded
};

struct RemappedPicture {
    RemapError error = RemapError::None;
    // On success: the indices as the canvas after a BMP import keeps them (lines
    // bottom-up, each padded with 0 to a multiple of 4 bytes).
    Canvas canvas;
    // The mean CIE76 difference between each pixel and its palette colour.
    double meanError = 0;
};

// Remaps the picture to `palette` (the game palette unless told otherwise).
// The result depends on the pixels and options alone.
RemappedPicture remapPicture(const RgbPicture& picture, const RemapOptions& options = {});
RemappedPicture remapPicture(const RgbPicture& picture, const RemapOptions& options,
                             const std::array<std::uint32_t, 256>& palette);

} // namespace hq
