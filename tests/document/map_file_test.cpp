/*
 * Tests a codec for a fixed-size map file. decodeMapFile fills a MapDocument from the first 14371
 * bytes: a 10-byte prelude, a 45 × 40 grid of 7-byte hex records, 8 tail bytes and a trailing
 * block. encodeMapFile writes those fields back, and readMapFile and writeMapFile wrap the codec
 * with file access. A hand-built file and document check field offsets in both directions, and
 * random fixtures check byte-exact round trips. The file tests check error causes, upper-cased
 * names, and that failed reads and writes leave the document and existing files as they were.
 */
#include "common/file_io.h"
#include "common/file_size_limit.h"
#include "common/no_hang.h"
#include "common/temp_folder.h"
#include "document/map_document.h"
#include "document/map_file.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <initializer_list>
#include <random>
#include <set>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace hq {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;
using test::TempFolder;

// 10 prelude bytes + 1800 records × 7 + 8 tail bytes + 1753 block bytes = 14371. Longer input is
// accepted and the extra bytes dropped; shorter input is refused.
constexpr std::size_t fileSize = 14371;

// Start of the 7-byte record of hex (column, row) in a MAP file.
constexpr std::size_t recordOffset(int column, int row) {
    // Rows are 45 records wide. The last record, (44, 39), starts at 10 + 1799 × 7 = 12603 and
    // ends at 12609, just before the tail at 12610.
    return 10 + static_cast<std::size_t>(row * 45 + column) * 7;
}

// A seeded mt19937, so each seed gives the same bytes on every run and a failure can be repeated.
Bytes randomBytes(std::size_t size, unsigned seed) {
    std::mt19937 generator(seed);
    Bytes bytes(size);
    for (auto& byte : bytes)
        byte = static_cast<std::uint8_t>(generator() & 0xff);
    return bytes;
}

// Records a non-fatal test failure if decoding fails, and returns the document either way.
MapDocument decoded(const Bytes& bytes) {
    MapDocument document;
    EXPECT_EQ(decodeMapFile(bytes, document), MapReadError::None);
    return document;
}

// at() throws std::out_of_range on a write past the end of the buffer.
void setBytes(Bytes& bytes, std::size_t offset, std::initializer_list<std::uint8_t> values) {
    for (const std::uint8_t value : values)
        bytes.at(offset++) = value;
}

// The tail bytes that resetMapToDefaults writes.
const std::initializer_list<std::uint8_t> newMapTail = {1, 85, 1, 12, 4, 1, 0, 14};

// A file laid out by hand: a few recognisable values at their offsets, zero elsewhere.
Bytes handBuiltFile() {
    Bytes bytes(fileSize, 0);
    // Two-byte fields are stored low byte first: 0x34, 0x12 is 0x1234, 0xff, 0xff is -1 and 0x00,
    // 0x80 is -32768. A record holds terrain at +0, roads at +2 and three reserved bytes at +4.
    setBytes(bytes, 0, {0x34, 0x12});         // mapNumber 0x1234
    setBytes(bytes, 2, {0xff, 0xff});         // preludeWord1 -1
    setBytes(bytes, 4, {0x00, 0x80});         // preludeWord2 -32768
    setBytes(bytes, 6, {9, 8, 7, 6});         // preludeBytes
    setBytes(bytes, 17, {5, 0});              // (1, 0) terrain 5
    setBytes(bytes, 325, {6, 0});             // (0, 1) terrain 6
    setBytes(bytes, 661, {16, 0, 187, 0});    // (3, 2) terrain 16, roads 187
    setBytes(bytes, 665, {0xa1, 0xa2, 0xa3}); // (3, 2) reserved
    // 258 is 0x0102 and -2 is 0xfffe, both stored low byte first.
    setBytes(bytes, 12603, {0x02, 0x01});     // (44, 39) terrain 258
    setBytes(bytes, 12605, {0xfe, 0xff});     // (44, 39) roads -2
    setBytes(bytes, 12607, {1, 2, 3});        // (44, 39) reserved
    setBytes(bytes, 12610, newMapTail);       // tailBytes
    setBytes(bytes, 12618, {0xee});           // first byte of tailBlock
    setBytes(bytes, 14370, {0x77});           // last byte of the file
    return bytes;
}

// The same content built as a document field by field.
MapDocument handBuiltDocument() {
    // Fields left unset keep their zero defaults, which match the zero bytes of handBuiltFile.
    MapDocument document;
    document.prelude.mapNumber = 0x1234;
    document.prelude.preludeWord1 = -1;
    document.prelude.preludeWord2 = -32768;
    document.prelude.preludeBytes = {9, 8, 7, 6};
    document.hex(1, 0).terrain = 5;
    document.hex(0, 1).terrain = 6;
    document.hex(3, 2) = HexRecord{16, 187, {0xa1, 0xa2, 0xa3}};
    document.hex(44, 39) = HexRecord{258, -2, {1, 2, 3}};
    document.tail.tailBytes = {1, 85, 1, 12, 4, 1, 0, 14};
    // The front and back of tailBlock sit at file offsets 12618 and 14370.
    document.tail.tailBlock.front() = 0xee;
    document.tail.tailBlock.back() = 0x77;
    return document;
}

TEST(MapCodec, RecordOffsetsMatchTheFileLayout) {
    EXPECT_EQ(recordOffset(1, 0), 17u);
    EXPECT_EQ(recordOffset(0, 1), 325u);
    EXPECT_EQ(recordOffset(3, 2), 661u);
    EXPECT_EQ(recordOffset(44, 39), 12603u);
}

TEST(MapCodec, DecodesAHandBuiltFileIntoItsFields) {
    const MapDocument document = decoded(handBuiltFile());

    EXPECT_EQ(document.prelude.mapNumber, 0x1234);
    EXPECT_EQ(document.prelude.preludeWord1, -1);
    EXPECT_EQ(document.prelude.preludeWord2, -32768);
    EXPECT_EQ(document.prelude.preludeBytes, (std::array<std::uint8_t, 4>{9, 8, 7, 6}));
    EXPECT_EQ(document.hex(1, 0), (HexRecord{5, 0, {0, 0, 0}}));
    EXPECT_EQ(document.hex(0, 1), (HexRecord{6, 0, {0, 0, 0}}));
    EXPECT_EQ(document.hex(3, 2), (HexRecord{16, 187, {0xa1, 0xa2, 0xa3}}));
    EXPECT_EQ(document.hex(44, 39), (HexRecord{258, -2, {1, 2, 3}}));
    EXPECT_EQ(document.hex(2, 3), HexRecord{});
    EXPECT_EQ(document.tail.tailBytes, (std::array<std::uint8_t, 8>{1, 85, 1, 12, 4, 1, 0, 14}));
    EXPECT_EQ(document.tail.tailBlock.front(), 0xee);
    EXPECT_EQ(document.tail.tailBlock.back(), 0x77);
    // Comparing whole documents also checks that every field not named above is zero.
    EXPECT_EQ(document, handBuiltDocument());
}

TEST(MapCodec, EncodesAHandBuiltDocumentIntoTheHandBuiltBytes) {
    EXPECT_EQ(encodeMapFile(handBuiltDocument()), handBuiltFile());
    // A default document encodes to all zeros, tail bytes and block included; only
    // resetMapToDefaults adds the new-map tail.
    EXPECT_EQ(encodeMapFile(MapDocument{}), Bytes(fileSize, 0));
}

TEST(MapCodec, RoundTripsTheFirst14371BytesExactly) {
    struct Fixture {
        const char* name;
        Bytes bytes;
    };
    Bytes allOnes(fileSize, 0xff);        // every 16-bit field -1
    Bytes highBits(fileSize, 0x80);       // every 16-bit field -32640
    Bytes longer = randomBytes(20000, 3); // the rest is dropped
    const Fixture fixtures[] = {
        {"random", randomBytes(fileSize, 1)},
        {"other random", randomBytes(fileSize, 2)},
        {"one byte too long", randomBytes(fileSize + 1, 4)},
        {"much longer", longer},
        {"all 0xff", allOnes},
        {"all 0x80", highBits},
    };
    for (const Fixture& fixture : fixtures) {
        const MapDocument document = decoded(fixture.bytes);
        // Encoding always produces 14371 bytes, so longer input is compared only on its first
        // 14371 bytes.
        const Bytes expected(fixture.bytes.begin(), fixture.bytes.begin() + fileSize);
        EXPECT_EQ(encodeMapFile(document), expected) << fixture.name;
    }
    // Fields are signed: 0xffff decodes as -1, not 65535.
    EXPECT_EQ(decoded(allOnes).hex(10, 10).terrain, -1);
    EXPECT_EQ(decoded(highBits).hex(10, 10).roads, -32640);
}

TEST(MapCodec, CarriesTheHiddenColumn44AndRow39) {
    Bytes bytes = randomBytes(fileSize, 5);
    const std::size_t column44 = recordOffset(44, 5); // 1893
    const std::size_t row39 = recordOffset(10, 39);   // 12365
    // Records in column 44 and row 39 lie outside the shown map but must still be decoded and
    // encoded.
    ASSERT_EQ(column44, 1893u);
    ASSERT_EQ(row39, 12365u);
    for (std::size_t i = 0; i < 7; ++i) {
        bytes[column44 + i] = static_cast<std::uint8_t>(0x10 + i);
        bytes[row39 + i] = static_cast<std::uint8_t>(0xf0 + i);
    }

    const MapDocument document = decoded(bytes);
    // Bytes 0x10 to 0x16 read as terrain 0x1110, roads 0x1312 and reserved bytes 0x14 to 0x16.
    EXPECT_EQ(document.hex(44, 5), (HexRecord{0x1110, 0x1312, {0x14, 0x15, 0x16}}));
    EXPECT_EQ(document.hex(10, 39), (HexRecord{static_cast<std::int16_t>(0xf1f0),
                                               static_cast<std::int16_t>(0xf3f2),
                                               {0xf4, 0xf5, 0xf6}}));
    EXPECT_EQ(encodeMapFile(document), bytes);
}

TEST(MapCodec, RefusesShortInputAndLeavesTheDocumentAlone) {
    const MapDocument before = decoded(randomBytes(fileSize, 6));
    // The sizes cover an empty input, a prelude only, and an input one byte short.
    for (const std::size_t size : {std::size_t{0}, std::size_t{10}, fileSize - 1}) {
        MapDocument document = before;
        EXPECT_EQ(decodeMapFile(Bytes(size, 0x42), document), MapReadError::TooShort) << size;
        // A refused decode must not change any field, not even the prelude it could have read.
        EXPECT_EQ(document, before) << size;
    }
}

TEST(MapFile, ReadsAndWritesFilesByteForByte) {
    TempFolder folder;
    const Bytes original = randomBytes(fileSize + 500, 7);
    test::writeBytes(folder / "MAP07.MAP", original);

    MapDocument document;
    ASSERT_EQ(readMapFile(folder / "MAP07.MAP", document), MapReadError::None);
    // writeMapFile returns the path it actually wrote, or an empty path on failure.
    const fs::path written = writeMapFile(folder / "COPY.MAP", document);

    ASSERT_EQ(written, folder / "COPY.MAP");
    // The 500 extra bytes are not written back.
    EXPECT_EQ(test::bytesOf(written), Bytes(original.begin(), original.begin() + fileSize));
}

TEST(MapFile, RefusesShortFilesAndLeavesTheDocumentAlone) {
    TempFolder folder;
    const MapDocument before = decoded(randomBytes(fileSize, 8));
    for (const std::size_t size : {std::size_t{0}, std::size_t{10}, fileSize - 1}) {
        const fs::path path = folder / ("SHORT" + std::to_string(size) + ".MAP");
        test::writeBytes(path, randomBytes(size, 9));
        MapDocument document = before;
        EXPECT_EQ(readMapFile(path, document), MapReadError::TooShort) << size;
        EXPECT_EQ(document, before) << size;
    }
}

#ifndef _WIN32 // FIFOs and links are POSIX's
TEST(MapFile, ReportsFilesThatCannotBeOpenedWithTheCause) {
    TempFolder folder;
    fs::create_directory(folder / "FOLDER.MAP");
    ASSERT_EQ(::mkfifo((folder / "FIFO.MAP").c_str(), 0600), 0);
    fs::create_symlink("FIFO.MAP", folder / "LINK.MAP");
    const MapDocument before = decoded(randomBytes(fileSize, 10));
    struct Case {
        fs::path path;
        std::error_code cause;
    };
    // Missing files and folders come back as the system's errc codes, while a FIFO, and a link
    // pointing at one, both give FileError::NotRegularFile.
    const Case cases[] = {
        {folder / "MISSING.MAP", std::make_error_code(std::errc::no_such_file_or_directory)},
        {folder / "FOLDER.MAP", std::make_error_code(std::errc::is_a_directory)},
        {folder / "FIFO.MAP", FileError::NotRegularFile},
        {folder / "LINK.MAP", FileError::NotRegularFile},
    };
    for (const Case& c : cases) {
        // A FIFO must be refused at once, not waited on.
        EXPECT_TRUE(test::passesWithoutHanging([&] {
            MapDocument document = before;
            std::error_code cause;
            // This overload of readMapFile also reports why opening failed.
            return readMapFile(c.path, document, cause) == MapReadError::CannotOpen &&
                   cause == c.cause && document == before;
        })) << c.path;
    }
}
#endif

TEST(MapFile, UpperCasesTheFileNameButNotTheFolders) {
    TempFolder folder;
    fs::create_directories(folder / "My Maps" / "Scenarios");
    const MapDocument document = handBuiltDocument();

    const fs::path written =
        writeMapFile(folder / "My Maps" / "Scenarios" / "new_Map.map", document);

    // Only the last path component is upper-cased, the .map extension included.
    EXPECT_EQ(written, folder / "My Maps" / "Scenarios" / "NEW_MAP.MAP");
    EXPECT_EQ(test::bytesOf(written), handBuiltFile());
    // No other file is created beside the written one.
    EXPECT_EQ(folder.entries(), std::set<std::string>{"My Maps"});
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder / "My Maps" / "Scenarios"))
        names.insert(entry.path().filename().string());
    EXPECT_EQ(names, std::set<std::string>{"NEW_MAP.MAP"});
}

TEST(MapFile, AFailedWriteReturnsNoPathAndKeepsWhatWasThere) {
    TempFolder folder;
    fs::create_directory(folder / "TAKEN.MAP");
    // The name taken.map becomes TAKEN.MAP, which is a folder, so the write fails and the folder
    // is kept.
    EXPECT_EQ(writeMapFile(folder / "taken.map", handBuiltDocument()), fs::path{});
    EXPECT_TRUE(fs::is_directory(folder / "TAKEN.MAP"));
    std::error_code cause;
    EXPECT_EQ(writeMapFile(folder / "missing" / "X.MAP", handBuiltDocument(), cause), fs::path{});
    EXPECT_EQ(cause, std::errc::no_such_file_or_directory);
    // Neither failure leaves a partial or temporary file in the folder.
    EXPECT_EQ(folder.entries(), std::set<std::string>{"TAKEN.MAP"});

#ifdef HEXQUILL_HAS_FILE_SIZE_LIMIT
    const Bytes old = randomBytes(fileSize, 11);
    test::writeBytes(folder / "OLD.MAP", old);
    fs::path written;
    {
        // The 1000-byte limit is below the 14371 bytes to be written, so the write fails partway.
        test::FileSizeLimit limit(1000);
        written = writeMapFile(folder / "OLD.MAP", handBuiltDocument());
    }
    EXPECT_EQ(written, fs::path{});
    // The old file keeps its bytes and no other file remains, so a write that fails partway leaves
    // the file it would replace as it was.
    EXPECT_EQ(test::bytesOf(folder / "OLD.MAP"), old);
    EXPECT_EQ(folder.entries(), (std::set<std::string>{"OLD.MAP", "TAKEN.MAP"}));
#endif
}

TEST(NewMap, ResetAfterReadingAMapWritesTheDefaultsWithThatMapsPreludeBytes) {
    TempFolder folder;
    Bytes mapA = randomBytes(fileSize, 12);
    setBytes(mapA, 6, {0x11, 0x22, 0x33, 0x44});
    test::writeBytes(folder / "A.MAP", mapA);
    MapDocument document;
    ASSERT_EQ(readMapFile(folder / "A.MAP", document), MapReadError::None);

    // Resetting keeps the four prelude bytes of the map just read and sets everything else to the
    // new-map defaults.
    resetMapToDefaults(document);
    const fs::path written = writeMapFile(folder / "NEW.MAP", document);

    Bytes expected(fileSize, 0); // map number 0, words 0, 1800 zero records, zero block
    setBytes(expected, 6, {0x11, 0x22, 0x33, 0x44});
    setBytes(expected, 12610, newMapTail);
    ASSERT_FALSE(written.empty());
    EXPECT_EQ(test::bytesOf(written), expected);
}

TEST(NewMap, ResetBeforeAnyMapHasZeroPreludeBytes) {
    MapDocument document;
    // A fresh document has zero prelude bytes, so only the tail differs from all zeros.
    resetMapToDefaults(document);
    Bytes expected(fileSize, 0);
    setBytes(expected, 12610, newMapTail);
    EXPECT_EQ(encodeMapFile(document), expected);
}

} // namespace
} // namespace hq
