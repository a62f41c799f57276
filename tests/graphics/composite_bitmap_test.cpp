#include "common/temp_folder.h"
#include "graphics/composite_bitmap.h"
#include "graphics/map_graphics.h"
#include "graphics/shp_test_files.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <vector>

namespace hq {
namespace {

using Bytes = std::vector<std::uint8_t>;

constexpr std::size_t pixelStart = 1078;
constexpr std::size_t side = 1920;

Bytes blackCompositeFile(const std::filesystem::path& shpFolder, const test::TempFolder& output) {
    Canvas canvas;
    clearCanvas(canvas);
    CompositeHeader header;
    setCompositeHeader(header);
    composeMapGraphics(shpFolder, "MAP07", canvas);
    EXPECT_TRUE(writeCompositeBitmap(output / "BigBmp.bmp", header, canvas));
    return test::bytesOf(output / "BigBmp.bmp");
}

TEST(CompositeBitmap, WithoutTilesIsABlackPictureWithTheFixedHeader) {
    test::TempFolder shpFolder;
    test::TempFolder output;
    const Bytes file = blackCompositeFile(shpFolder.path(), output);
    ASSERT_EQ(file.size(), 3687478u);

    const Bytes expectedHeaders = {
        'B',  'M',              // bfType
        0x36, 0x44, 0x38, 0x00, // bfSize 3687478
        0x00, 0x00, 0x00, 0x00, // bfReserved1, bfReserved2
        0x36, 0x04, 0x00, 0x00, // bfOffBits 1078
        0x28, 0x00, 0x00, 0x00, // biSize 40
        0x80, 0x07, 0x00, 0x00, // biWidth 1920
        0x80, 0x07, 0x00, 0x00, // biHeight 1920
        0x01, 0x00,             // biPlanes 1
        0x08, 0x00,             // biBitCount 8
        0x00, 0x00, 0x00, 0x00, // biCompression 0
        0x00, 0x40, 0x38, 0x00, // biSizeImage 3686400
        0x00, 0x00, 0x00, 0x00, // biXPelsPerMeter
        0x00, 0x00, 0x00, 0x00, // biYPelsPerMeter
        0x00, 0x01, 0x00, 0x00, // biClrUsed 256
        0x00, 0x00, 0x00, 0x00, // biClrImportant
    };
    EXPECT_EQ(Bytes(file.begin(), file.begin() + 54), expectedHeaders);
    EXPECT_TRUE(std::all_of(file.begin() + pixelStart, file.end(), [](auto p) { return p == 0; }));
}

struct PaletteEntry {
    std::size_t index;
    Bytes bytes; // blue, green, red, 0
};

TEST(CompositeBitmap, PaletteEntriesAreBlueGreenRedZero) {
    CompositeHeader header;
    setCompositeHeader(header);
    const auto bytes = compositeHeaderBytes(header);
    const std::vector<PaletteEntry> entries = {
        {0, {0x00, 0x00, 0x00, 0x00}},   {1, {0xF0, 0xF0, 0xF0, 0x00}},
        {16, {0x9C, 0xF4, 0xF4, 0x00}},  {28, {0x08, 0x50, 0x68, 0x00}},
        {48, {0xA0, 0xF0, 0xE8, 0x00}},  {126, {0x04, 0x30, 0xD4, 0x00}},
        {138, {0x00, 0x14, 0x48, 0x00}}, {150, {0x00, 0x00, 0x00, 0x00}},
        {232, {0xFC, 0xFC, 0xFC, 0x00}}, {233, {0xF4, 0xF0, 0xF0, 0x00}},
        {249, {0x84, 0x64, 0x64, 0x00}}, {255, {0x00, 0x00, 0x00, 0x00}},
    };
    for (const PaletteEntry& entry : entries) {
        const auto start = bytes.begin() + 54 + 4 * static_cast<std::ptrdiff_t>(entry.index);
        EXPECT_EQ(Bytes(start, start + 4), entry.bytes) << "entry " << entry.index;
    }
}

TEST(CompositeBitmap, HeaderBytesFollowTheRecordFieldByField) {
    // An imported file's header goes out as it came in, whatever its values.
    CompositeHeader header;
    header.bfType = {'X', 'Y'};
    header.bfSize = 0x01020304;
    header.bfReserved1 = 0x0506;
    header.bfReserved2 = 0x0708;
    header.bfOffBits = 0x090A0B0C;
    header.biSize = 0x0D0E0F10;
    header.biWidth = -2;
    header.biHeight = 0x11121314;
    header.biPlanes = 0x1516;
    header.biBitCount = 0x1718;
    header.biCompression = 0x191A1B1C;
    header.biSizeImage = 0x1D1E1F20;
    header.biXPelsPerMeter = 0x21222324;
    header.biYPelsPerMeter = 0x25262728;
    header.biClrUsed = 0x292A2B2C;
    header.biClrImportant = 0x2D2E2F30;
    header.palette[255] = {0xA1, 0xA2, 0xA3, 0xA4};
    const auto bytes = compositeHeaderBytes(header);
    const Bytes expected = {'X',  'Y',  0x04, 0x03, 0x02, 0x01, 0x06, 0x05, 0x08, 0x07, 0x0C,
                            0x0B, 0x0A, 0x09, 0x10, 0x0F, 0x0E, 0x0D, 0xFE, 0xFF, 0xFF, 0xFF,
                            0x14, 0x13, 0x12, 0x11, 0x16, 0x15, 0x18, 0x17, 0x1C, 0x1B, 0x1A,
                            0x19, 0x20, 0x1F, 0x1E, 0x1D, 0x24, 0x23, 0x22, 0x21, 0x28, 0x27,
                            0x26, 0x25, 0x2C, 0x2B, 0x2A, 0x29, 0x30, 0x2F, 0x2E, 0x2D};
    EXPECT_EQ(Bytes(bytes.begin(), bytes.begin() + 54), expected);
    EXPECT_EQ(Bytes(bytes.end() - 4, bytes.end()), (Bytes{0xA1, 0xA2, 0xA3, 0xA4}));
}

TEST(CompositeBitmap, StorageRowsGoOutBottomLineFirst) {
    Canvas canvas;
    clearCanvas(canvas);
    canvas.line(1919)[0] = 42; // bottom left of the picture
    canvas.line(0)[1919] = 43; // top right
    canvas.line(0)[0] = 44;    // top left
    CompositeHeader header;
    setCompositeHeader(header);
    const Bytes file = compositeBitmapBytes(header, canvas);
    ASSERT_EQ(file.size(), 3687478u);
    EXPECT_EQ(file[1078], 42);
    EXPECT_EQ(file.back(), 43);
    EXPECT_EQ(file[1078 + 1919 * side], 44);
}

TEST(CompositeBitmap, TileZeroZeroFillsTheLastStoredRows) {
    test::TempFolder shpFolder;
    test::TempFolder output;
    test::writeBytes(shpFolder / "MAP0700.SHP", test::solidTile(640, 480, 7, 3));
    Canvas canvas;
    clearCanvas(canvas);
    CompositeHeader header;
    setCompositeHeader(header);
    composeMapGraphics(shpFolder.path(), "MAP07", canvas);
    ASSERT_TRUE(writeCompositeBitmap(output / "BigBmp.bmp", header, canvas));
    const Bytes file = test::bytesOf(output / "BigBmp.bmp");
    ASSERT_EQ(file.size(), 3687478u);

    for (std::size_t row = 0; row < side; ++row) {
        const auto* stored = file.data() + pixelStart + row * side;
        // The tile's top line (index 3) is the last stored row.
        const std::uint8_t tileIndex = row == 1919 ? 3 : row >= 1440 ? 7 : 0;
        ASSERT_TRUE(std::all_of(stored, stored + 640, [&](auto p) { return p == tileIndex; }))
            << "row " << row;
        ASSERT_TRUE(std::all_of(stored + 640, stored + side, [](auto p) { return p == 0; }))
            << "row " << row;
    }
}

TEST(CompositeBitmap, WriteReplacesAnOldFileAndReportsFailure) {
    test::TempFolder output;
    test::writeText(output / "BigBmp.bmp", "old picture");
    Canvas canvas;
    clearCanvas(canvas);
    CompositeHeader header;
    setCompositeHeader(header);
    ASSERT_TRUE(writeCompositeBitmap(output / "BigBmp.bmp", header, canvas));
    EXPECT_EQ(test::bytesOf(output / "BigBmp.bmp"), compositeBitmapBytes(header, canvas));
    EXPECT_EQ(writeCompositeBitmap(output / "missing" / "BigBmp.bmp", header, canvas).error,
              std::errc::no_such_file_or_directory);
}

TEST(ClearCanvas, MakesAnyCanvasAllBlack1920Square) {
    Canvas canvas{3, 5, 4, Bytes(20, 9)};
    clearCanvas(canvas);
    EXPECT_EQ(canvas.width, 1920);
    EXPECT_EQ(canvas.height, 1920);
    EXPECT_EQ(canvas.stride, 1920);
    ASSERT_EQ(canvas.pixels.size(), 3686400u);
    EXPECT_TRUE(
        std::all_of(canvas.pixels.begin(), canvas.pixels.end(), [](auto p) { return p == 0; }));
}

} // namespace
} // namespace hq
