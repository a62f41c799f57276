#include "common/file_io.h"
#include "common/file_size_limit.h"
#include "common/temp_folder.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <set>
#include <string>
#include <vector>

namespace hq {
namespace {

namespace fs = std::filesystem;
using test::TempFolder;

const std::vector<std::uint8_t> oldBytes = {'o', 'l', 'd'};
const std::vector<std::uint8_t> newBytes = {0x00, 0xff, 0x0d, 0x0a, 0x1a, 0x80, 'n', 'e', 'w'};

TEST(WriteFileAtomically, CreatesAndReplacesFilesWithTheExactBytes) {
    TempFolder folder;
    const fs::path target = folder / "out.bin";

    ASSERT_TRUE(writeFileAtomically(target, oldBytes));
    EXPECT_EQ(test::bytesOf(target), oldBytes);

    ASSERT_TRUE(writeFileAtomically(target, newBytes));
    EXPECT_EQ(test::bytesOf(target), newBytes);

    ASSERT_TRUE(writeFileAtomically(target, std::string("a\r\nb")));
    EXPECT_EQ(test::textOf(target), "a\r\nb");

    ASSERT_TRUE(writeFileAtomically(target, std::vector<std::uint8_t>{}));
    EXPECT_TRUE(test::bytesOf(target).empty());

    EXPECT_EQ(folder.entries(), std::set<std::string>{"out.bin"}); // no temporary left
}

TEST(WriteFileAtomically, FailsOnAnExistingFolderAndLeavesItAndItsContentsAlone) {
    TempFolder folder;
    const fs::path target = folder / "taken";
    fs::create_directory(target);
    test::writeBytes(target / "inside.bin", oldBytes);

    EXPECT_FALSE(writeFileAtomically(target, newBytes));

    EXPECT_TRUE(fs::is_directory(target));
    EXPECT_EQ(test::bytesOf(target / "inside.bin"), oldBytes);
    EXPECT_EQ(folder.entries(), std::set<std::string>{"taken"});
}

TEST(WriteFileAtomically, FailsWhenTheFolderDoesNotExist) {
    TempFolder folder;
    EXPECT_FALSE(writeFileAtomically(folder / "missing" / "out.bin", newBytes));
    EXPECT_TRUE(folder.entries().empty());
}

#ifdef HEXQUILL_HAS_FILE_SIZE_LIMIT
TEST(WriteFileAtomically, AWriteThatFailsHalfwayKeepsTheOldFile) {
    TempFolder folder;
    const fs::path target = folder / "out.bin";
    test::writeBytes(target, oldBytes);
    const std::vector<std::uint8_t> large(100000, 0x5a);

    bool written = true;
    {
        test::FileSizeLimit limit(1000);
        written = writeFileAtomically(target, large);
    }

    EXPECT_FALSE(written);
    EXPECT_EQ(test::bytesOf(target), oldBytes);
    EXPECT_EQ(folder.entries(), std::set<std::string>{"out.bin"});
}
#endif

TEST(ReadFile, ReadsWholeFilesAndPrefixes) {
    TempFolder folder;
    const fs::path path = folder / "data.bin";
    std::vector<std::uint8_t> bytes(200000);
    for (std::size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<std::uint8_t>(i * 7);
    test::writeBytes(path, bytes);

    EXPECT_EQ(readFileBytes(path), bytes);
    EXPECT_EQ(readFilePrefix(path, 5), std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + 5));
    EXPECT_EQ(readFilePrefix(path, 300000), bytes);
    EXPECT_EQ(readFilePrefix(path, 0), std::vector<std::uint8_t>{});

    test::writeBytes(folder / "empty.bin", {});
    EXPECT_EQ(readFileBytes(folder / "empty.bin"), std::vector<std::uint8_t>{});
}

TEST(ReadFile, RefusesMissingFilesAndFolders) {
    TempFolder folder;
    fs::create_directory(folder / "sub");
    EXPECT_EQ(readFileBytes(folder / "missing.bin"), std::nullopt);
    EXPECT_EQ(readFileBytes(folder / "sub"), std::nullopt);
    EXPECT_EQ(readFilePrefix(folder / "sub", 14371), std::nullopt);
}

TEST(FindFileIgnoringCase, FindsAFileWhateverTheCaseOfItsName) {
    TempFolder folder;
    test::writeBytes(folder / "map0700.shp", oldBytes);
    fs::create_directory(folder / "MAP0701.SHP"); // a folder is no tile

    EXPECT_EQ(findFileIgnoringCase(folder.path(), "MAP0700.SHP"), folder / "map0700.shp");
    EXPECT_EQ(findFileIgnoringCase(folder.path(), "Map0700.Shp"), folder / "map0700.shp");
    EXPECT_EQ(findFileIgnoringCase(folder.path(), "map0700.shp"), folder / "map0700.shp");
    EXPECT_EQ(findFileIgnoringCase(folder.path(), "MAP0701.SHP"), std::nullopt);
    EXPECT_EQ(findFileIgnoringCase(folder.path(), "MAP0702.SHP"), std::nullopt);
    EXPECT_EQ(findFileIgnoringCase(folder / "missing", "MAP0700.SHP"), std::nullopt);
}

TEST(FindFileIgnoringCase, PrefersTheExactName) {
    TempFolder folder;
    test::writeBytes(folder / "bigbmp.bmp", oldBytes);
    test::writeBytes(folder / "BigBmp.bmp", newBytes);
    test::writeBytes(folder / "BIGBMP.BMP", oldBytes);
    EXPECT_EQ(findFileIgnoringCase(folder.path(), "BigBmp.bmp"), folder / "BigBmp.bmp");
}

TEST(SameNameIgnoringCase, ComparesAsciiLettersWithoutCase) {
    EXPECT_TRUE(sameNameIgnoringCase("MAP05.map", "map05.MAP"));
    EXPECT_FALSE(sameNameIgnoringCase("MAP05.MAP", "MAP05.MA"));
    EXPECT_FALSE(sameNameIgnoringCase("MAP05.MAP", "MAP06.MAP"));
}

TEST(WithUpperCaseFileName, UpperCasesOnlyTheFileName) {
    struct Case {
        fs::path path;
        fs::path expected;
    };
    const Case cases[] = {
        {"/home/Ann/Maps/my_Map07.map", "/home/Ann/Maps/MY_MAP07.MAP"},
        {"relative/Folder/new.map", "relative/Folder/NEW.MAP"},
        {"alone.map", "ALONE.MAP"},
        {"/Maps/ALREADY.MAP", "/Maps/ALREADY.MAP"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(withUpperCaseFileName(c.path), c.expected) << c.path;
}

} // namespace
} // namespace hq
