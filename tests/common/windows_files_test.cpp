// The file layer's promises as Windows keeps them: wide names, what cannot be
// replaced (a folder, a device, a read-only file, a file another program holds
// open) refused with the system's reason and the old file left whole, one file
// for names that differ only in case, and no temporary file left behind.
#include "common/file_io.h"
#include "common/temp_folder.h"

#include <gtest/gtest.h>
#include <set>
#include <string>
#include <vector>

#ifndef NOMINMAX // the C++ library may have asked for it already
#define NOMINMAX
#endif
#define WIN32_LEAN_AND_MEAN
#include <windows.h>

namespace hq {
namespace {

namespace fs = std::filesystem;
using test::TempFolder;

const std::vector<std::uint8_t> oldBytes = {'o', 'l', 'd'};
const std::vector<std::uint8_t> newBytes = {0x00, 0xff, 0x0d, 0x0a, 0x1a, 0x80, 'n', 'e', 'w'};

// Another program's hold on a file: open, shared with no one.
class HeldOpen {
  public:
    explicit HeldOpen(const fs::path& path)
        : handle_(::CreateFileW(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                                FILE_ATTRIBUTE_NORMAL, nullptr)) {}
    ~HeldOpen() {
        if (handle_ != INVALID_HANDLE_VALUE) ::CloseHandle(handle_);
    }
    HeldOpen(const HeldOpen&) = delete;
    HeldOpen& operator=(const HeldOpen&) = delete;
    bool held() const { return handle_ != INVALID_HANDLE_VALUE; }

  private:
    HANDLE handle_;
};

bool noTemporaryFileIn(const TempFolder& folder) {
    for (const std::string& name : folder.entries())
        if (isTemporaryFileName(name)) return false;
    return true;
}

// The system's own codes stand for the portable causes they mean.
bool sameCause(const std::error_code& a, const std::error_code& b) {
    return a.default_error_condition() == b.default_error_condition();
}

TEST(WindowsFiles, WhatCannotBeReadOrReplacedIsRefusedAtOnceWithTheReason) {
    TempFolder folder;
    fs::create_directory(folder / "sub");
    const std::error_code missing = std::make_error_code(std::errc::no_such_file_or_directory);
    struct Case {
        fs::path path;
        std::error_code readCause;
        std::error_code writeCause; // none: a new file may be made there
    };
    const Case cases[] = {
        {folder / "sub", std::make_error_code(std::errc::is_a_directory),
         std::make_error_code(std::errc::is_a_directory)},
        {folder / "missing", missing, {}},
        {folder / "missing" / "x", missing, missing},
    };
    for (const Case& c : cases) {
        const FileRead read = readFile(c.path);
        EXPECT_TRUE(sameCause(read.error, c.readCause)) << c.path << ": " << read.error;
        EXPECT_TRUE(read.bytes.empty());
        EXPECT_FALSE(fileErrorText(read.error).empty());
        const std::error_code staged = stageFile(c.path, newBytes).error();
        EXPECT_TRUE(sameCause(staged, c.writeCause)) << c.path << ": " << staged;
    }
    // A device is never read or replaced; the reason is the system's (Windows
    // opens NUL and finds no disk file, Wine refuses to open it at all).
    const FileRead device = readFile("NUL");
    EXPECT_TRUE(device.error);
    EXPECT_FALSE(fileErrorText(device.error).empty());
    EXPECT_TRUE(stageFile("NUL", newBytes).error());
    EXPECT_EQ(folder.entries(), std::set<std::string>{"sub"});
}

TEST(WindowsFiles, AReadOnlyFileOrOneHeldOpenKeepsItsBytesAndSaysWhy) {
    TempFolder folder;
    test::writeBytes(folder / "READONLY.MAP", oldBytes);
    fs::permissions(folder / "READONLY.MAP",
                    fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    const FileOutcome readOnly = writeFileAtomically(folder / "READONLY.MAP", newBytes);
    EXPECT_EQ(readOnly.error, std::errc::permission_denied) << fileErrorText(readOnly.error);
    EXPECT_EQ(test::bytesOf(folder / "READONLY.MAP"), oldBytes);
    fs::permissions(folder / "READONLY.MAP", fs::perms::owner_write, fs::perm_options::add);

    test::writeBytes(folder / "OPEN.MAP", oldBytes);
    FileOutcome held;
    {
        const HeldOpen other(folder / "OPEN.MAP");
        ASSERT_TRUE(other.held());
        held = writeFileAtomically(folder / "OPEN.MAP", newBytes);
    }
    EXPECT_FALSE(held);
    EXPECT_FALSE(fileErrorText(held.error).empty());
    EXPECT_EQ(test::bytesOf(folder / "OPEN.MAP"), oldBytes);
    EXPECT_TRUE(noTemporaryFileIn(folder));

    // Let go, the file is replaced as any other.
    ASSERT_TRUE(writeFileAtomically(folder / "OPEN.MAP", newBytes));
    EXPECT_EQ(test::bytesOf(folder / "OPEN.MAP"), newBytes);
}

// The file system ignores case: a save under MAP05.MAP replaces map05.map, and
// the rule that removes the other spellings finds the file it just wrote and
// must leave it.
TEST(WindowsFiles, NamesThatDifferOnlyInCaseAreOneFile) {
    TempFolder folder;
    test::writeBytes(folder / "map05.map", oldBytes);
    ASSERT_TRUE(writeFileAtomically(folder / "MAP05.MAP", newBytes));
    EXPECT_EQ(folder.entries(), std::set<std::string>{"MAP05.MAP"}) << "the name written under";
    EXPECT_EQ(test::bytesOf(folder / "map05.map"), newBytes);
    const auto variants = filesNamedIgnoringCase(folder.path(), "MAP05.MAP");
    ASSERT_EQ(variants.size(), 1u);
    EXPECT_TRUE(fs::equivalent(variants.front(), folder / "MAP05.MAP"));
}

TEST(WindowsFiles, NamesAreUnicode) {
    TempFolder folder;
    const std::string name = "Karte-\xe5\x9c\xb0\xe5\x9b\xb3-\xc3\xa9t\xc3\xa9.map"; // UTF-8
    const fs::path path = folder.path() / pathFromText(name);
    ASSERT_TRUE(writeFileAtomically(path, newBytes));
    EXPECT_EQ(readFile(path).bytes, newBytes);
    EXPECT_EQ(filesMatching(folder.path(), "*.MAP"), std::vector<std::string>{name});
    EXPECT_EQ(findFileIgnoringCase(folder.path(), upperCaseAscii(name)), path);
    EXPECT_EQ(path.filename().string(), name);
    EXPECT_TRUE(noTemporaryFileIn(folder));
}

// A temporary file that another program holds open is being written; the
// clean-up of a later write leaves it and removes one that nobody holds.
TEST(WindowsFiles, RemovesStaleTemporaryFilesButNotOnesBeingWritten) {
    TempFolder folder;
    const std::string stale = ".hexquill-0123456789abcdef.tmp";
    const std::string beingWritten = ".hexquill-fedcba9876543210.tmp";
    test::writeBytes(folder / stale, oldBytes);
    test::writeBytes(folder / beingWritten, oldBytes);
    {
        const HeldOpen writer(folder / beingWritten);
        ASSERT_TRUE(writer.held());
        ASSERT_TRUE(writeFileAtomically(folder / "out.bin", newBytes));
    }
    EXPECT_EQ(folder.entries(), (std::set<std::string>{beingWritten, "out.bin"}));
}

} // namespace
} // namespace hq
