// PNG files of the drawn map: the bytes around the picture as the PNG format
// fixes them, the picture itself back from Qt's own reader pixel for pixel,
// however many bands it was coded in, and the banded drawing the same as the
// map painter's whole picture.
#include "render/map_picture.h"
#include "render/map_png.h"
#include "render/png_file.h"
#include "view/lattice.h"

#include <QBuffer>
#include <QImageReader>
#include <gtest/gtest.h>
#include <random>
#include <zlib.h>

namespace hq {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Concatenates the pieces pngPieces gives, in order, into the bytes of the whole file as it would
// be written.
Bytes joined(const PngFile& file) {
    Bytes bytes;
    for (const auto piece : pngPieces(file))
        bytes.insert(bytes.end(), piece.begin(), piece.end());
    return bytes;
}

// The canvas as the map area draws it.
QImage windowPicture(const Canvas& canvas, const CompositeHeader& header) {
    return pictureForDrawing(pictureFromCanvas(canvas, header));
}

// Decodes the bytes from memory with Qt's own PNG reader and converts the result to RGB32, so that
// an equality test with an RGB32 picture compares pixels and not formats.
QImage decoded(const Bytes& bytes) {
    QByteArray data(reinterpret_cast<const char*>(bytes.data()),
                    static_cast<qsizetype>(bytes.size()));
    QBuffer buffer(&data);
    QImageReader reader(&buffer, "png");
    return reader.read().convertToFormat(QImage::Format_RGB32);
}

// Reads four bytes, most significant first, which is how PNG stores chunk lengths and CRCs: the
// bytes 0, 0, 0, 13 give 13.
std::uint32_t bigEndian(const Bytes& bytes, std::size_t at) {
    return std::uint32_t(bytes[at]) << 24 | std::uint32_t(bytes[at + 1]) << 16 |
           std::uint32_t(bytes[at + 2]) << 8 | bytes[at + 3];
}

// Each pixel is forced opaque and coloured from a seeded mt19937, so a given size and seed yield
// the same picture on every run.
QImage randomPicture(int width, int height, unsigned seed) {
    std::mt19937 random(seed);
    QImage picture(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            picture.setPixel(x, y, 0xff000000 | (random() & 0xffffff));
    return picture;
}

// A canvas of any size with random indices, and the game palette.
struct RandomCanvas {
    // Every canvas pixel takes the low byte of a random draw, so any of the 256 indices can occur.
    RandomCanvas(int width, int height, unsigned seed) {
        std::mt19937 random(seed);
        canvas = {width, height, width, Bytes(std::size_t(width) * height)};
        for (std::uint8_t& pixel : canvas.pixels)
            pixel = static_cast<std::uint8_t>(random());
        setCompositeHeader(header);
    }
    Canvas canvas;
    CompositeHeader header;
};

TEST(PngFile, ATwoPixelPictureHasTheFormatsBytes) {
    QImage picture(2, 1, QImage::Format_RGB32);
    picture.setPixel(0, 0, qRgb(1, 2, 3));
    picture.setPixel(1, 0, qRgb(0xff, 0x80, 0x00));
    const Bytes file = joined(pngFile(picture));

    // Eight signature bytes, then the IHDR chunk: 4 length bytes, 4 type bytes, 13 data bytes and
    // a 4-byte CRC, which makes 33. That is why the comparison below takes the first 33 bytes.
    const Bytes head = {0x89, 'P',  'N',  'G', '\r', '\n', 0x1a, '\n', // signature
                        0,    0,    0,    13,  'I',  'H',  'D',  'R',
                        0,    0,    0,    2,   0,    0,    0,    1, // 2 x 1
                        8,    2,    0,    0,   0,                   // 8-bit RGB
                        0x7b, 0x40, 0xe8, 0xdd};                    // its CRC
    // Beyond the head, the file must hold at least the 12-byte IEND chunk and more, so the slices
    // below stay inside the file.
    ASSERT_GT(file.size(), head.size() + 12);
    EXPECT_EQ(Bytes(file.begin(), file.begin() + 33), head);
    // IEND has zero length, so it is only its type followed by its CRC.
    const Bytes end = {0, 0, 0, 0, 'I', 'E', 'N', 'D', 0xae, 0x42, 0x60, 0x82};
    EXPECT_EQ(Bytes(file.end() - 12, file.end()), end);

    // The IDAT chunks in between, each with its own CRC, hold one zlib stream
    // of the unfiltered row.
    Bytes stream;
    std::size_t at = 33;
    int chunks = 0;
    // Each chunk is a length, a type, its data and a CRC, which is 12 bytes plus the data. The
    // walk stops when no further chunk header fits before IEND.
    while (at + 12 <= file.size() - 12) {
        const std::size_t length = bigEndian(file, at);
        // Checks that the stated length does not run into IEND before the data and CRC are read.
        ASSERT_LE(at + 12 + length, file.size() - 12);
        EXPECT_EQ(Bytes(file.begin() + at + 4, file.begin() + at + 8), (Bytes{'I', 'D', 'A', 'T'}));
        // The PNG CRC covers the type and the data but not the length, hence the start at + 4 and
        // the span 4 + length.
        EXPECT_EQ(bigEndian(file, at + 8 + length), crc32(0, file.data() + at + 4, 4 + length));
        stream.insert(stream.end(), file.begin() + at + 8, file.begin() + at + 8 + length);
        at += 12 + length;
        ++chunks;
    }
    // The last IDAT chunk must end exactly where IEND begins, with no bytes left over.
    EXPECT_EQ(at, file.size() - 12);
    EXPECT_GE(chunks, 1);
    // A row of two RGB pixels is a filter byte and 6 colour bytes, 7 in all. Filter 0 means the
    // colour bytes follow unchanged.
    Bytes row(7);
    uLongf rowSize = row.size();
    ASSERT_EQ(uncompress(row.data(), &rowSize, stream.data(), stream.size()), Z_OK);
    EXPECT_EQ(row, (Bytes{0, 1, 2, 3, 0xff, 0x80, 0x00}));
}

struct BandCase {
    int width;
    int height;
    int bands;
};

class PngBands : public testing::TestWithParam<BandCase> {};

// The cases include more bands than rows (1 x 1 in 4 bands) and row counts that don't divide
// evenly (33 rows in 7 bands).
TEST_P(PngBands, ReadBackAsTheSamePixels) {
    const BandCase c = GetParam();
    const RandomCanvas random(c.width, c.height, 7);
    // A default MapScene adds no overlay, so the file must show the canvas picture alone.
    const PngFile file = renderMapPng(random.canvas, random.header, MapScene{}, c.bands);
    ASSERT_FALSE(file.bands.empty());
    EXPECT_EQ(file.size, QSize(c.width, c.height));
    EXPECT_TRUE(decoded(joined(file)) == windowPicture(random.canvas, random.header));
}

INSTANTIATE_TEST_SUITE_P(Sizes, PngBands,
                         testing::Values(BandCase{1, 1, 1}, BandCase{1, 1, 4}, BandCase{3, 5, 2},
                                         BandCase{640, 7, 3}, BandCase{1920, 33, 7},
                                         BandCase{5, 2000, 2}));

TEST(PngFile, AnyPictureReadsBackAsItself) {
    for (const QSize size : {QSize(1, 1), QSize(384, 384), QSize(77, 3)}) {
        const QImage picture = randomPicture(size.width(), size.height(), 3);
        EXPECT_TRUE(decoded(joined(pngFile(picture))) == picture) << size.width();
    }
}

// The drawn map, banded or not, is the map painter's picture pixel for pixel:
// rings, roads and hex sides that cross a band's or a step's edge included.
TEST(MapPng, BandsDrawWhatThePainterDraws) {
    // The canvas has the map area's size, so every hex of the lattice lies on it, including those
    // crossing band edges.
    const RandomCanvas random(mapAreaSide, mapAreaSide, 11);
    const QImage picture = windowPicture(random.canvas, random.header);
    Overlay overlay;
    // Outlines and roads alternate by index modulo 3 and 2, so neighbouring hexes differ. i % 64
    // cycles through every combination of the six road bits.
    for (std::size_t i = 0; i < overlay.outlineShown.size(); ++i) {
        overlay.outlineShown[i] = i % 3 != 0;
        overlay.outlineColour[i] = static_cast<ColourValue>(i * 0x2f1b3d & 0xffffff);
        overlay.roadShown[i] = i % 2 == 0;
        overlay.roadPicture[i] = static_cast<std::uint8_t>(i % 64);
    }
    MapScene scene;
    scene.picture = &picture;
    scene.overlay = &overlay;
    scene.hexGridShown = true;
    const QImage painted = renderMap(scene, picture.size());
    for (const int bands : {1, 2, 5}) {
        const PngFile file = renderMapPng(random.canvas, random.header, scene, bands);
        EXPECT_TRUE(decoded(joined(file)) == painted) << bands << " bands";
    }
}

TEST(MapPng, TheCanvasBecomesThePictureTheWindowDraws) {
    Canvas canvas;
    clearCanvas(canvas);
    for (std::size_t i = 0; i < canvas.pixels.size(); ++i)
        canvas.pixels[i] = static_cast<std::uint8_t>(i * 7 + i / 1920);
    CompositeHeader header;
    setCompositeHeader(header);
    // The expected picture is built apart from the code under test: an indexed QImage with the
    // composite palette made opaque, converted by Qt itself.
    QImage indexed(canvas.width, canvas.height, QImage::Format_Indexed8);
    QList<QRgb> colours;
    for (const std::uint32_t rgb : compositePalette)
        colours.push_back(0xff000000 | rgb);
    indexed.setColorTable(colours);
    for (int y = 0; y < canvas.height; ++y)
        std::copy_n(canvas.line(y), canvas.width, indexed.scanLine(y));
    EXPECT_TRUE(windowPicture(canvas, header) == indexed.convertToFormat(QImage::Format_RGB32));
}

} // namespace
} // namespace hq
