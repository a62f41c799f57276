#include "assets/hex_grid_picture.h"

#include "assets/hex_outline.h"

#include <cstring>

namespace hq {

namespace {

constexpr int gridSide = 1920;
constexpr int lastOddColumn = 43;
constexpr int lastEvenColumn = 42;
constexpr int oddColumnRows = 39;  // hexes per odd column
constexpr int evenColumnRuns = 38; // flat sides drawn per even column
constexpr QRgb black = 0xff000000;

// Writes straight into the pixel buffer: the grid is drawn at every start-up.
class PixelWriter {
  public:
    explicit PixelWriter(QImage& picture)
        : bits_(picture.bits()), bytesPerLine_(picture.bytesPerLine()) {}

    void put(int x, int y) {
        if (x < 0 || y < 0 || x >= gridSide || y >= gridSide) return;
        reinterpret_cast<QRgb*>(bits_ + static_cast<qsizetype>(y) * bytesPerLine_)[x] = black;
    }

  private:
    uchar* bits_;
    qsizetype bytesPerLine_;
};

// The odd hexes, drawn whole, carry every slanted side of the lattice: each even
// hex is ringed by odd neighbours and shares its slanted sides with them.
void drawOddColumnHexes(PixelWriter& pixels) {
    for (int column = 1; column <= lastOddColumn; column += 2) {
        const int boxLeft = 45 * (column - 1);
        for (int row = 0; row < oddColumnRows; ++row) {
            const int boxTop = 50 * row;
            for (const OutlinePixel& pixel : hexOutlinePixels)
                pixels.put(boxLeft + pixel.x, boxTop + pixel.y);
        }
    }
}

// Even columns get one flat side between vertically neighbouring hexes, running
// from one odd hex's right corner to the next odd hex's left corner.
void drawEvenColumnSides(PixelWriter& pixels) {
    for (int column = 2; column <= lastEvenColumn; column += 2)
        for (int k = 0; k < evenColumnRuns; ++k)
            for (int x = 45 * column - 29; x <= 45 * column; ++x)
                pixels.put(x, 24 + 50 * k);
}

} // namespace

QImage drawHexGridPicture() {
    QImage picture(gridSide, gridSide, QImage::Format_ARGB32_Premultiplied);
    if (picture.isNull()) return picture;
    std::memset(picture.bits(), 0, static_cast<std::size_t>(picture.sizeInBytes()));
    PixelWriter pixels(picture);
    drawOddColumnHexes(pixels);
    drawEvenColumnSides(pixels);
    return picture;
}

} // namespace hq
