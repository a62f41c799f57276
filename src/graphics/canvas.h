#pragma once
#include <cstdint>
#include <vector>

namespace hq {

inline constexpr int fullPictureSide = 1920;

// The map picture in memory: 8-bit palette indices, lines stored bottom-up as in
// a bitmap file. Picture pixel (x, y), y from the top, is element x of storage row
// height - 1 - y. Each storage row is `stride` bytes (width rounded up to a
// multiple of 4 after a BMP import; equal to width for the 1920 x 1920 canvas).
struct Canvas {
    int width = 0;
    int height = 0;
    int stride = 0;
    std::vector<std::uint8_t> pixels; // stride * height bytes

    std::uint8_t* storageRow(int row) {
        return pixels.data() + static_cast<std::size_t>(row) * stride;
    }
    const std::uint8_t* storageRow(int row) const {
        return pixels.data() + static_cast<std::size_t>(row) * stride;
    }
    // Picture line y (from the top).
    std::uint8_t* line(int y) { return storageRow(height - 1 - y); }
    const std::uint8_t* line(int y) const { return storageRow(height - 1 - y); }
};

// Makes the canvas 1920 x 1920 with every pixel 0, whatever its size was before.
void clearCanvas(Canvas& canvas);

} // namespace hq
