#include "common/file_io.h"
#include "common/file_size_limit.h"
#include "common/temp_folder.h"

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <set>
#include <string>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace hq {
namespace {

namespace fs = std::filesystem;
using test::TempFolder;

const std::vector<std::uint8_t> oldBytes = {'o', 'l', 'd'};
const std::vector<std::uint8_t> newBytes = {0x00, 0xff, 0x0d, 0x0a, 0x1a, 0x80, 'n', 'e', 'w'};

mode_t modeOf(const fs::path& path) {
    struct stat info {};
    ::stat(path.c_str(), &info);
    return info.st_mode & 07777;
}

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

TEST(WriteFileAtomically, SavesAFileWithTheLongestLegalName) {
    TempFolder folder;
    const std::string name(255, 'n');
    ASSERT_TRUE(writeFileAtomically(folder / name, newBytes));
    EXPECT_EQ(test::bytesOf(folder / name), newBytes);
    EXPECT_EQ(folder.entries(), std::set<std::string>{name});
}

TEST(WriteFileAtomically, KeepsThePermissionBitsOfTheFileItReplaces) {
    TempFolder folder;
    for (const mode_t mode : {mode_t{0600}, mode_t{0640}, mode_t{0604}, mode_t{0444}}) {
        const fs::path target = folder / ("mode" + std::to_string(mode));
        test::writeBytes(target, oldBytes);
        ASSERT_EQ(::chmod(target.c_str(), mode), 0);
        ASSERT_TRUE(writeFileAtomically(target, newBytes)) << mode;
        EXPECT_EQ(modeOf(target), mode);
        EXPECT_EQ(test::bytesOf(target), newBytes);
    }
}

TEST(WriteFileAtomically, ANewFileGetsTheUsualBitsLessTheUmask) {
    TempFolder folder;
    const mode_t previous = ::umask(027);
    const FileOutcome written = writeFileAtomically(folder / "new.bin", newBytes);
    ::umask(previous);
    ASSERT_TRUE(written);
    EXPECT_EQ(modeOf(folder / "new.bin"), mode_t{0640});
}

TEST(WriteFileAtomically, WritesThroughAChainOfLinksAndKeepsThem) {
    TempFolder folder;
    fs::create_directory(folder / "maps");
    fs::create_directory(folder / "links");
    test::writeBytes(folder / "maps" / "MAP05.MAP", oldBytes);
    fs::create_symlink("../maps/MAP05.MAP", folder / "links" / "first");
    fs::create_symlink("first", folder / "links" / "second");

    ASSERT_TRUE(writeFileAtomically(folder / "links" / "second", newBytes));

    EXPECT_EQ(test::bytesOf(folder / "maps" / "MAP05.MAP"), newBytes);
    EXPECT_EQ(fs::read_symlink(folder / "links" / "second"), "first");
    EXPECT_EQ(fs::read_symlink(folder / "links" / "first"), "../maps/MAP05.MAP");
    std::set<std::string> maps;
    for (const auto& entry : fs::directory_iterator(folder / "maps"))
        maps.insert(entry.path().filename().string());
    EXPECT_EQ(maps, std::set<std::string>{"MAP05.MAP"});
}

TEST(WriteFileAtomically, ALinkToNothingYetCreatesTheFileItNames) {
    TempFolder folder;
    fs::create_symlink("target.bin", folder / "link");
    ASSERT_TRUE(writeFileAtomically(folder / "link", newBytes));
    EXPECT_TRUE(fs::is_symlink(folder / "link"));
    EXPECT_EQ(test::bytesOf(folder / "target.bin"), newBytes);
}

TEST(WriteFileAtomically, LeavesTargetsThatAreNoRegularFilesAlone) {
    TempFolder folder;
    fs::create_directory(folder / "taken");
    test::writeBytes(folder / "taken" / "inside.bin", oldBytes);
    ASSERT_EQ(::mkfifo((folder / "fifo").c_str(), 0600), 0);

    const FileOutcome onFolder = writeFileAtomically(folder / "taken", newBytes);
    EXPECT_EQ(onFolder.error, std::errc::is_a_directory);
    EXPECT_EQ(test::bytesOf(folder / "taken" / "inside.bin"), oldBytes);

    const FileOutcome onFifo = writeFileAtomically(folder / "fifo", newBytes);
    EXPECT_EQ(onFifo.error, FileError::NotRegularFile);
    EXPECT_TRUE(fs::is_fifo(folder / "fifo"));

    EXPECT_EQ(folder.entries(), (std::set<std::string>{"fifo", "taken"}));
}

TEST(WriteFileAtomically, FailsWhenTheFolderDoesNotExist) {
    TempFolder folder;
    const FileOutcome written = writeFileAtomically(folder / "missing" / "out.bin", newBytes);
    EXPECT_EQ(written.error, std::errc::no_such_file_or_directory);
    EXPECT_TRUE(folder.entries().empty());
}

#ifdef HEXQUILL_HAS_FILE_SIZE_LIMIT
TEST(WriteFileAtomically, AWriteThatFailsHalfwayKeepsTheOldFileAndGivesTheReason) {
    TempFolder folder;
    const fs::path target = folder / "out.bin";
    test::writeBytes(target, oldBytes);
    const std::vector<std::uint8_t> large(100000, 0x5a);

    FileOutcome written;
    {
        test::FileSizeLimit limit(1000);
        written = writeFileAtomically(target, large);
    }

    EXPECT_FALSE(written);
    EXPECT_EQ(written.error, std::errc::file_too_large);
    EXPECT_EQ(fileErrorText(written.error), std::strerror(EFBIG));
    EXPECT_EQ(test::bytesOf(target), oldBytes);
    EXPECT_EQ(folder.entries(), std::set<std::string>{"out.bin"});
}
#endif

// Temporary files left by a killed write are removed by the next write into the
// folder, unless another Hexquill holds one locked because it is writing it.
TEST(WriteFileAtomically, RemovesStaleTemporaryFilesButNotOnesBeingWritten) {
    TempFolder folder;
    const std::string stale = ".hexquill-0123456789abcdef.tmp";
    const std::string beingWritten = ".hexquill-fedcba9876543210.tmp";
    const std::set<std::string> notOurs = {".hexquill-0123.tmp",
                                           ".hexquill-0123456789abcdef0.tmp",
                                           ".hexquill-0123456789ABCDEF.tmp",
                                           ".hexquill-0123456789abcdeg.tmp",
                                           ".hexquill-0123456789abcdef.bak",
                                           "hexquill-0123456789abcdef.tmp",
                                           "notes.tmp"};
    test::writeBytes(folder / stale, oldBytes);
    test::writeBytes(folder / beingWritten, oldBytes);
    for (const std::string& name : notOurs)
        test::writeBytes(folder / name, oldBytes);
    const int lock = ::open((folder / beingWritten).c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(lock, 0);
    ASSERT_EQ(::flock(lock, LOCK_EX), 0);

    ASSERT_TRUE(writeFileAtomically(folder / "out.bin", newBytes));
    ::close(lock);

    std::set<std::string> expected = notOurs;
    expected.insert({beingWritten, "out.bin"});
    EXPECT_EQ(folder.entries(), expected);
}

} // namespace
} // namespace hq
