/*
 * Tests readFile and fileErrorText: whole reads and reads capped at a size, files longer than
 * their reported size, links followed to regular files, and anything that is not a regular file or
 * cannot be opened refused with a reason. Each test builds its files in a TempFolder that removes
 * them afterwards. The POSIX-only cases use FIFOs, symbolic links and permission bits. They run
 * reads that could block inside passesWithoutHanging's child process, and use PermissionBitsApply
 * to drop root's privileges so that permission bits take effect.
 */
#include "common/file_io.h"
#include "common/no_hang.h"
#include "common/permission_bits.h"
#include "common/temp_folder.h"

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <gtest/gtest.h>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace hq {
namespace {

namespace fs = std::filesystem;
using test::TempFolder;

TEST(ReadFile, ReadsWholeFilesAndPrefixes) {
    TempFolder folder;
    const fs::path path = folder / "data.bin";
    // Byte i holds i*7 modulo 256, so byte 40 holds 280-256 = 24 and neighbouring bytes always
    // differ.
    std::vector<std::uint8_t> bytes(200000);
    for (std::size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<std::uint8_t>(i * 7);
    test::writeBytes(path, bytes);

    EXPECT_EQ(readFile(path).bytes, bytes);
    // The second argument caps the bytes read: 5 gives the first five, 300000 is more than the
    // 200000-byte file holds and still gives all of it, and 0 gives none.
    EXPECT_EQ(readFile(path, 5).bytes, std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + 5));
    EXPECT_EQ(readFile(path, 300000).bytes, bytes);
    EXPECT_TRUE(readFile(path, 0).bytes.empty());

    test::writeBytes(folder / "empty.bin", {});
    // An empty file counts as a success: the FileRead converts to true while its bytes are empty.
    const FileRead empty = readFile(folder / "empty.bin");
    EXPECT_TRUE(empty);
    EXPECT_TRUE(empty.bytes.empty());
}

#ifdef __linux__
// Files of /proc report a size of 0 and hold more: the size is only a hint.
TEST(ReadFile, ReadsFilesLongerThanTheirReportedSize) {
    const FileRead read = readFile("/proc/self/status");
    ASSERT_TRUE(read);
    ASSERT_GE(read.bytes.size(), 5u);
    // Only the first five bytes are compared, since the rest of the text depends on the running
    // process.
    EXPECT_EQ(std::string(read.bytes.begin(), read.bytes.begin() + 5), "Name:");
}
#endif

#ifndef _WIN32 // symbolic links, FIFOs and permission bits are POSIX's
TEST(ReadFile, FollowsLinksToRegularFiles) {
    TempFolder folder;
    test::writeBytes(folder / "data.bin", {1, 2, 3});
    // The link's target is relative, so it resolves against the folder that holds the link.
    fs::create_symlink("data.bin", folder / "link");
    EXPECT_EQ(readFile(folder / "link").bytes, (std::vector<std::uint8_t>{1, 2, 3}));
}
#endif

#ifndef _WIN32 // symbolic links, FIFOs and permission bits are POSIX's
// A FIFO opened for reading waits for a writer unless the open is told not to;
// these must all be refused at once, never read.
TEST(ReadFile, RefusesAtOnceWhatIsNoRegularFileAndSaysWhy) {
    TempFolder folder;
    ASSERT_EQ(::mkfifo((folder / "fifo").c_str(), 0600), 0);
    fs::create_symlink("fifo", folder / "link to fifo");
    fs::create_directory(folder / "sub");
    fs::create_symlink("sub", folder / "link to sub");
    struct Case {
        fs::path path;
        std::error_code cause;
    };
    // A link to a FIFO or to a folder is expected to give the same cause as its target, and a
    // missing path gives the system's no-such-file code.
    const Case cases[] = {
        {folder / "fifo", FileError::NotRegularFile},
        {folder / "link to fifo", FileError::NotRegularFile},
        {"/dev/null", FileError::NotRegularFile},
        {folder / "sub", std::make_error_code(std::errc::is_a_directory)},
        {folder / "link to sub", std::make_error_code(std::errc::is_a_directory)},
        {folder / "missing", std::make_error_code(std::errc::no_such_file_or_directory)},
    };
    for (const Case& c : cases) {
        // Each read runs in a forked child with a time limit, so an open that blocks fails this
        // case instead of hanging the run. The read must fail with the listed cause and return no
        // bytes.
        EXPECT_TRUE(test::passesWithoutHanging([&] {
            const FileRead read = readFile(c.path, 1000);
            return !read && read.error == c.cause && read.bytes.empty();
        })) << c.path;
    }
}
#endif

#ifndef _WIN32 // symbolic links, FIFOs and permission bits are POSIX's
TEST(ReadFile, AnUnreadableFileGivesTheSystemsReason) {
    TempFolder folder;
    // The user switched to later must be able to enter the folder, so that only the file's own
    // bits stand in its way.
    test::PermissionBitsApply::openToEveryone(folder.path());
    test::writeBytes(folder / "secret.bin", {1});

    // The bits are removed before the user switch, while the owner can still change them. Objects
    // are destroyed in reverse order, so the user is switched back before the bits are restored.
    const test::NoAccess unreadable(folder / "secret.bin");
    const test::PermissionBitsApply asUser;
    if (!asUser.active()) GTEST_SKIP() << "cannot leave root's privileges here";
    const FileRead read = readFile(folder / "secret.bin");
    EXPECT_EQ(read.error, std::errc::permission_denied);
    // The text for a system code is expected to be strerror's text for the same errno.
    EXPECT_EQ(fileErrorText(read.error), std::strerror(EACCES));
}
#endif

TEST(FileErrorText, GivesTheSystemsReasonOrOurOwn) {
    // A FileError code has the file layer's own wording, a generic-category code gets strerror's
    // text, and an empty error_code gives an empty string.
    EXPECT_EQ(fileErrorText(FileError::NotRegularFile), "not a regular file");
    EXPECT_EQ(fileErrorText(std::make_error_code(std::errc::no_space_on_device)),
              std::strerror(ENOSPC));
    EXPECT_EQ(fileErrorText(std::error_code(EFBIG, std::generic_category())), std::strerror(EFBIG));
    EXPECT_EQ(fileErrorText({}), "");
}

} // namespace
} // namespace hq
