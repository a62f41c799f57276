/*
 * Covers the SHP file layer around the codec. shpFileBytes and writeShpFile build a single-image
 * file: a 16-byte file header, a 24-byte image header, the code stream, then the palette.
 * parseShpFile checks the version and header bounds and returns the headers with a codeStream view
 * into the given buffer. readShpTile reads a file from disk and decodes it onto a Canvas. Reader
 * inputs come from the hand-made helpers, and failure tests check the error, its cause, and that
 * the canvas stays unchanged.
 */
#include "common/no_hang.h"
#include "common/temp_folder.h"
#include "graphics/shp_codec.h"
#include "graphics/shp_test_files.h"

#include <climits>
#include <gtest/gtest.h>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace hq {
namespace {

using test::Bytes;

// Byte i is i * 7 + 3, wrapping at 256, so a shifted or misplaced palette shows up in the
// comparison.
ShpPalette numberedPalette() {
    ShpPalette palette;
    for (std::size_t i = 0; i < palette.bytes.size(); ++i)
        palette.bytes[i] = static_cast<std::uint8_t>(i * 7 + 3);
    return palette;
}

TEST(ShpFileBytes, TwoByOneImageOfIndexFive) {
    const ShpPalette palette = numberedPalette();
    const Bytes file = shpFileBytes(2, 1, Bytes{0x04, 0x05, 0x00}, palette);

    const Bytes expectedStart = {
        '1',  '.',  '1',  '0',                          // version
        0x01, 0x00, 0x00, 0x00,                         // imageCount 1
        0x10, 0x00, 0x00, 0x00,                         // imageOffset 16
        0x2B, 0x00, 0x00, 0x00,                         // paletteOffset 43
        0x00, 0x00,                                     // heightMinus1 0
        0x01, 0x00,                                     // widthMinus1 1
        0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, // spare1, spare2
        0x00, 0x00, 0x00, 0x00,                         // spare3
        0x01, 0x00, 0x00, 0x00,                         // lastColumn 1
        0x00, 0x00, 0x00, 0x00,                         // lastRow 0
        0x04, 0x05, 0x00,                               // code stream
    };
    // 1071 = 16 + 24 header bytes + 3 stream bytes + 1028 palette bytes; the palette offset 43 is
    // where the stream ends.
    ASSERT_EQ(file.size(), 1071u);
    EXPECT_EQ(Bytes(file.begin(), file.begin() + 43), expectedStart);
    EXPECT_EQ(Bytes(file.begin() + 43, file.end()),
              Bytes(palette.bytes.begin(), palette.bytes.end()));
}

// With a one-byte stream the palette starts at 16 + 24 + 1 = 41 (0x29). 639 and 479 go
// little-endian into both the 16-bit minus-one fields and the 32-bit lastColumn and lastRow.
TEST(ShpFileBytes, SizesOfATileGoInBothHeaders) {
    const Bytes file = shpFileBytes(640, 480, Bytes{0x00}, ShpPalette{});
    EXPECT_EQ(Bytes(file.begin() + 12, file.begin() + 16), (Bytes{0x29, 0x00, 0x00, 0x00}));
    EXPECT_EQ(Bytes(file.begin() + 16, file.begin() + 20), (Bytes{0xDF, 0x01, 0x7F, 0x02}));
    EXPECT_EQ(Bytes(file.begin() + 32, file.begin() + 40),
              (Bytes{0x7F, 0x02, 0x00, 0x00, 0xDF, 0x01, 0x00, 0x00}));
}

TEST(WriteShpFile, WritesTheBytesAndReportsFailure) {
    test::TempFolder folder;
    const ShpPalette palette = numberedPalette();
    const Bytes stream = {0x04, 0x05, 0x00};
    ASSERT_TRUE(writeShpFile(folder / "MAP0700.SHP", 2, 1, stream, palette));
    EXPECT_EQ(test::bytesOf(folder / "MAP0700.SHP"), shpFileBytes(2, 1, stream, palette));
    // A path inside a folder that does not exist makes writeShpFile report false.
    EXPECT_FALSE(writeShpFile(folder / "missing" / "MAP0700.SHP", 2, 1, stream, palette));
}

// paletteOffset 48 is 40 plus the 8-byte stream, and the stream comes back as exactly those 8
// bytes, so it stops where the palette starts.
TEST(ParseShpFile, SplitsTheGameLayout) {
    test::HandMadeShp made;
    made.width = 3;
    made.height = 2;
    made.stream = {0x06, 0x07, 0x00, 0x07, 0x01, 0x02, 0x03, 0x00};
    const Bytes bytes = test::shpBytes(made);

    const ShpParseResult parsed = parseShpFile(bytes);
    ASSERT_EQ(parsed.error, ShpError::None);
    EXPECT_EQ(parsed.image.fileHeader.imageCount, 1);
    EXPECT_EQ(parsed.image.fileHeader.paletteOffset, 48);
    EXPECT_EQ(parsed.image.imageHeader.heightMinus1, 1);
    EXPECT_EQ(parsed.image.imageHeader.widthMinus1, 2);
    EXPECT_EQ(parsed.image.imageHeader.lastColumn, 2);
    EXPECT_EQ(parsed.image.imageHeader.lastRow, 1);
    EXPECT_EQ(Bytes(parsed.image.codeStream.begin(), parsed.image.codeStream.end()), made.stream);
}

// Where the code stream must lie for a header, as [start, end) in the file.
struct LayoutCase {
    std::string name;
    std::int64_t imageOffset;
    std::int64_t paletteOffset;
    std::size_t fileSize; // the hand-made file is cut or padded to this
    std::size_t streamStart;
    std::size_t streamEnd;
};

class StreamBounds : public testing::TestWithParam<LayoutCase> {};

// Without a stream or palette the hand-made file is 40 header bytes, padded with 0xAB to fileSize.
// The stream always starts 24 bytes after imageOffset. It ends at paletteOffset only when that
// lies between the stream start and the file end; otherwise it runs to the file end.
TEST_P(StreamBounds, FollowTheOffsetsOrTheFileEnd) {
    const LayoutCase& c = GetParam();
    test::HandMadeShp made;
    made.imageOffset = c.imageOffset;
    made.paletteOffset = c.paletteOffset;
    made.withPalette = false;
    Bytes bytes = test::shpBytes(made);
    bytes.resize(c.fileSize, 0xAB);

    const ShpParseResult parsed = parseShpFile(bytes);
    ASSERT_EQ(parsed.error, ShpError::None);
    // codeStream points into bytes itself, so bytes must outlive parsed.
    EXPECT_EQ(parsed.image.codeStream.data() - bytes.data(),
              static_cast<std::ptrdiff_t>(c.streamStart));
    EXPECT_EQ(parsed.image.codeStream.size(), c.streamEnd - c.streamStart);
}

// ImageHeaderAfterAGap reads the image header at offset 4, so the stream begins at 28. Palette
// offsets of 20 (before the stream start), negative, past the end or INT_MAX all fall back to the
// file end.
INSTANTIATE_TEST_SUITE_P(
    Offsets, StreamBounds,
    testing::Values(LayoutCase{"PaletteOffsetEndsTheStream", 16, 50, 100, 40, 50},
                    LayoutCase{"NoPaletteRunsToTheEnd", 16, 0, 100, 40, 100},
                    LayoutCase{"EmptyStreamAtTheHeaderEnd", 16, 40, 100, 40, 40},
                    LayoutCase{"PaletteAtTheVeryEnd", 16, 100, 100, 40, 100},
                    LayoutCase{"PalettePastTheEnd", 16, 101, 100, 40, 100},
                    LayoutCase{"PaletteInsideTheImageHeader", 16, 20, 100, 40, 100},
                    LayoutCase{"NegativePaletteOffset", 16, -4, 100, 40, 100},
                    LayoutCase{"HugePaletteOffset", 16, INT_MAX, 100, 40, 100},
                    LayoutCase{"HeaderOnlyFile", 16, 0, 40, 40, 40},
                    LayoutCase{"ImageHeaderAfterAGap", 4, 60, 100, 28, 60}),
    [](const auto& info) { return info.param.name; });

// imageOffset is 20 and paletteOffset 0, so the image header spans bytes 20 to 43 with lastRow at
// 20 + 20. The stream starts at 44 and, with no palette offset, runs to the end.
TEST(ParseShpFile, ImageHeaderIsReadAtImageOffset) {
    Bytes bytes(60, 0);
    const Bytes start = {'1', '.', '1', '0', 1, 0, 0, 0, 20, 0, 0, 0, 0, 0, 0, 0};
    std::copy(start.begin(), start.end(), bytes.begin());
    bytes[20] = 0x0A; // heightMinus1 10
    bytes[22] = 0x14; // widthMinus1 20
    bytes[40] = 0x05; // lastRow 5
    const ShpParseResult parsed = parseShpFile(bytes);
    ASSERT_EQ(parsed.error, ShpError::None);
    EXPECT_EQ(parsed.image.imageHeader.heightMinus1, 10);
    EXPECT_EQ(parsed.image.imageHeader.widthMinus1, 20);
    EXPECT_EQ(parsed.image.imageHeader.lastRow, 5);
    EXPECT_EQ(parsed.image.codeStream.data(), bytes.data() + 44);
}

struct RejectedCase {
    std::string name;
    Bytes bytes;
};

// Builds a one-pixel image with the given version and imageOffset; with its palette the file is 16
// + 24 + 3 + 1028 = 1071 bytes.
Bytes gameFileWith(const std::string& version, std::int64_t imageOffset) {
    test::HandMadeShp made;
    made.version = version;
    made.imageOffset = imageOffset;
    made.stream = {0x03, 0x01, 0x00};
    return test::shpBytes(made);
}

Bytes firstBytes(std::size_t count) {
    Bytes bytes = gameFileWith("1.10", 16);
    bytes.resize(count);
    return bytes;
}

class RejectedFile : public testing::TestWithParam<RejectedCase> {};

TEST_P(RejectedFile, HasAMissingHeader) {
    EXPECT_EQ(parseShpFile(GetParam().bytes).error, ShpError::MissingHeader);
}

// Each case fails the same way: fewer than 40 bytes, a version other than exactly "1.10", or an
// image header that does not fit. For example, offset 1060 would end its 24 bytes at 1084, past
// the 1071-byte file.
INSTANTIATE_TEST_SUITE_P(
    Files, RejectedFile,
    testing::Values(RejectedCase{"Empty", {}},
                    RejectedCase{"ShorterThanFileHeader", firstBytes(15)},
                    RejectedCase{"OnlyFileHeader", firstBytes(16)},
                    RejectedCase{"ImageHeaderCutShort", firstBytes(39)},
                    RejectedCase{"Version120", gameFileWith("1.20", 16)},
                    RejectedCase{"Version010", gameFileWith("0.10", 16)},
                    RejectedCase{"VersionComma", gameFileWith("1,10", 16)},
                    RejectedCase{"Version111", gameFileWith("1.11", 16)},
                    RejectedCase{"LetterOForZero", gameFileWith("1.1O", 16)},
                    RejectedCase{"NegativeImageOffset", gameFileWith("1.10", -8)},
                    RejectedCase{"ImageOffsetPastTheEnd", gameFileWith("1.10", 5000)},
                    RejectedCase{"ImageHeaderRunsPastTheEnd", gameFileWith("1.10", 1060)},
                    RejectedCase{"LargestImageOffset", gameFileWith("1.10", INT_MAX)},
                    RejectedCase{"SmallestImageOffset", gameFileWith("1.10", INT_MIN)}),
    [](const auto& info) { return info.param.name; });

TEST(ReadShpTile, DecodesTheFileIntoTheCanvasAndKeepsItsHeader) {
    test::TempFolder folder;
    test::writeBytes(folder / "T.SHP", test::solidTile(3, 2, 9, 4));
    Canvas canvas{5, 4, 8, Bytes(32, 0)};

    const ShpTileResult result = readShpTile(folder / "T.SHP", 1, 1, canvas);
    ASSERT_EQ(result.error, ShpError::None);
    EXPECT_EQ(result.imageHeader.widthMinus1, 2);
    EXPECT_EQ(result.imageHeader.heightMinus1, 1);
    // Decoding stops at the header's lastRow 1, so two rows finish before the stream runs out.
    EXPECT_EQ(result.decode.rowsFinished, 2);
    EXPECT_FALSE(result.decode.streamEnded);
    EXPECT_EQ(Bytes(canvas.line(1), canvas.line(1) + 5), (Bytes{0, 4, 4, 4, 0}));
    EXPECT_EQ(Bytes(canvas.line(2), canvas.line(2) + 5), (Bytes{0, 9, 9, 9, 0}));
}

// A bad version, a missing file and a folder each return before drawing, and cause carries the
// system error.
TEST(ReadShpTile, RejectedFilesLeaveTheCanvasAlone) {
    test::TempFolder folder;
    test::writeBytes(folder / "BAD.SHP", gameFileWith("1.20", 16));
    std::filesystem::create_directory(folder / "FOLDER.SHP");
    Canvas canvas{4, 4, 4, Bytes(16, 0x55)};

    EXPECT_EQ(readShpTile(folder / "BAD.SHP", 0, 0, canvas).error, ShpError::MissingHeader);
    EXPECT_EQ(readShpTile(folder / "NONE.SHP", 0, 0, canvas).cause,
              std::errc::no_such_file_or_directory);
    const ShpTileResult onFolder = readShpTile(folder / "FOLDER.SHP", 0, 0, canvas);
    EXPECT_EQ(onFolder.error, ShpError::CannotOpen);
    EXPECT_EQ(onFolder.cause, std::errc::is_a_directory);
    EXPECT_EQ(canvas.pixels, Bytes(16, 0x55));
}

#ifndef _WIN32 // FIFOs and links are POSIX's
// Opening a FIFO for reading waits for a writer, so readShpTile must reject the path by its file
// type. A symlink to the FIFO is rejected the same way, both with NotRegularFile.
TEST(ReadShpTile, AFifoOrALinkToOneIsRefusedAtOnce) {
    test::TempFolder folder;
    ASSERT_EQ(::mkfifo((folder / "FIFO.SHP").c_str(), 0600), 0);
    std::filesystem::create_symlink("FIFO.SHP", folder / "LINK.SHP");
    for (const char* name : {"FIFO.SHP", "LINK.SHP"}) {
        EXPECT_TRUE(test::passesWithoutHanging([&] {
            Canvas canvas{4, 4, 4, Bytes(16, 0x55)};
            const ShpTileResult result = readShpTile(folder / name, 0, 0, canvas);
            return result.error == ShpError::CannotOpen &&
                   result.cause == FileError::NotRegularFile && canvas.pixels == Bytes(16, 0x55);
        })) << name;
    }
}
#endif

} // namespace
} // namespace hq
