/*
 * Checks the 8-bit bitmap importer end to end: parseCompositeHeader turns raw bytes into a
 * CompositeHeader, importBmpBytes validates a whole file and fills a Canvas and an SHP-style
 * palette block, importBmpFile does the same from disk, and bmpImportErrorText turns a
 * BmpImportError into a message. Test files come from test::bmpBytes, which lays out a bitmap
 * field by field from a HandMadeBmp, so a case changes one field and checks which error wins. The
 * parameterised suites also pin down the order of the checks: format before size, and size and
 * pixel count before the pixel-length check, with a short file judged only by the bytes it has.
 */
#include "common/temp_folder.h"
#include "graphics/bmp_import.h"
#include "graphics/bmp_test_files.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace hq {
namespace {

using Bytes = std::vector<std::uint8_t>;
using test::HandMadeBmp;

// Width 1001 pads to a stride of (1001 + 3) / 4 * 4 = 1004, and the default 256-entry palette puts
// the pixels at 14 + 40 + 1024 = 1078, so bfSize is 1078 + 3 * 1004 and biSizeImage is 3012; the
// lower-case type and the negative height are kept as written.
TEST(ParseCompositeHeader, ReadsEveryFieldOfAHandMadeHeader) {
    HandMadeBmp bmp;
    bmp.type = "bm";
    bmp.width = 1001;
    bmp.height = -3;
    bmp.offBits = 2000;
    bmp.colorsUsed = 16;
    const CompositeHeader header = parseCompositeHeader(test::bmpBytes(bmp));

    EXPECT_EQ(header.bfType[0], 'b');
    EXPECT_EQ(header.bfType[1], 'm');
    EXPECT_EQ(header.bfSize, 1078u + 1004u * 3u);
    EXPECT_EQ(header.bfOffBits, 2000u);
    EXPECT_EQ(header.biSize, 40u);
    EXPECT_EQ(header.biWidth, 1001);
    EXPECT_EQ(header.biHeight, -3);
    EXPECT_EQ(header.biPlanes, 1u);
    EXPECT_EQ(header.biBitCount, 8u);
    EXPECT_EQ(header.biCompression, 0u);
    EXPECT_EQ(header.biSizeImage, 1004u * 3u);
    // 2835 is what bmpBytes writes for both resolutions, and the parser keeps it unchanged.
    EXPECT_EQ(header.biXPelsPerMeter, 2835);
    EXPECT_EQ(header.biClrUsed, 16u);
    // The file uses 16 entries: the ones after them are black whatever bytes follow.
    const std::array<std::uint8_t, 4> entry15{test::paletteBlue(15), test::paletteGreen(15),
                                              test::paletteRed(15), 0};
    // palette[k] keeps the file's byte order of blue, green, red, reserved rather than converting
    // to red first.
    EXPECT_EQ(header.palette[15], entry15);
    EXPECT_EQ(header.palette[16], (std::array<std::uint8_t, 4>{}));
    EXPECT_EQ(header.palette[200], (std::array<std::uint8_t, 4>{}));
}

// Parsing then serialising must give back the first 1078 bytes unchanged, even for a 24-bit,
// compressed, top-down header that importBmpBytes refuses; the default 256 colours make the whole
// palette part of the round trip.
TEST(ParseCompositeHeader, IsTheInverseOfTheHeaderBytes) {
    HandMadeBmp bmp;
    bmp.width = 77;
    bmp.height = -1500;
    bmp.bitCount = 24;
    bmp.compression = 2;
    const Bytes file = test::bmpBytes(bmp);
    const auto bytes = compositeHeaderBytes(parseCompositeHeader(file));
    EXPECT_EQ(Bytes(bytes.begin(), bytes.end()), Bytes(file.begin(), file.begin() + 1078));
}

// bfSize occupies offsets 2 to 5; with only three of its bytes present it reads 0 rather than a
// partly filled value, and later fields such as biWidth read 0 too.
TEST(ParseCompositeHeader, FieldsPastTheEndReadZero) {
    const Bytes bytes = {'B', 'M', 0x10, 0x20, 0x30}; // bfSize cut off after three bytes
    const CompositeHeader header = parseCompositeHeader(bytes);
    EXPECT_EQ(header.bfType[0], 'B');
    EXPECT_EQ(header.bfSize, 0u);
    EXPECT_EQ(header.biWidth, 0);
}

// One import case: the suffix of the test's name, the bitmap to build and the error importBmpBytes
// must report for it.
struct CheckCase {
    std::string name;
    HandMadeBmp bmp;
    BmpImportError expected;
};

// A default HandMadeBmp (8 bits, 256 colours, 40-byte info header, all pixels written) with only
// its size changed; a negative height makes a top-down file.
HandMadeBmp sized(std::int32_t width, std::int32_t height) {
    HandMadeBmp bmp;
    bmp.width = width;
    bmp.height = height;
    return bmp;
}

// Takes the bitmap by value, lets the lambda edit that copy and returns it, so a case can be built
// in one expression inside testing::Values.
HandMadeBmp with(HandMadeBmp bmp, auto change) {
    change(bmp);
    return bmp;
}

// Files whose size check would fail hold no pixels: the check must come first.
HandMadeBmp headerOnly(std::int32_t width, std::int32_t height) {
    // pixelBytes = 0 makes bmpBytes write the headers and palette with no pixel bytes at all, so
    // an import that reached the pixel-length check would report TooShort instead of the expected
    // error.
    return with(sized(width, height), [](auto& b) { b.pixelBytes = 0; });
}

class ImportChecks : public testing::TestWithParam<CheckCase> {};

// Besides the error itself, any failing case must leave canvas.pixels empty.
TEST_P(ImportChecks, GiveTheirOwnError) {
    const BmpImport result = importBmpBytes(test::bmpBytes(GetParam().bmp));
    EXPECT_EQ(result.error, GetParam().expected);
    if (GetParam().expected != BmpImportError::None) {
        EXPECT_TRUE(result.canvas.pixels.empty());
    }
}

// The type check ignores case; 24 bits or compression 1 give WrongFormat even on an oversized
// file, so format comes before size; 1920 is the largest accepted side and a negative height
// counts by its magnitude, INT32_MIN included; zero or negative widths give NoPixels; width 5
// stores lines of 8 bytes, so 15 or 13 of the 16 pixel bytes are TooShort, the last line needing
// its padding too; bfOffBits 1079 needs 1079 + 16 = 1095 of the 1094 bytes written, so it is
// TooShort.
INSTANTIATE_TEST_SUITE_P(
    Files, ImportChecks,
    testing::Values(
        CheckCase{"UpperCaseBm", sized(5, 2), BmpImportError::None},
        CheckCase{"LowerCaseBm", with(sized(5, 2), [](auto& b) { b.type = "bm"; }),
                  BmpImportError::None},
        CheckCase{"MixedCaseBm", with(sized(5, 2), [](auto& b) { b.type = "bM"; }),
                  BmpImportError::None},
        CheckCase{"NotBm", with(sized(5, 2), [](auto& b) { b.type = "BA"; }),
                  BmpImportError::WrongFormat},
        CheckCase{"TwentyFourBitAndTooLarge",
                  with(headerOnly(3000, 3000), [](auto& b) { b.bitCount = 24; }),
                  BmpImportError::WrongFormat},
        CheckCase{"RunLengthCodedAndTooLarge",
                  with(headerOnly(2500, 100), [](auto& b) { b.compression = 1; }),
                  BmpImportError::WrongFormat},
        CheckCase{"TooWide", headerOnly(1921, 100), BmpImportError::TooLarge},
        CheckCase{"TooHigh", headerOnly(100, 1921), BmpImportError::TooLarge},
        CheckCase{"TooHighTopDown", headerOnly(100, -1921), BmpImportError::TooLarge},
        CheckCase{"LargestHeightTopDown", headerOnly(100, INT32_MIN), BmpImportError::TooLarge},
        CheckCase{"LargestSize", sized(1920, 1920), BmpImportError::None},
        CheckCase{"TopDown", sized(5, -2), BmpImportError::None},
        CheckCase{"ZeroWidth", sized(0, 10), BmpImportError::NoPixels},
        CheckCase{"ZeroHeight", sized(10, 0), BmpImportError::NoPixels},
        CheckCase{"NegativeWidth", headerOnly(-8, 10), BmpImportError::NoPixels},
        CheckCase{"SixteenColours", with(sized(5, 2), [](auto& b) { b.colorsUsed = 16; }),
                  BmpImportError::None},
        CheckCase{"ThreeHundredColours", with(sized(5, 2), [](auto& b) { b.colorsUsed = 300; }),
                  BmpImportError::TooManyColours},
        CheckCase{"PixelsCutShort", with(sized(5, 2), [](auto& b) { b.pixelBytes = 8 + 7; }),
                  BmpImportError::TooShort},
        CheckCase{"NoPaddingOnTheLastLine",
                  with(sized(5, 2), [](auto& b) { b.pixelBytes = 8 + 5; }),
                  BmpImportError::TooShort},
        CheckCase{"Version5Header", with(sized(5, 2), [](auto& b) { b.infoHeaderSize = 124; }),
                  BmpImportError::None},
        CheckCase{"Version4Header", with(sized(5, 2), [](auto& b) { b.infoHeaderSize = 108; }),
                  BmpImportError::None},
        CheckCase{"Os2Header", with(sized(5, 2), [](auto& b) { b.infoHeaderSize = 12; }),
                  BmpImportError::WrongFormat},
        CheckCase{"HeaderSizeBeyondTheFile",
                  with(sized(5, 2), [](auto& b) { b.infoHeaderSize = 0xFFFFFFF0; }),
                  BmpImportError::TooShort},
        CheckCase{"PaletteOfItsColoursOnly",
                  with(sized(5, 2),
                       [](auto& b) {
                           // Two entries and two colours put the pixels at 14 + 40 + 8 = 62, right
                           // after a palette much shorter than 256 entries, and the file is still
                           // accepted.
                           b.colorsUsed = 2;
                           b.paletteEntries = 2;
                       }),
                  BmpImportError::None},
        CheckCase{"ZeroColoursMeansAFullPaletteTheFileLacks",
                  with(sized(5, 2),
                       [](auto& b) {
                           // biClrUsed 0 stands for 256 entries, 1024 bytes after the 54 header
                           // bytes, but the file is only 54 + 64 + 16 = 134 bytes long, so
                           // TooShort wins even though bfOffBits (118) lies inside that implied
                           // palette.
                           b.colorsUsed = 0;
                           b.paletteEntries = 16;
                       }),
                  BmpImportError::TooShort},
        CheckCase{"PixelsPastTheEnd", with(sized(5, 2), [](auto& b) { b.offBits = 1079; }),
                  BmpImportError::TooShort},
        CheckCase{"PixelsFarPastTheEnd", with(sized(5, 2), [](auto& b) { b.offBits = 0xFFFFFFFF; }),
                  BmpImportError::TooShort},
        CheckCase{"PixelsInsideTheHeader", with(sized(5, 2), [](auto& b) { b.offBits = 40; }),
                  BmpImportError::PixelsInHeader},
        CheckCase{"PixelsOffsetZero", with(sized(5, 2), [](auto& b) { b.offBits = 0; }),
                  BmpImportError::PixelsInHeader}),
    [](const auto& info) { return info.param.name; });

// A bitmap that bmpBytes builds in full and the test then cuts to length bytes, with the error the
// prefix must give.
struct ShortFileCase {
    std::string name;
    std::size_t length;
    HandMadeBmp bmp;
    BmpImportError expected;
};

class ShortFiles : public testing::TestWithParam<ShortFileCase> {};

TEST_P(ShortFiles, FailTheFormatCheckOnlyWithTheBytesThere) {
    Bytes file = test::bmpBytes(GetParam().bmp);
    file.resize(GetParam().length);
    EXPECT_EQ(importBmpBytes(file).error, GetParam().expected);
}

// Empty and 20-byte BM prefixes are TooShort; one byte that is not 'B' is already WrongFormat, and
// 40 bytes reach biBitCount at offset 28, so those prefixes are refused as the wrong format; a
// 5000-square header in 60 bytes lacks its palette and gives TooShort rather than TooLarge, and
// 1077 bytes misses the last palette byte.
INSTANTIATE_TEST_SUITE_P(
    Files, ShortFiles,
    testing::Values(
        ShortFileCase{"Empty", 0, sized(5, 2), BmpImportError::TooShort},
        ShortFileCase{"TwentyBytes", 20, sized(5, 2), BmpImportError::TooShort},
        ShortFileCase{"TwentyBytesNotBm", 20, with(sized(5, 2), [](auto& b) { b.type = "PK"; }),
                      BmpImportError::WrongFormat},
        ShortFileCase{"OneByteNotB", 1, with(sized(5, 2), [](auto& b) { b.type = "XM"; }),
                      BmpImportError::WrongFormat},
        ShortFileCase{"FortyBytesOf24Bit", 40, with(sized(5, 2), [](auto& b) { b.bitCount = 24; }),
                      BmpImportError::WrongFormat},
        ShortFileCase{"PaletteCutShort", 1077, sized(5, 2), BmpImportError::TooShort},
        ShortFileCase{"HugeButCut", 60, headerOnly(5000, 5000), BmpImportError::TooShort}),
    [](const auto& info) { return info.param.name; });

// Width 1001 stores 1004 bytes a line, so three padding bytes follow each line's last pixel; the
// canvas keeps the file's bottom-up order and stride, so its pixels equal every byte from offset
// 1078 to the end.
TEST(ImportBmpBytes, OddWidthKeepsEachLinePaddedInFileOrder) {
    const HandMadeBmp bmp = sized(1001, 3);
    const Bytes file = test::bmpBytes(bmp);
    const BmpImport result = importBmpBytes(file);
    ASSERT_EQ(result.error, BmpImportError::None);

    EXPECT_EQ(result.pictureWidth, 1001);
    EXPECT_EQ(result.pictureHeight, 3);
    EXPECT_EQ(result.canvas.width, 1001);
    EXPECT_EQ(result.canvas.height, 3);
    EXPECT_EQ(result.canvas.stride, 1004);
    EXPECT_EQ(result.canvas.pixels, Bytes(file.begin() + 1078, file.end()));
    // line(y) counts picture lines from the top; sampling the first, middle and last columns of
    // each line shows that no padding shifts the lines after it.
    for (int y = 0; y < 3; ++y)
        for (int x : {0, 1, 500, 999, 1000})
            EXPECT_EQ(result.canvas.line(y)[x], test::picturePixel(x, y)) << x << "," << y;
    // Storage row 0 is the bottom line; its padding comes right after pixel 1000.
    EXPECT_EQ(result.canvas.storageRow(0)[1000], test::picturePixel(1000, 2));
    // Index 1001 is the first padding byte, which is 0xEE in every hand-made file.
    EXPECT_EQ(result.canvas.storageRow(0)[1001], test::paddingByte);
}

// A negative height only changes the stored order: the lines are reversed into bottom-up storage,
// so both files give identical canvas bytes, while the header keeps biHeight -5 and pictureHeight
// is its magnitude.
TEST(ImportBmpBytes, TopDownFileGivesTheCanvasOfItsBottomUpTwin) {
    const BmpImport bottomUp = importBmpBytes(test::bmpBytes(sized(7, 5)));
    const BmpImport topDown = importBmpBytes(test::bmpBytes(sized(7, -5)));
    ASSERT_EQ(topDown.error, BmpImportError::None);
    EXPECT_EQ(topDown.header.biHeight, -5);
    EXPECT_EQ(topDown.pictureHeight, 5);
    EXPECT_EQ(topDown.canvas.height, 5);
    // Width 7 pads to a stride of 8.
    EXPECT_EQ(topDown.canvas.stride, 8);
    EXPECT_EQ(topDown.canvas.pixels, bottomUp.canvas.pixels);
    EXPECT_EQ(topDown.canvas.line(0)[6], test::picturePixel(6, 0));
}

// Concatenates the pieces in order, so the hand-written file below reads like its layout.
Bytes joined(std::initializer_list<Bytes> pieces) {
    Bytes out;
    for (const Bytes& piece : pieces)
        out.insert(out.end(), piece.begin(), piece.end());
    return out;
}

// A 2 x 2 bitmap as painting programs write it: a version 5 info header, a
// palette of the two colours it uses, pixels right after the palette.
TEST(ImportBmpBytes, ReadsAVersion5FileByItsOwnLayout) {
    // A 14-byte file header, a 124-byte info header and an 8-byte palette put the pixels at 14 +
    // 124 + 8 = 146, and the eight pixel bytes end the file at 154.
    const Bytes file = joined({
        {'B', 'M', 154, 0, 0, 0, 0, 0, 0, 0, 146, 0, 0, 0},             // size 154, pixels at 146
        {124, 0, 0, 0, 2, 0, 0, 0, 2, 0, 0, 0, 1, 0, 8, 0, 0, 0, 0, 0}, // 2 x 2, 8 bits
        {8, 0, 0, 0, 0x13, 0x0B, 0, 0, 0x13, 0x0B, 0, 0, 2, 0, 0, 0, 2, 0, 0, 0}, // 2 colours
        {0, 0, 0xFF, 0, 0, 0xFF, 0, 0, 0xFF, 0, 0, 0, 0, 0, 0, 0xFF},             // colour masks
        {'B', 'G', 'R', 's'},                                                     // sRGB
        Bytes(48, 0),                                     // endpoints, gamma
        {4, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, // intent, no profile
        {0x10, 0x20, 0x30, 0, 0xC0, 0xB0, 0xA0, 0},       // blue, green, red of 2 entries
        {1, 0, 0, 0, 0, 1, 0, 0},                         // bottom line 1 0, top line 0 1
    });
    // Guards the hand count of the bytes above; a miscount would move the palette or the pixels.
    ASSERT_EQ(file.size(), 154u);
    const BmpImport result = importBmpBytes(file);
    ASSERT_EQ(result.error, BmpImportError::None);

    EXPECT_EQ(result.pictureWidth, 2);
    EXPECT_EQ(result.pictureHeight, 2);
    EXPECT_EQ(result.canvas.stride, 4);
    // Two lines of two pixels padded to four bytes, kept in the file's bottom-up order.
    EXPECT_EQ(result.canvas.pixels, (Bytes{1, 0, 0, 0, 0, 1, 0, 0}));
    // The block starts with the 32-bit value 255, then index, red, green, blue: file entry 0,
    // stored as 0x10 0x20 0x30 (blue, green, red), becomes 0, 0x30, 0x20, 0x10.
    Bytes palette = {255, 0, 0, 0, 0, 0x30, 0x20, 0x10, 1, 0xA0, 0xB0, 0xC0};
    // Entries past the file's two colours come out black but still carry their index.
    for (int k = 2; k < 256; ++k)
        palette.insert(palette.end(), {static_cast<std::uint8_t>(k), 0, 0, 0});
    const auto& block = result.importedPalette.bytes;
    EXPECT_EQ(Bytes(block.begin(), block.end()), palette);
}

// One palette and spacing variant: info header size, biClrUsed, entries actually written, 0xAB
// bytes between the palette and the pixels, and 0xAB bytes after the pixels.
struct LayoutCase {
    std::string name;
    std::uint32_t infoHeaderSize;
    std::uint32_t colorsUsed;
    int paletteEntries;
    std::size_t gapBytes;
    std::size_t trailingBytes;
};

class ImportLayouts : public testing::TestWithParam<LayoutCase> {};

// Whatever the header's size, the palette's length and what lies between the
// palette and the pixels or after them, the same picture and colours come in.
TEST_P(ImportLayouts, GiveThePictureAndTheColoursTheFileHolds) {
    // Every variant uses a 9 x 4 picture with a stride of 12, so only the layout differs between
    // instances.
    const LayoutCase& layout = GetParam();
    HandMadeBmp bmp = sized(9, 4);
    bmp.infoHeaderSize = layout.infoHeaderSize;
    bmp.colorsUsed = layout.colorsUsed;
    bmp.paletteEntries = layout.paletteEntries;
    bmp.gapBytes = layout.gapBytes;
    bmp.trailingBytes = layout.trailingBytes;
    const BmpImport result = importBmpBytes(test::bmpBytes(bmp));
    ASSERT_EQ(result.error, BmpImportError::None);

    EXPECT_EQ(result.canvas.pixels, test::storedLines(9, 4));
    test::TempFolder folder; // read from a file, its own buffer becomes the canvas
    test::writeBytes(folder / "picture.bmp", test::bmpBytes(bmp));
    EXPECT_EQ(importBmpFile(folder / "picture.bmp").canvas.pixels, test::storedLines(9, 4));
    // Only the first paletteEntries entries have colours; for Win3SixteenEntries, entries 16 to
    // 255 must come out as k, 0, 0, 0.
    Bytes palette = {255, 0, 0, 0};
    for (int k = 0; k < 256; ++k) {
        const bool inFile = k < layout.paletteEntries;
        palette.insert(palette.end(), {static_cast<std::uint8_t>(k),
                                       inFile ? test::paletteRed(k) : std::uint8_t{0},
                                       inFile ? test::paletteGreen(k) : std::uint8_t{0},
                                       inFile ? test::paletteBlue(k) : std::uint8_t{0}});
    }
    const auto& block = result.importedPalette.bytes;
    EXPECT_EQ(Bytes(block.begin(), block.end()), palette);
}

// Version5GapAndProfileAfterThePixels puts 6 bytes before the pixels and 3000 after them, so the
// pixels are found only by following bfOffBits and trailing bytes are no error; Win3ZeroMeansFull
// and Version4Full need biClrUsed 0 to read all 256 entries.
INSTANTIATE_TEST_SUITE_P(Files, ImportLayouts,
                         testing::Values(LayoutCase{"Win3Full", 40, 256, 256, 0, 0},
                                         LayoutCase{"Win3ZeroMeansFull", 40, 0, 256, 0, 0},
                                         LayoutCase{"Win3SixteenEntries", 40, 16, 16, 0, 0},
                                         LayoutCase{"Version4Full", 108, 0, 256, 0, 0},
                                         LayoutCase{"Version5Full", 124, 256, 256, 0, 0},
                                         LayoutCase{"Version5SixteenEntries", 124, 16, 16, 0, 0},
                                         LayoutCase{"Version5GapAndProfileAfterThePixels", 124, 16,
                                                    16, 6, 3000},
                                         LayoutCase{"OneEntry", 40, 1, 1, 0, 0}),
                         [](const auto& info) { return info.param.name; });

// A file of exactly largestBitmapFileSize bytes, with 0xAB filler after its pixels, is still
// accepted; one byte more gives FileTooLong and no pixels.
TEST(ImportBmpBytes, FileTooLongToCopyWholeIsRefused) {
    Bytes file = test::bmpBytes(sized(5, 2));
    file.resize(largestBitmapFileSize, 0xAB); // what may follow the pixels
    EXPECT_EQ(importBmpBytes(file).error, BmpImportError::None);
    file.push_back(0xAB);
    const BmpImport refused = importBmpBytes(file);
    EXPECT_EQ(refused.error, BmpImportError::FileTooLong);
    EXPECT_TRUE(refused.canvas.pixels.empty());
    // The format check still comes first.
    file[28] = 24;
    // Offset 28 is biBitCount (the 14-byte file header, then biSize, biWidth, biHeight and
    // biPlanes), so writing 24 there turns the overlong file into WrongFormat.
    EXPECT_EQ(importBmpBytes(file).error, BmpImportError::WrongFormat);
}

// The file stores its entries as blue, green, red, reserved; the imported block reorders them to
// index, red, green, blue after a leading 255, as expectedShpPaletteBlock lays out.
TEST(ImportBmpBytes, ImportedPaletteIsIndexRedGreenBlue) {
    const BmpImport result = importBmpBytes(test::bmpBytes(sized(5, 2)));
    ASSERT_EQ(result.error, BmpImportError::None);
    const auto& bytes = result.importedPalette.bytes;
    EXPECT_EQ(Bytes(bytes.begin(), bytes.end()), test::expectedShpPaletteBlock());
    // Entry 2 typed out: index 2, red 2, green 253, blue 85.
    EXPECT_EQ(Bytes(bytes.begin() + 12, bytes.begin() + 16), (Bytes{2, 2, 253, 85}));
}

// A WrongFormat file still returns its parsed header, palette included; palette[9][2] is the red
// byte because entries keep the file's blue, green, red order.
TEST(ImportBmpBytes, KeepsTheHeaderOfARejectedFile) {
    HandMadeBmp bmp = sized(3000, 10);
    bmp.bitCount = 24;
    const BmpImport result = importBmpBytes(test::bmpBytes(bmp));
    EXPECT_EQ(result.error, BmpImportError::WrongFormat);
    EXPECT_EQ(result.header.biBitCount, 24u);
    EXPECT_EQ(result.header.biWidth, 3000);
    EXPECT_EQ(result.header.palette[9][2], test::paletteRed(9));
}

// Reading from disk must give the same canvas as importing the bytes, and a top-down file on disk
// the same canvas as its bottom-up twin; a missing file and a folder both give CannotRead.
TEST(ImportBmpFile, ReadsTheFileOrSaysItCannot) {
    test::TempFolder folder;
    const Bytes file = test::bmpBytes(sized(9, 4));
    test::writeBytes(folder / "picture.bmp", file);
    const BmpImport fromFile = importBmpFile(folder / "picture.bmp");
    ASSERT_EQ(fromFile.error, BmpImportError::None);
    EXPECT_EQ(fromFile.canvas.pixels, importBmpBytes(file).canvas.pixels);
    HandMadeBmp topDown = sized(9, 4);
    topDown.height = -4;
    test::writeBytes(folder / "top-down.bmp", test::bmpBytes(topDown));
    EXPECT_EQ(importBmpFile(folder / "top-down.bmp").canvas.pixels, fromFile.canvas.pixels);

    EXPECT_EQ(importBmpFile(folder / "missing.bmp").error, BmpImportError::CannotRead);
    EXPECT_EQ(importBmpFile(folder.path()).error, BmpImportError::CannotRead);
}

TEST(ImportBmpFile, ReadsFarEnoughToSeeAFileIsTooLong) {
    test::TempFolder folder;
    // A full-sized picture after a version 5 header is longer than the
    // composite bitmap, and still read whole.
    HandMadeBmp full = sized(1920, 1920);
    full.infoHeaderSize = 124;
    // 14 + 124 + 1024 + 1920 * 1920 = 3687562 bytes, 84 more than the 3687478-byte composite
    // bitmap.
    test::writeBytes(folder / "full.bmp", test::bmpBytes(full));
    EXPECT_EQ(importBmpFile(folder / "full.bmp").error, BmpImportError::None);

    Bytes file = test::bmpBytes(sized(5, 2));
    // One byte past largestBitmapFileSize: importBmpFile has to look beyond that limit to tell
    // this file from one of exactly the limit.
    file.resize(largestBitmapFileSize + 1, 0);
    test::writeBytes(folder / "long.bmp", file);
    EXPECT_EQ(importBmpFile(folder / "long.bmp").error, BmpImportError::FileTooLong);
}

// The game's texts are fixed strings with CR LF line breaks and do not include the path; None
// gives an empty string.
TEST(BmpImportErrorText, GameTextsStandAsTheToolHadThem) {
    EXPECT_EQ(bmpImportErrorText(BmpImportError::WrongFormat, "x.bmp"),
              "The Bitmap is NOT a 256 color uncompressed bitmap.\r\n"
              "You will have to convert to this format before importing it into this program.\r\n"
              "Try saving the bitmap from your graphics tool as Win3.x bitmap or 256 colors "
              "bitmap.");
    EXPECT_EQ(bmpImportErrorText(BmpImportError::TooLarge, "x.bmp"),
              "The Bitmap is bigger than the maximum size for Vornak maps,\r\n"
              "you will have to cut down the size to max 1920*1920 pixels");
    EXPECT_EQ(bmpImportErrorText(BmpImportError::None, "x.bmp"), "");
}

// The path holds printf and brace placeholders, and the expected texts show it inserted verbatim
// rather than used as a format string; each listed error gives one line that ends in a full stop
// and says nothing was imported.
TEST(BmpImportErrorText, OurOwnTextsAreOneLineSayingNothingWasImported) {
    const std::string path = "/maps/100%s {0}.bmp";
    for (BmpImportError error :
         {BmpImportError::CannotRead, BmpImportError::NoPixels, BmpImportError::TooManyColours,
          BmpImportError::TooShort, BmpImportError::PixelsInHeader, BmpImportError::FileTooLong}) {
        const std::string text = bmpImportErrorText(error, path);
        EXPECT_EQ(text.find_first_of("\r\n"), std::string::npos) << text;
        EXPECT_NE(text.find("nothing was imported"), std::string::npos) << text;
        EXPECT_EQ(text.back(), '.') << text;
    }
    EXPECT_EQ(bmpImportErrorText(BmpImportError::TooShort, path),
              "The file /maps/100%s {0}.bmp is too short to hold its header and pixels; nothing "
              "was imported.");
    EXPECT_EQ(bmpImportErrorText(BmpImportError::CannotRead, path),
              "The file /maps/100%s {0}.bmp could not be read; nothing was imported.");
    EXPECT_EQ(bmpImportErrorText(BmpImportError::FileTooLong, path),
              "The file /maps/100%s {0}.bmp is longer than 64 MiB, far more than a bitmap of at "
              "most 1920*1920 pixels needs, and BigBmp.bmp must be a copy of the whole file; "
              "nothing was imported.");
}

} // namespace
} // namespace hq
