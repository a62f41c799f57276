#pragma once
// Any picture into the game's colours: each pixel becomes the index of the
// nearest allowed colour of the game palette (CIE76 distance), optionally with
// error diffusion so that areas keep their mean colour.
#include "graphics/canvas.h"
#include "graphics/palette_search.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace hq {

// 8-bit sRGB pixels held elsewhere, each as 0xRRGGBB (the top byte is not
// looked at, so 32-bit pixels of a picture library serve as they are), the
// top line first, `stride` pixels from the start of one line to the next.
struct RgbPixels {
    int width = 0;
    int height = 0;
    std::size_t stride = 0;
    const std::uint32_t* pixels = nullptr; // height lines of stride pixels
};

// A picture that holds its own pixels, lines without gaps.
struct RgbPicture {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels; // width * height, each 0xRRGGBB

    RgbPixels view() const {
        return {width, height, static_cast<std::size_t>(std::max(width, 0)), pixels.data()};
    }
};

struct RemapOptions {
    // Floyd-Steinberg error diffusion in linear light, every other line from
    // right to left, so that an area keeps its colour as far as the palette
    // can mix it; each pixel takes the colour nearest to the middle of the cube
    // of CIELAB space (2 units a side) its colour and the error passed on fall
    // in.
    bool dither = false;
    // Entries that must not appear in the result.
    PaletteIndexSet excluded;
};

enum class RemapError {
    None,
    NoPixels,     // a width or height of 0 or less, or fewer pixels than the size needs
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

// Remaps the pixels to the game palette. The result depends on the pixels and
// options alone.
RemappedPicture remapPicture(const RgbPixels& pixels, const RemapOptions& options = {});
RemappedPicture remapPicture(const RgbPicture& picture, const RemapOptions& options = {});

} // namespace hq
