/*
 * Exercises writeFileAtomically and stageFile on real files inside a TempFolder. Each test checks
 * the resulting bytes, and usually the folder's entries, so that no temporary file is left over.
 * The POSIX-only tests cover permission bits (with Umask setting the process-wide mask for a
 * scope), links, FIFOs, long names and locked temporaries. On Linux, further tests cover the
 * system's rules for following links. Failing writes must keep the old file and report the
 * system's error code. Staged files must change their targets only on commit.
 */
#include "common/child_process.h"
#include "common/file_io.h"
#include "common/file_size_limit.h"
#include "common/temp_folder.h"

#include <array>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <gtest/gtest.h>
#include <set>
#include <span>
#include <string>
#include <vector>
#ifndef _WIN32
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace hq {
namespace {

namespace fs = std::filesystem;
using test::TempFolder;

const std::vector<std::uint8_t> oldBytes = {'o', 'l', 'd'};
// Holds a zero byte, bytes at and above 0x80 and line-end bytes besides letters, so any byte
// altered on the way shows in the comparison.
const std::vector<std::uint8_t> newBytes = {0x00, 0xff, 0x0d, 0x0a, 0x1a, 0x80, 'n', 'e', 'w'};

#ifndef _WIN32
mode_t modeOf(const fs::path& path) {
    // Zero-initialised, so a failed stat yields mode 0.
    struct stat info {};
    ::stat(path.c_str(), &info);
    // Keeps the permission, set-id and sticky bits and drops the file-type bits.
    return info.st_mode & 07777;
}
#endif

// Lists only the entries isTemporaryFileName accepts, with their full paths.
std::vector<fs::path> temporaryFiles(const TempFolder& folder) {
    std::vector<fs::path> found;
    for (const std::string& name : folder.entries())
        if (isTemporaryFileName(name)) found.push_back(folder / name);
    return found;
}

#ifndef _WIN32
// Sets the process-wide file creation mask for its lifetime and restores the previous one on
// destruction; copying is deleted so the mask is restored exactly once.
class Umask {
  public:
    explicit Umask(mode_t mask) : previous_(::umask(mask)) {}
    ~Umask() { ::umask(previous_); }
    Umask(const Umask&) = delete;
    Umask& operator=(const Umask&) = delete;

  private:
    mode_t previous_;
};
#endif

TEST(WriteFileAtomically, CreatesAndReplacesFilesWithTheExactBytes) {
    TempFolder folder;
    const fs::path target = folder / "out.bin";

    ASSERT_TRUE(writeFileAtomically(target, oldBytes));
    EXPECT_EQ(test::bytesOf(target), oldBytes);

    ASSERT_TRUE(writeFileAtomically(target, newBytes));
    EXPECT_EQ(test::bytesOf(target), newBytes);

    // The string overload writes CR LF unchanged.
    ASSERT_TRUE(writeFileAtomically(target, std::string("a\r\nb")));
    EXPECT_EQ(test::textOf(target), "a\r\nb");

    // An empty vector leaves an existing but empty file.
    ASSERT_TRUE(writeFileAtomically(target, std::vector<std::uint8_t>{}));
    EXPECT_TRUE(test::bytesOf(target).empty());

    EXPECT_EQ(folder.entries(), std::set<std::string>{"out.bin"}); // no temporary left
}

// Pieces land one after the other, empty ones included, whether the write is
// flushed to disk or not.
TEST(WriteFileAtomically, WritesPiecesInOrderFlushedOrNot) {
    TempFolder folder;
    const fs::path target = folder / "out.bin";
    const std::vector<std::uint8_t> none;
    // Empty spans before and between the real pieces must add nothing: the result is newBytes
    // followed by oldBytes.
    const std::array<std::span<const std::uint8_t>, 4> pieces = {none, newBytes, none, oldBytes};
    std::vector<std::uint8_t> joined = newBytes;
    joined.insert(joined.end(), oldBytes.begin(), oldBytes.end());

    for (const FlushToDisk flush : {FlushToDisk::Yes, FlushToDisk::No}) {
        // The target is reset each round so both flush modes replace an existing file.
        test::writeBytes(target, oldBytes);
        ASSERT_TRUE(writeFileAtomically(target, pieces, flush));
        EXPECT_EQ(test::bytesOf(target), joined);
        EXPECT_EQ(folder.entries(), std::set<std::string>{"out.bin"});
    }
}

#ifndef _WIN32 // permission bits, FIFOs, links, flock and names of 255 bytes are POSIX's
TEST(WriteFileAtomically, SavesAFileWithTheLongestLegalName) {
    TempFolder folder;
    const std::string name(255, 'n');
    ASSERT_TRUE(writeFileAtomically(folder / name, newBytes));
    EXPECT_EQ(test::bytesOf(folder / name), newBytes);
    // Only the long name remains, so no temporary file is left beside it.
    EXPECT_EQ(folder.entries(), std::set<std::string>{name});
}
#endif

#ifndef _WIN32 // permission bits, FIFOs, links, flock and names of 255 bytes are POSIX's
TEST(WriteFileAtomically, KeepsThePermissionBitsOfTheFileItReplaces) {
    TempFolder folder;
    // Even 0444, read-only to the owner, is replaced and keeps its bits.
    for (const mode_t mode : {mode_t{0600}, mode_t{0640}, mode_t{0604}, mode_t{0444}}) {
        const fs::path target = folder / ("mode" + std::to_string(mode));
        test::writeBytes(target, oldBytes);
        ASSERT_EQ(::chmod(target.c_str(), mode), 0);
        ASSERT_TRUE(writeFileAtomically(target, newBytes)) << mode;
        EXPECT_EQ(modeOf(target), mode);
        EXPECT_EQ(test::bytesOf(target), newBytes);
    }
}
#endif

#ifndef _WIN32 // permission bits, FIFOs, links, flock and names of 255 bytes are POSIX's
TEST(WriteFileAtomically, ANewFileGetsTheUsualBitsLessTheUmask) {
    TempFolder folder;
    const mode_t previous = ::umask(027);
    const FileOutcome written = writeFileAtomically(folder / "new.bin", newBytes);
    ::umask(previous);
    ASSERT_TRUE(written);
    // 0666 less the umask 027 gives 0640.
    EXPECT_EQ(modeOf(folder / "new.bin"), mode_t{0640});
}
#endif

#ifndef _WIN32 // permission bits, FIFOs, links, flock and names of 255 bytes are POSIX's
TEST(WriteFileAtomically, ANewFileTakesTheBitsOfTheFileItStandsInFor) {
    TempFolder folder;
    const Umask mask(022);
    test::writeBytes(folder / "map05.map", oldBytes);
    ASSERT_EQ(::chmod((folder / "map05.map").c_str(), 0600), 0);
    // The target name does not exist yet, so it takes the 0600 of the model file instead of 0644
    // from the umask.
    ASSERT_TRUE(writeFileAtomically(folder / "MAP05.MAP", newBytes, folder / "map05.map"));
    EXPECT_EQ(modeOf(folder / "MAP05.MAP"), mode_t{0600});

    // An existing target keeps its own bits; a folder or a missing file gives none.
    test::writeBytes(folder / "open.map", oldBytes);
    ASSERT_EQ(::chmod((folder / "open.map").c_str(), 0644), 0);
    // The target exists, so its own 0644 wins over the model's 0600.
    ASSERT_TRUE(writeFileAtomically(folder / "open.map", newBytes, folder / "map05.map"));
    EXPECT_EQ(modeOf(folder / "open.map"), mode_t{0644});
    fs::create_directory(folder / "sub");
    ASSERT_EQ(::chmod((folder / "sub").c_str(), 0700), 0);
    // A folder or a missing path as model falls back to 0666 less umask 022, 0644.
    for (const char* model : {"sub", "missing"}) {
        const fs::path target = folder / (std::string("new-") + model);
        ASSERT_TRUE(writeFileAtomically(target, newBytes, folder / model));
        EXPECT_EQ(modeOf(target), mode_t{0644}) << model;
    }
}
#endif

#ifndef _WIN32 // permission bits, FIFOs, links, flock and names of 255 bytes are POSIX's
// A write killed at its first byte leaves its temporary file as it was at that
// moment: it must have its final bits already, or a private map would be open
// to everyone for that moment (and for good after the kill).
TEST(WriteFileAtomically, TheTemporaryFileHasItsFinalBitsBeforeItsFirstByte) {
    struct Case {
        const char* name;
        // Each case runs in a folder of its own, so exactly one temporary file is expected.
        mode_t target; // 0: no file yet
        mode_t model;  // 0: no file to take the bits from
        mode_t expected;
    };
    const Case cases[] = {
        {"replacing a private file", 0600, 0, 0600},
        {"replacing a read-only file", 0440, 0, 0440},
        {"a new name for a private file", 0, 0600, 0600},
        {"a new file", 0, 0, 0640},
    };
    const Umask mask(027);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        const fs::path target = folder / "MAP05.MAP";
        const fs::path model = folder / "map05.map";
        if (c.target) {
            test::writeBytes(target, oldBytes);
            ASSERT_EQ(::chmod(target.c_str(), c.target), 0);
        }
        if (c.model) {
            test::writeBytes(model, oldBytes);
            ASSERT_EQ(::chmod(model.c_str(), c.model), 0);
        }
        ASSERT_TRUE(test::stoppedAtFirstByte([&] {
            // The outcome is discarded: only the state left at the stop matters.
            static_cast<void>(writeFileAtomically(target, newBytes, c.model ? model : fs::path()));
        }));
        const std::vector<fs::path> left = temporaryFiles(folder);
        ASSERT_EQ(left.size(), 1u);
        EXPECT_EQ(modeOf(left.front()), c.expected);
        // The temporary file is still empty and the old target untouched.
        EXPECT_EQ(fs::file_size(left.front()), 0u);
        if (c.target) {
            EXPECT_EQ(test::bytesOf(target), oldBytes);
        }
    }
}
#endif

TEST(StageFile, TargetsChangeOnlyOnCommitAndADroppedStageLeavesNothing) {
    TempFolder folder;
    test::writeBytes(folder / "a.shp", oldBytes);
    test::writeBytes(folder / "b.shp", oldBytes);
    {
        StagedFile first = stageFile(folder / "a.shp", newBytes);
        StagedFile second = stageFile(folder / "b.shp", newBytes);
        ASSERT_TRUE(first);
        ASSERT_TRUE(second);
        EXPECT_EQ(test::bytesOf(folder / "a.shp"), oldBytes);
        // Each staged file holds one temporary file until it is committed or dropped.
        EXPECT_EQ(temporaryFiles(folder).size(), 2u);

        // Another write into the folder tidies up, but not what is staged.
        ASSERT_TRUE(writeFileAtomically(folder / "c.shp", newBytes));
        // The count stays at two: c.shp's own temporary file is gone, and the staged ones are not
        // taken for stale.
        EXPECT_EQ(temporaryFiles(folder).size(), 2u);

        ASSERT_TRUE(first.commit());
        EXPECT_EQ(test::bytesOf(folder / "a.shp"), newBytes);
        EXPECT_EQ(test::bytesOf(folder / "b.shp"), oldBytes);
        // After the block ends, the uncommitted second stage is destroyed, which must remove its
        // temporary file and leave b.shp as it was.
        EXPECT_FALSE(first.commit()) << "a staged file is committed once";
    }
    EXPECT_EQ(folder.entries(), (std::set<std::string>{"a.shp", "b.shp", "c.shp"}));
    EXPECT_EQ(test::bytesOf(folder / "b.shp"), oldBytes);
}

TEST(StageFile, FilesFlushedLaterAreCommittedWithTheirBytesFlushedOrNot) {
    TempFolder folder;
    test::writeBytes(folder / "a.shp", oldBytes);
    const std::span<const std::uint8_t> bytes(newBytes);
    StagedFile flushed = stageFile(folder / "a.shp", FilePieces(&bytes, 1), FlushToDisk::Later);
    StagedFile unflushed = stageFile(folder / "b.shp", FilePieces(&bytes, 1), FlushToDisk::Later);
    ASSERT_TRUE(flushed);
    ASSERT_TRUE(unflushed);
    // flush() returns an error code, so false means it succeeded.
    EXPECT_FALSE(flushed.flush());
    EXPECT_FALSE(flushed.flush()) << "a second flush has nothing to do";
    EXPECT_EQ(test::bytesOf(folder / "a.shp"), oldBytes);
    ASSERT_TRUE(flushed.commit());
    ASSERT_TRUE(unflushed.commit()); // flushes first
    EXPECT_EQ(test::bytesOf(folder / "a.shp"), newBytes);
    EXPECT_EQ(test::bytesOf(folder / "b.shp"), newBytes);
    EXPECT_EQ(folder.entries(), (std::set<std::string>{"a.shp", "b.shp"}));

    // Staging the folder itself defers the refusal: flush() reports is_a_directory.
    StagedFile refused = stageFile(folder.path(), FilePieces(&bytes, 1), FlushToDisk::Later);
    EXPECT_EQ(refused.flush(), std::make_error_code(std::errc::is_a_directory));
}

#ifndef _WIN32 // permission bits, FIFOs, links, flock and names of 255 bytes are POSIX's
TEST(StageFile, RefusesAtOnceWhatCannotBeReplaced) {
    TempFolder folder;
    fs::create_directory(folder / "sub");
    ASSERT_EQ(::mkfifo((folder / "fifo").c_str(), 0600), 0);
    // The link leads to a device, which is not a regular file, and the two loop links point at
    // each other, so following them gives ELOOP.
    fs::create_symlink("/dev/null", folder / "device");
    fs::create_symlink("loop-b", folder / "loop-a");
    fs::create_symlink("loop-a", folder / "loop-b");
    struct Case {
        const char* name;
        std::error_code cause;
    };
    const Case cases[] = {
        {"sub", std::make_error_code(std::errc::is_a_directory)},
        {"fifo", FileError::NotRegularFile},
        {"device", FileError::NotRegularFile},
        {"loop-a", std::make_error_code(std::errc::too_many_symbolic_link_levels)},
        {"missing/file", std::make_error_code(std::errc::no_such_file_or_directory)},
    };
    const std::set<std::string> before = folder.entries();
    for (const Case& c : cases) {
        const StagedFile staged = stageFile(folder / c.name, newBytes);
        EXPECT_EQ(staged.error(), c.cause) << c.name;
    }
    // No refusal may leave a temporary file behind, and the FIFO must remain a FIFO.
    EXPECT_EQ(folder.entries(), before);
    EXPECT_TRUE(fs::is_fifo(folder / "fifo"));
}
#endif

#ifdef __linux__
// A file system mounted nosymfollow: the system follows no link there, though
// the links can be read. A write must not follow what the system would not.
TEST(WriteFileAtomically, FollowsALinkOnlyWhereTheSystemWould) {
    TempFolder folder;
    // The lambda runs isolated with the folder mounted nosymfollow and reports whether every check
    // inside held.
    const test::IsolatedResult result = test::runWhereLinksAreNotFollowed(folder.path(), [&] {
        test::writeBytes(folder / "MAP05.MAP", oldBytes);
        fs::create_symlink("MAP05.MAP", folder / "link");
        fs::create_symlink("MAP06.MAP", folder / "link to nothing");
        const std::set<std::string> before = folder.entries();
        bool refused = true;
        for (const char* link : {"link", "link to nothing"}) {
            const FileOutcome written = writeFileAtomically(folder / link, newBytes);
            // Both the link to an existing file and the link to nothing must be refused with
            // ELOOP, described by the system's own text.
            refused = refused && written.error == std::errc::too_many_symbolic_link_levels &&
                      fileErrorText(written.error) == std::strerror(ELOOP);
        }
        return refused && test::bytesOf(folder / "MAP05.MAP") == oldBytes &&
               folder.entries() == before;
    });
    if (result == test::IsolatedResult::Unavailable)
        GTEST_SKIP() << "no mount namespace of its own can be made here";
    EXPECT_EQ(result, test::IsolatedResult::Passed);
}

// The system's rule for shared, sticky folders: a link there is followed only
// by its owner or the folder's, whoever asks, root included.
TEST(WriteFileAtomically, RefusesALinkTheRuleForSharedFoldersForbids) {
    std::ifstream rule("/proc/sys/fs/protected_symlinks");
    int protectedLinks = 0;
    rule >> protectedLinks;
    // The test needs the rule switched on (value 1) and root to hand a link to another user id.
    if (protectedLinks != 1)
        GTEST_SKIP() << "fs.protected_symlinks is off on this machine: the system follows every "
                        "link in shared folders";
    if (::geteuid() != 0) GTEST_SKIP() << "a link of another user's can only be made as root";
    TempFolder folder;
    test::writeBytes(folder / "MAP05.MAP", oldBytes);
    fs::create_directory(folder / "shared");
    // Mode 01777: writable by everyone and sticky.
    ASSERT_EQ(::chmod((folder / "shared").c_str(), 01777), 0);
    fs::create_symlink(folder / "MAP05.MAP", folder / "shared" / "link");
    // The link now belongs to a user id that is neither the follower's nor the shared folder's
    // owner's, both being root, so the rule forbids following it.
    ASSERT_EQ(::lchown((folder / "shared" / "link").c_str(), 65534, 65534), 0);

    const FileOutcome written = writeFileAtomically(folder / "shared" / "link", newBytes);
    // The refusal is EACCES, and both the map and the link stay as they were.
    EXPECT_EQ(written.error, std::errc::permission_denied);
    EXPECT_EQ(test::bytesOf(folder / "MAP05.MAP"), oldBytes);
    EXPECT_TRUE(fs::is_symlink(folder / "shared" / "link"));
}
#endif

#ifndef _WIN32 // permission bits, FIFOs, links, flock and names of 255 bytes are POSIX's
TEST(WriteFileAtomically, WritesThroughAChainOfLinksAndKeepsThem) {
    TempFolder folder;
    fs::create_directory(folder / "maps");
    fs::create_directory(folder / "links");
    test::writeBytes(folder / "maps" / "MAP05.MAP", oldBytes);
    fs::create_symlink("../maps/MAP05.MAP", folder / "links" / "first");
    fs::create_symlink("first", folder / "links" / "second");

    // Two links are followed: second points at first, which points at the map.
    ASSERT_TRUE(writeFileAtomically(folder / "links" / "second", newBytes));

    EXPECT_EQ(test::bytesOf(folder / "maps" / "MAP05.MAP"), newBytes);
    // Both links stay links with their texts unchanged, and the maps folder holds only the map, so
    // no temporary file is left there.
    EXPECT_EQ(fs::read_symlink(folder / "links" / "second"), "first");
    EXPECT_EQ(fs::read_symlink(folder / "links" / "first"), "../maps/MAP05.MAP");
    std::set<std::string> maps;
    for (const auto& entry : fs::directory_iterator(folder / "maps"))
        maps.insert(entry.path().filename().string());
    EXPECT_EQ(maps, std::set<std::string>{"MAP05.MAP"});
}
#endif

#ifndef _WIN32 // permission bits, FIFOs, links, flock and names of 255 bytes are POSIX's
TEST(WriteFileAtomically, ALinkToNothingYetCreatesTheFileItNames) {
    TempFolder folder;
    fs::create_symlink("target.bin", folder / "link");
    // A dangling link is followed: the file it names is created and the link remains.
    ASSERT_TRUE(writeFileAtomically(folder / "link", newBytes));
    EXPECT_TRUE(fs::is_symlink(folder / "link"));
    EXPECT_EQ(test::bytesOf(folder / "target.bin"), newBytes);
}
#endif

#ifndef _WIN32 // permission bits, FIFOs, links, flock and names of 255 bytes are POSIX's
TEST(WriteFileAtomically, LeavesTargetsThatAreNoRegularFilesAlone) {
    TempFolder folder;
    fs::create_directory(folder / "taken");
    test::writeBytes(folder / "taken" / "inside.bin", oldBytes);
    ASSERT_EQ(::mkfifo((folder / "fifo").c_str(), 0600), 0);

    const FileOutcome onFolder = writeFileAtomically(folder / "taken", newBytes);
    // A folder target gives is_a_directory, and its contents are untouched.
    EXPECT_EQ(onFolder.error, std::errc::is_a_directory);
    EXPECT_EQ(test::bytesOf(folder / "taken" / "inside.bin"), oldBytes);

    const FileOutcome onFifo = writeFileAtomically(folder / "fifo", newBytes);
    // A FIFO target gives NotRegularFile and is not replaced.
    EXPECT_EQ(onFifo.error, FileError::NotRegularFile);
    EXPECT_TRUE(fs::is_fifo(folder / "fifo"));

    EXPECT_EQ(folder.entries(), (std::set<std::string>{"fifo", "taken"}));
}
#endif

TEST(WriteFileAtomically, FailsWhenTheFolderDoesNotExist) {
    TempFolder folder;
    // Nothing at all may be created when the folder is missing.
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
        // The limit holds only inside this block, so the reads below are not restricted; 100000
        // bytes cannot fit under 1000.
        test::FileSizeLimit limit(1000);
        written = writeFileAtomically(target, large);
    }

    EXPECT_FALSE(written);
    EXPECT_EQ(written.error, std::errc::file_too_large);
    // The message matches the system's text for EFBIG.
    EXPECT_EQ(fileErrorText(written.error), std::strerror(EFBIG));
    EXPECT_EQ(test::bytesOf(target), oldBytes);
    EXPECT_EQ(folder.entries(), std::set<std::string>{"out.bin"});
}

// The same when the piece that no longer fits is not the first, flushed or not.
TEST(WriteFileAtomically, APieceThatFailsKeepsTheOldFile) {
    TempFolder folder;
    const fs::path target = folder / "out.bin";
    test::writeBytes(target, oldBytes);
    const std::vector<std::uint8_t> fits(600, 0x11);
    // 600 bytes fit under the 1000 limit, but the second 600 do not, so the failure comes
    // mid-write.
    const std::array<std::span<const std::uint8_t>, 2> pieces = {fits, fits};

    for (const FlushToDisk flush : {FlushToDisk::Yes, FlushToDisk::No}) {
        FileOutcome written;
        {
            test::FileSizeLimit limit(1000);
            written = writeFileAtomically(target, pieces, flush);
        }
        EXPECT_EQ(written.error, std::errc::file_too_large);
        EXPECT_EQ(test::bytesOf(target), oldBytes);
        EXPECT_EQ(folder.entries(), std::set<std::string>{"out.bin"});
    }
}
#endif

#ifndef _WIN32 // permission bits, FIFOs, links, flock and names of 255 bytes are POSIX's
// Temporary files left by a killed write are removed by the next write into the
// folder, unless another Hexquill holds one locked because it is writing it.
TEST(WriteFileAtomically, RemovesStaleTemporaryFilesButNotOnesBeingWritten) {
    TempFolder folder;
    const std::string stale = ".hexquill-0123456789abcdef.tmp";
    const std::string beingWritten = ".hexquill-fedcba9876543210.tmp";
    // Each name differs from the stale pattern in one way: too few or too many digits, upper case,
    // a non-hex letter, another extension, no leading dot, or another name entirely; none may be
    // removed.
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
    // Holding an exclusive flock marks this temporary file as being written by another process.
    const int lock = ::open((folder / beingWritten).c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(lock, 0);
    ASSERT_EQ(::flock(lock, LOCK_EX), 0);

    // The write must remove the unlocked stale file while the lock is still held, and keep the
    // locked one.
    ASSERT_TRUE(writeFileAtomically(folder / "out.bin", newBytes));
    ::close(lock);

    std::set<std::string> expected = notOurs;
    expected.insert({beingWritten, "out.bin"});
    // The stale file is gone, the locked one and every name outside the pattern remain.
    EXPECT_EQ(folder.entries(), expected);
}
#endif

} // namespace
} // namespace hq
