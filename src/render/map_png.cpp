/*
 * Draws the map over a paletted canvas and codes it as PNG in horizontal bands that run in
 * parallel. Each band turns canvas lines into a small RGB32 strip through the palette, paints the
 * scene's layers onto that strip shifted to its place in the map, and hands it to a PngBandCoder.
 * joinPngBands then strings the coded bands together. Only one strip per band is ever held, never
 * the whole picture.
 */
#include "render/map_png.h"

#include "common/parallel_work.h"

#include <QPainter>
#include <algorithm>
#include <new>
#include <vector>

namespace hq {

namespace {

// For a map 4000 pixels wide, one band's strip is 4000 × 32 × 4 = 512 000 bytes.
constexpr int rowsPerStep = 32; // rows drawn and coded at a time

using Colours = std::array<QRgb, 256>;

// Palette entries are read as blue, green, red, so index 2 gives the red channel. All 256 entries
// are filled, whatever the canvas uses.
Colours coloursOf(const CompositeHeader& header) {
    Colours colours{};
    for (std::size_t k = 0; k < colours.size(); ++k)
        colours[k] = qRgb(header.palette[k][2], header.palette[k][1], header.palette[k][0]);
    return colours;
}

// Picture lines top.. of the canvas into the rows of `picture`.
void copyLines(const Canvas& canvas, const Colours& colours, int top, QImage& picture) {
    // Picture row y comes from canvas line top + y. The caller keeps top plus the picture's height
    // within the canvas.
    for (int y = 0; y < picture.height(); ++y) {
        const std::uint8_t* line = canvas.line(top + y);
        auto* out = reinterpret_cast<QRgb*>(picture.scanLine(y));
        for (int x = 0; x < picture.width(); ++x)
            out[x] = colours[line[x]];
    }
}

// Checked before any line is read: width 100, height 10 and stride 104 need at least 1040 pixel
// bytes.
bool canvasIsWhole(const Canvas& canvas) {
    return canvas.width > 0 && canvas.height > 0 && canvas.stride >= canvas.width &&
           canvas.pixels.size() >= static_cast<std::size_t>(canvas.stride) * canvas.height;
}

} // namespace

int bandsForThisMachine() {
    return static_cast<int>(processorCount());
}

PngFile renderMapPng(const Canvas& canvas, const CompositeHeader& header, const MapScene& layers,
                     int bands) {
    if (!canvasIsWhole(canvas)) return {};
    const int width = canvas.width;
    const int height = canvas.height;
    // Clamping to the height gives every band at least one row: 10 rows with 16 bands asked makes
    // 10 bands.
    bands = std::clamp(bands, 1, height);
    const Colours colours = coloursOf(header);
    MapScene scene = layers;
    scene.picture = nullptr; // the rows hold the picture before the layers go on

    std::vector<PngBand> coded(static_cast<std::size_t>(bands));
    const auto drawAndCodeBand = [&](int k) {
        // Band k spans rows height*k/bands up to height*(k+1)/bands, computed in 64 bits. For
        // example, 100 rows in 3 bands give 0–33, 33–66 and 66–100.
        const int top = static_cast<int>(static_cast<qint64>(height) * k / bands);
        const int bottom = static_cast<int>(static_cast<qint64>(height) * (k + 1) / bands);
        // Only band 0 writes the zlib header, and only the last band ends the stream.
        PngBandCoder coder(k == 0, k == bands - 1, pngRawSize(width, bottom - top));
        MapPaintCache cache;
        QImage rows(width, std::min(rowsPerStep, bottom - top), QImage::Format_RGB32);
        for (int y = top; y < bottom; y += rowsPerStep) {
            // A band's last strip may be shorter: 70 rows are drawn as 32, 32, then a 6-row copy.
            if (bottom - y < rows.height()) rows = rows.copy(0, 0, width, bottom - y);
            if (rows.isNull()) return; // out of memory: the band stays uncoded
            copyLines(canvas, colours, y, rows);
            {
                QPainter painter(&rows);
                // The shift lets the painter use whole-map coordinates while drawing into the
                // strip.
                painter.translate(0, -y);
                paintMap(painter, scene, cache, QRect(0, y, width, rows.height()));
            }
            coder.add(rows);
        }
        // Each task writes only its own slot, so the bands need no lock.
        coded[static_cast<std::size_t>(k)] = coder.finish();
    };
    // Out of memory leaves the band uncoded, which the caller reports.
    const auto drawAndCode = [&](int k) {
        try {
            drawAndCodeBand(k);
        } catch (const std::bad_alloc&) {
        }
    };
    runInParallel(static_cast<std::size_t>(bands), static_cast<unsigned>(bands),
                  [&](std::size_t k) { drawAndCode(static_cast<int>(k)); });
    // Any uncoded band leaves the joined file with no bands.
    return joinPngBands(QSize(width, height), std::move(coded));
}

} // namespace hq
