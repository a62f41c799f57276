/*
 * Checks the 1920 x 1920 composite bitmap: clearCanvas makes a black canvas, setCompositeHeader
 * fills a fixed 8-bit header and the game palette, composeMapGraphics draws the MAP07 tiles found
 * in a folder, and compositeBitmapBytes or writeCompositeBitmap turn header and canvas into 1078
 * header bytes followed by the canvas's storage rows. The tests pin the header field by field, the
 * palette against the game's table in blue, green, red, zero order, the bottom-line-first row
 * order, where tile 00 lands, and how writing replaces an old file or fails.
 */
#include "common/temp_folder.h"
#include "graphics/composite_bitmap.h"
#include "graphics/map_graphics.h"
#include "graphics/shp_test_files.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <vector>

namespace hq {
namespace {

using Bytes = std::vector<std::uint8_t>;

// A 14-byte file header, a 40-byte info header and 256 four-byte palette entries: 14 + 40 + 1024.
constexpr std::size_t pixelStart = 1078;
constexpr std::size_t side = 1920;

// Builds the composite from whatever MAP07 tiles shpFolder holds, in the same order as the other
// tests (clear, header, compose, write), and returns the written file's bytes; a failed write is
// recorded by EXPECT_TRUE but the read still runs.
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
    // 1078 header bytes plus 1920 * 1920 = 3686400 pixel bytes.
    ASSERT_EQ(file.size(), 3687478u);

    // Little-endian: bfSize 0x00384436 is 3687478, bfOffBits 0x436 is 1078 and biSizeImage
    // 0x384000 is 3686400; both resolutions are zero.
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
    // With no tile files the whole picture stays at palette index 0.
    EXPECT_TRUE(std::all_of(file.begin() + pixelStart, file.end(), [](auto p) { return p == 0; }));
}

// One expected palette entry: its index and the four bytes found at offset 54 + 4 * index.
struct PaletteEntry {
    std::size_t index;
    Bytes bytes; // blue, green, red, 0
};

TEST(CompositeBitmap, PaletteEntriesAreBlueGreenRedZero) {
    CompositeHeader header;
    setCompositeHeader(header);
    const auto bytes = compositeHeaderBytes(header);
    // Table colour F4F49C for entry 16 becomes 9C F4 F4 00: red comes third and the fourth byte is
    // zero.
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

// The game's palette as its table gives it, eight entries a line, each RRGGBB.
TEST(CompositeBitmap, PaletteHoldsEveryEntryOfTheGamesTable) {
    const std::vector<std::string> table = {
        "000000 F0F0F0 E0E0E0 D4D4D4 C4C4C4 B8B8B8 A8A8A8 9C9C9C", // 0-7
        "909090 808080 747474 646464 585858 484848 000000 000000", // 8-15
        "F4F49C E8E488 DCD878 D0CC68 C4BC5C B8B04C ACA040 A49434", // 16-23
        "988428 000000 000000 000000 685008 5C4404 000000 000000", // 24-31
        "000000 000000 7C7858 88845C 908C64 9C9868 A4A070 ACA874", // 32-39
        "B8B47C C0BC80 CCC888 D4D08C DCDC94 E8E898 F0F09C FCFCA4", // 40-47
        "E8F0A0 D8E89C CCDC98 BCD494 B0C890 A4C08C 9CB888 94AC84", // 48-55
        "8CA480 849C7C 7C9074 748870 6C8068 6C785C 6C7454 000000", // 56-63
        "685848 604C3C 584030 503428 482C20 000000 000000 000000", // 64-71
        "000000 643450 703850 803C50 000000 8C4048 904044 944444", // 72-79
        "9C4C44 A05848 A8604C B06C50 B47854 BC8458 C08C5C C89C60", // 80-87
        "D0A864 000000 000000 60501C 6C5824 78642C 887034 947840", // 88-95
        "000000 D4B06C D8BC74 DCC480 E0CC88 E4D494 E8DC9C ECE4A8", // 96-103
        "F0ECB4 F8F4C0 FCFCCC FCF4A4 FCFC80 FCF474 F8E86C F8E064", // 104-111
        "F8D458 F8C450 F8B848 F8A83C F89834 F8882C F87824 F86418", // 112-119
        "000000 000000 000000 000000 000000 000000 D43004 000000", // 120-127
        "000000 000000 000000 000000 000000 000000 8C2000 000000", // 128-135
        "000000 000000 481400 000000 000000 000000 000000 000000", // 136-143
        "804C14 905C20 A0702C B0843C BC904C C89C58 000000 D0B074", // 144-151
        "D0B884 D4C094 D8C49C E0C8A8 E4CCB4 ECD4C0 F0DCCC F8E4D8", // 152-159
        "F0D0CC E4C4C8 DCB8C4 D4B0C4 CCA8C8 C09CC4 B094BC 9C8CB4", // 160-167
        "8C84AC 8478A4 787098 706890 686088 605880 584C78 000000", // 168-175
        "000000 000000 000000 64748C 688094 709098 78A0A0 80A8A4", // 176-183
        "8CB0A4 94B8A8 9CC0A8 A4C4AC ACCCB0 BCD4B8 C8DCC0 D8E4CC", // 184-191
        "B4D8C4 ACD0C0 A4CCC0 9CC4C0 98BCBC 90B0B8 8CA4B0 849CAC", // 192-199
        "7C90A4 7880A0 707898 6C6C94 646C88 5C6C7C 586C70 506464", // 200-207
        "485854 404C48 38443C 000000 000000 000000 000000 505C50", // 208-215
        "5C645C 647064 6C786C 788078 808C80 889488 949C94 9CA89C", // 216-223
        "A4B0A4 B0B8B0 BCC4BC C4CCC4 D0D4D0 D8E0D8 E4E8E4 000000", // 224-231
        "FCFCFC F0F0F4 E4E4EC DCDCE4 D0D0E0 C8C8D8 C0C0D0 B4B4C8", // 232-239
        "ACACC4 A4A4BC 9C9CB4 9494B0 8C8CA8 8484A0 7C7C98 747494", // 240-247
        "6C6C8C 646484 000000 000000 000000 000000 000000 000000", // 248-255
    };
    ASSERT_EQ(table.size(), 32u);
    CompositeHeader header;
    setCompositeHeader(header);
    const auto bytes = compositeHeaderBytes(header);
    for (std::size_t line = 0; line < table.size(); ++line) {
        std::istringstream entries(table[line]);
        for (std::size_t k = 8 * line; k < 8 * line + 8; ++k) {
            std::string rgb;
            entries >> rgb;
            // Base 16 reads RRGGBB as 0xRRGGBB, so the low byte is blue: "D43004" for entry 126
            // gives 0x04, 0x30, 0xD4, 0.
            const auto value = static_cast<std::uint32_t>(std::stoul(rgb, nullptr, 16));
            const Bytes expected = {static_cast<std::uint8_t>(value & 0xff),
                                    static_cast<std::uint8_t>((value >> 8) & 0xff),
                                    static_cast<std::uint8_t>(value >> 16), 0};
            const auto start = bytes.begin() + 54 + 4 * static_cast<std::ptrdiff_t>(k);
            EXPECT_EQ(Bytes(start, start + 4), expected) << "entry " << k;
        }
    }
}

TEST(CompositeBitmap, HeaderBytesFollowTheRecordFieldByField) {
    // An imported file's header goes out as it came in, whatever its values.
    CompositeHeader header;
    // Each field gets a distinct value, so a swapped, shortened or misplaced field shows in the
    // expected bytes.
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
    // Each field goes out little-endian; biWidth -2 becomes FE FF FF FF in two's complement.
    const Bytes expected = {'X',  'Y',  0x04, 0x03, 0x02, 0x01, 0x06, 0x05, 0x08, 0x07, 0x0C,
                            0x0B, 0x0A, 0x09, 0x10, 0x0F, 0x0E, 0x0D, 0xFE, 0xFF, 0xFF, 0xFF,
                            0x14, 0x13, 0x12, 0x11, 0x16, 0x15, 0x18, 0x17, 0x1C, 0x1B, 0x1A,
                            0x19, 0x20, 0x1F, 0x1E, 0x1D, 0x24, 0x23, 0x22, 0x21, 0x28, 0x27,
                            0x26, 0x25, 0x2C, 0x2B, 0x2A, 0x29, 0x30, 0x2F, 0x2E, 0x2D};
    EXPECT_EQ(Bytes(bytes.begin(), bytes.begin() + 54), expected);
    // Palette entries are copied as stored, their four bytes not reordered, and entry 255 ends the
    // header.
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

// Tile MAP0700 covers the picture's top-left 640 x 480 pixels, so its 480 lines become stored rows
// 1440 to 1919 (1920 - 480 = 1440), and columns 640 onward stay black.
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

// An existing file of other content is overwritten with exactly compositeBitmapBytes, and a
// missing parent folder makes the result carry std::errc::no_such_file_or_directory.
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
    // A 3 x 5 canvas with stride 4 and 20 bytes of index 9: clearCanvas has to replace size,
    // stride and contents, not just zero the old bytes.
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
