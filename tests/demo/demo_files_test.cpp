/*
 * Checks the thirteen files that writeDemoFiles puts into a folder: their names and write order,
 * the byte layout of the one MAP file against the scenario it came from, the header and palette
 * block of a tile, identical output on every run, refusal to overwrite unless forced, and the
 * report when a folder cannot be made. Most tests only read the shared demo that writtenDemo()
 * writes once. Tests that write use their own TempFolder, so the shared folder is never changed.
 */
#include "common/file_io.h"
#include "common/temp_folder.h"
#include "demo/demo_files.h"
#include "written_demo.h"

#include <gtest/gtest.h>

namespace hq {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Turns each written path into a forward-slash path relative to the folder and keeps the order, so
// the list compares the same on every platform and also fixes the order of writing; for example
// folder/maps/MAP01.MAP becomes maps/MAP01.MAP.
std::vector<std::string> relativeNames(const std::vector<std::filesystem::path>& paths,
                                       const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (const std::filesystem::path& path : paths)
        names.push_back(path.lexically_relative(folder).generic_string());
    return names;
}

// The expected files in write order: the map, then twelve tiles whose last two digits run 00–03,
// 10–13 and 20–23.
const std::vector<std::string> demoNames = {
    "maps/MAP01.MAP",  "shp/MAP0100.SHP", "shp/MAP0101.SHP", "shp/MAP0102.SHP", "shp/MAP0103.SHP",
    "shp/MAP0110.SHP", "shp/MAP0111.SHP", "shp/MAP0112.SHP", "shp/MAP0113.SHP", "shp/MAP0120.SHP",
    "shp/MAP0121.SHP", "shp/MAP0122.SHP", "shp/MAP0123.SHP"};

TEST(DemoFiles, WritesTheThirteenFilesOfMapOne) {
    const test::WrittenDemo& demo = test::writtenDemo();
    EXPECT_EQ(demo.written.error, demo::DemoWriteError::None);
    EXPECT_EQ(relativeNames(demo.written.written, demo.folder.path()), demoNames);
    // Only the two subfolders appear at the top of the folder, so nothing else is left there.
    EXPECT_EQ(demo.folder.entries(), (std::set<std::string>{"maps", "shp"}));
}

TEST(DemoFiles, MapFileIsANewMapNumberOneWithTheScenariosHexes) {
    const test::WrittenDemo& demo = test::writtenDemo();
    const Bytes file = test::bytesOf(demo.folder / "maps" / "MAP01.MAP");
    // The size is 10 prelude bytes, plus 45 × 40 seven-byte records (12600), plus 8 tail bytes,
    // plus a 1753-byte block. So the tail starts at 10 + 12600 = 12610 and the block at 12618.
    ASSERT_EQ(file.size(), 14371u);
    // Map number 1 in the first two bytes, low byte first, with the rest of the prelude zero.
    EXPECT_EQ(Bytes(file.begin(), file.begin() + 10), (Bytes{1, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(Bytes(file.begin() + 12610, file.begin() + 12618),
              (Bytes{1, 85, 1, 12, 4, 1, 0, 14}));
    EXPECT_EQ(Bytes(file.begin() + 12618, file.end()), Bytes(1753, 0));
    for (int row = 0; row < gridRows; ++row) {
        for (int column = 0; column < gridColumns; ++column) {
            const HexRecord& hex = demo.scenario.document.hex(column, row);
            // The record of (column, row) starts at 10 + 7 × (row × 45 + column); for example (2,
            // 1) starts at 10 + 7 × 47 = 339. Terrain and roads are 16-bit values stored low byte
            // first, so each must fit in one byte with a zero high byte, and the three reserved
            // bytes stay zero.
            const auto at = file.begin() + 10 + 7 * (row * 45 + column);
            const Bytes expected = {static_cast<std::uint8_t>(hex.terrain),
                                    0,
                                    static_cast<std::uint8_t>(hex.roads),
                                    0,
                                    0,
                                    0,
                                    0};
            ASSERT_EQ(Bytes(at, at + 7), expected) << column << ", " << row;
        }
    }
}

TEST(DemoFiles, TilesCarryTheGamePaletteAndTheirSize) {
    const Bytes tile = test::bytesOf(test::writtenDemo().folder / "shp" / "MAP0112.SHP");
    // The tile must hold at least the 40-byte header and the 1028-byte palette block; the bytes
    // between them are the pixel stream, whose length is worked out on the next line.
    ASSERT_GT(tile.size(), 40u + 1028u);
    const std::size_t stream = tile.size() - 40 - 1028;
    // Bytes 12 to 14 hold 40 plus the stream length, low byte first, and byte 15 is zero. For
    // example, a 1000-byte stream gives 1040, stored as 0x10, 0x04, 0x00.
    const Bytes header = {'1',
                          '.',
                          '1',
                          '0',
                          1,
                          0,
                          0,
                          0,
                          16,
                          0,
                          0,
                          0,
                          static_cast<std::uint8_t>((40 + stream) & 0xff),
                          static_cast<std::uint8_t>(((40 + stream) >> 8) & 0xff),
                          static_cast<std::uint8_t>(((40 + stream) >> 16) & 0xff),
                          0,
                          0xDF,
                          0x01,
                          0x7F,
                          0x02,
                          0,
                          0,
                          0,
                          0,
                          0,
                          0,
                          0,
                          0,
                          0,
                          0,
                          0,
                          0,
                          0x7F,
                          0x02,
                          0,
                          0,
                          0xDF,
                          0x01,
                          0,
                          0};
    EXPECT_EQ(Bytes(tile.begin(), tile.begin() + 40), header);

    // The palette block: 255, then k, red, green, blue of the game's palette.
    const Bytes palette(tile.end() - 1028, tile.end());
    // The block is a 4-byte marker followed by 256 four-byte entries (4 + 1024 = 1028). Entry k
    // starts at 4 + 4k and begins with k itself, as entries 0, 1, 16, 126 and 232 show.
    EXPECT_EQ(Bytes(palette.begin(), palette.begin() + 12),
              (Bytes{0xFF, 0, 0, 0, 0x00, 0, 0, 0, 0x01, 0xF0, 0xF0, 0xF0}));
    EXPECT_EQ(Bytes(palette.begin() + 4 + 4 * 16, palette.begin() + 4 + 4 * 17),
              (Bytes{0x10, 0xF4, 0xF4, 0x9C}));
    EXPECT_EQ(Bytes(palette.begin() + 4 + 4 * 126, palette.begin() + 4 + 4 * 127),
              (Bytes{0x7E, 0xD4, 0x30, 0x04}));
    EXPECT_EQ(Bytes(palette.begin() + 4 + 4 * 232, palette.begin() + 4 + 4 * 233),
              (Bytes{0xE8, 0xFC, 0xFC, 0xFC}));
    // The last four bytes are entry 255, at 4 + 4 × 255 = 1024.
    EXPECT_EQ(Bytes(palette.end() - 4, palette.end()), (Bytes{0xFF, 0, 0, 0}));
}

TEST(DemoFiles, SameBytesEveryTime) {
    test::TempFolder again;
    // Passing false for force is enough because the new folder is empty. All thirteen files are
    // then compared with the shared demo's copies, so the output must not depend on when or where
    // it is written.
    ASSERT_EQ(demo::writeDemoFiles(again.path(), false).error, demo::DemoWriteError::None);
    for (const std::string& name : demoNames)
        EXPECT_TRUE(test::bytesOf(again / name) == test::bytesOf(test::writtenDemo().folder / name))
            << name;
}

// The parameter is the folder-relative path of a file planted before the write.
class ExistingFile : public testing::TestWithParam<const char*> {};

TEST_P(ExistingFile, RefusesWithoutForceAndIsReplacedWithIt) {
    test::TempFolder folder;
    std::filesystem::create_directories(folder / "maps");
    std::filesystem::create_directories(folder / "shp");
    const std::filesystem::path existing = folder / GetParam();
    // The two subfolders must exist before the file can be planted.
    test::writeText(existing, "keep me");

    // Without force the write must stop before touching anything: it returns FileExists, names the
    // clashing file in problem and lists no written files.
    const demo::DemoWriteResult refused = demo::writeDemoFiles(folder.path(), false);
    EXPECT_EQ(refused.error, demo::DemoWriteError::FileExists);
#ifdef _WIN32
    // One file whatever the case of its name: the name the demo would write.
    EXPECT_TRUE(upperCaseAscii(refused.problem.filename().string()) ==
                upperCaseAscii(existing.filename().string()));
#else
    // Elsewhere the reported name is the planted name itself, so for the lower-case twin the
    // problem is map01.map, not MAP01.MAP.
    EXPECT_EQ(refused.problem.filename(), existing.filename());
#endif
    EXPECT_TRUE(refused.written.empty());
    EXPECT_EQ(test::textOf(existing), "keep me");
    const auto filesIn = [&](const char* sub) {
        return std::distance(std::filesystem::directory_iterator(folder / sub),
                             std::filesystem::directory_iterator());
    };
    // Only the planted file is in the two folders, so the clash is found before any file is made,
    // even when it is the last file in write order.
    EXPECT_EQ(filesIn("maps") + filesIn("shp"), 1);

    // With force the planted file is replaced and all thirteen files are written.
    const demo::DemoWriteResult forced = demo::writeDemoFiles(folder.path(), true);
    EXPECT_EQ(forced.error, demo::DemoWriteError::None);
    EXPECT_EQ(forced.written.size(), 13u);
    const std::filesystem::path ours = folder / "shp" / "MAP0123.SHP";
    EXPECT_TRUE(test::bytesOf(ours) ==
                test::bytesOf(test::writtenDemo().folder / "shp" / "MAP0123.SHP"));
}

// The game finds its files ignoring letter case, so a lower-case twin counts.
INSTANTIATE_TEST_SUITE_P(Names, ExistingFile, testing::Values("shp/MAP0123.SHP", "maps/map01.map"),
                         [](const auto& info) {
                             // Gives the two cases readable test names instead of indices.
                             return std::string(info.index == 0 ? "ExactName" : "OtherCase");
                         });

TEST(DemoFiles, UnwritableFolderIsReported) {
    test::TempFolder folder;
    // A plain file named maps stops that folder from being created. The error must report the path
    // of maps itself and list no written files.
    test::writeText(folder / "maps", "a file where the folder should be");
    const demo::DemoWriteResult result = demo::writeDemoFiles(folder.path(), false);
    EXPECT_EQ(result.error, demo::DemoWriteError::CannotWrite);
    EXPECT_EQ(result.problem, folder / "maps");
    EXPECT_TRUE(result.written.empty());
}

} // namespace
} // namespace hq
