/*
 * Tests the file layer's case-insensitive name lookups and its ASCII-only upper-casing.
 * findFileIgnoringCase and findFilesIgnoringCase map wanted names to the regular files present,
 * and prefer an exact spelling. filesNamedIgnoringCase lists every spelling of a name, and
 * filesMatching applies wildcard patterns. Each test builds its entries in a TempFolder. The
 * POSIX-only tests need a case-sensitive file system that can hold several spellings at once, plus
 * links, FIFOs and permission bits. EightBitLocale switches the global locale, so that
 * upperCaseAscii can be shown to ignore it.
 */
#include "common/file_io.h"
#include "common/permission_bits.h"
#include "common/temp_folder.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <locale>
#include <optional>
#include <stdexcept>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace hq {
namespace {

namespace fs = std::filesystem;
using test::TempFolder;

// Contents play no part in these tests; only names and the kinds of entries do.
const std::vector<std::uint8_t> someBytes = {'s', 'h', 'p'};

TEST(FindFileIgnoringCase, FindsAFileWhateverTheCaseOfItsName) {
    TempFolder folder;
    test::writeBytes(folder / "map0700.shp", someBytes);
    fs::create_directory(folder / "MAP0701.SHP"); // a folder is no tile

    EXPECT_EQ(findFileIgnoringCase(folder.path(), "MAP0700.SHP"), folder / "map0700.shp");
    EXPECT_EQ(findFileIgnoringCase(folder.path(), "Map0700.Shp"), folder / "map0700.shp");
    EXPECT_EQ(findFileIgnoringCase(folder.path(), "map0700.shp"), folder / "map0700.shp");
    // A folder under the wanted name gives nullopt rather than the folder, and a missing parent
    // folder also gives nullopt rather than an error.
    EXPECT_EQ(findFileIgnoringCase(folder.path(), "MAP0701.SHP"), std::nullopt);
    EXPECT_EQ(findFileIgnoringCase(folder.path(), "MAP0702.SHP"), std::nullopt);
    EXPECT_EQ(findFileIgnoringCase(folder / "missing", "MAP0700.SHP"), std::nullopt);
}

#ifndef _WIN32 // names of one spelling in several cases, links and FIFOs: POSIX file systems only
TEST(FindFileIgnoringCase, PrefersTheExactName) {
    TempFolder folder;
    test::writeBytes(folder / "bigbmp.bmp", someBytes);
    test::writeBytes(folder / "BigBmp.bmp", someBytes);
    test::writeBytes(folder / "BIGBMP.BMP", someBytes);
    // With three spellings present, the one equal to the wanted name wins over the other two.
    EXPECT_EQ(findFileIgnoringCase(folder.path(), "BigBmp.bmp"), folder / "BigBmp.bmp");
}
#endif

#ifndef _WIN32 // names of one spelling in several cases, links and FIFOs: POSIX file systems only
TEST(FindFilesIgnoringCase, FindsSeveralNamesAndOnlyRegularFilesAfterLinks) {
    TempFolder folder;
    test::writeBytes(folder / "map0700.shp", someBytes);
    test::writeBytes(folder / "MAP0701.SHP", someBytes);
    fs::create_symlink("map0700.shp", folder / "Map0702.shp"); // a link to a tile is one
    fs::create_directory(folder / "elsewhere");
    fs::create_symlink("elsewhere", folder / "MAP0703.SHP");        // a link to a folder is not
    fs::create_symlink("missing.shp", folder / "MAP0710.SHP");      // nor a link to nothing
    ASSERT_EQ(::mkfifo((folder / "map0711.shp").c_str(), 0600), 0); // nor a FIFO
    fs::create_symlink("map0711.shp", folder / "MAP0712.SHP");      // nor a link to one

    // The order of these names sets the order of lookup.found and lookup.unreadable, index by
    // index.
    const std::vector<std::string> names = {"MAP0700.SHP", "MAP0701.SHP", "MAP0702.SHP",
                                            "MAP0703.SHP", "MAP0710.SHP", "MAP0711.SHP",
                                            "MAP0712.SHP", "MAP0713.SHP"};
    const FolderLookup lookup = findFilesIgnoringCase(folder.path(), names);

    EXPECT_FALSE(lookup.error);
    const std::vector<std::optional<fs::path>> expected = {
        folder / "map0700.shp", folder / "MAP0701.SHP", folder / "Map0702.shp", std::nullopt,
        std::nullopt,           std::nullopt,           std::nullopt,           std::nullopt};
    EXPECT_EQ(lookup.found, expected);
    // Why what lies under the other names can't be read as a file.
    const std::error_code notAFile = FileError::NotRegularFile;
    // Each entry explains a nullopt in found: a folder gives is_a_directory, a dangling link gives
    // no_such_file_or_directory, and a FIFO or a link to one gives NotRegularFile. An entry stays
    // empty both for a name that was found and for one with no entry at all, MAP0713.SHP here.
    const std::vector<std::error_code> unreadable = {
        {},
        {},
        {},
        std::make_error_code(std::errc::is_a_directory),
        std::make_error_code(std::errc::no_such_file_or_directory),
        notAFile,
        notAFile,
        {}};
    EXPECT_EQ(lookup.unreadable, unreadable);
}
#endif

#ifndef _WIN32 // names of one spelling in several cases, links and FIFOs: POSIX file systems only
TEST(FindFilesIgnoringCase, ReportsAFolderThatExistsButCannotBeListed) {
    TempFolder folder;
    test::PermissionBitsApply::openToEveryone(folder.path());
    fs::create_directory(folder / "shp");
    test::writeBytes(folder / "shp" / "MAP0700.SHP", someBytes);
    const std::vector<std::string> names = {"MAP0700.SHP"};

    // The bits are removed while the owner or root can still change them, and the user switch
    // comes after. Reverse destruction switches back before the bits are restored, so the
    // TempFolder can then remove the folder.
    const test::NoAccess unlistable(folder / "shp");
    const test::PermissionBitsApply asUser;
    if (!asUser.active()) GTEST_SKIP() << "cannot leave root's privileges here";
    const FolderLookup lookup = findFilesIgnoringCase(folder / "shp", names);
    // A folder that exists but cannot be listed sets error, and found still holds one nullopt per
    // wanted name.
    EXPECT_EQ(lookup.error, std::errc::permission_denied);
    EXPECT_EQ(lookup.found, std::vector<std::optional<fs::path>>{std::nullopt});

    // A missing folder is not an error: error stays empty and every wanted name maps to nullopt.
    const FolderLookup missing = findFilesIgnoringCase(folder / "missing", names);
    EXPECT_FALSE(missing.error);
    EXPECT_EQ(missing.found, std::vector<std::optional<fs::path>>{std::nullopt});
}
#endif

#ifndef _WIN32 // names of one spelling in several cases, links and FIFOs: POSIX file systems only
TEST(FilesNamedIgnoringCase, ListsEveryFileOfThatNameInAnyCase) {
    TempFolder folder;
    test::writeBytes(folder / "map05.map", someBytes);
    test::writeBytes(folder / "MAP05.MAP", someBytes);
    test::writeBytes(folder / "Map05.Map", someBytes);
    test::writeBytes(folder / "MAP05.MAP.bak", someBytes);
    test::writeBytes(folder / "MAP06.MAP", someBytes);
    fs::create_directory(folder / "mAP05.MAP");

    // The expected order, MAP05.MAP, Map05.Map, map05.map, is byte order, since upper-case ASCII
    // sorts before lower-case. The folder mAP05.MAP and the longer name MAP05.MAP.bak are left
    // out.
    EXPECT_EQ(
        filesNamedIgnoringCase(folder.path(), "MAP05.MAP"),
        (std::vector<fs::path>{folder / "MAP05.MAP", folder / "Map05.Map", folder / "map05.map"}));
    EXPECT_TRUE(filesNamedIgnoringCase(folder.path(), "MAP07.MAP").empty());
    EXPECT_TRUE(filesNamedIgnoringCase(folder / "missing", "MAP05.MAP").empty());
}
#endif

#ifndef _WIN32 // names of one spelling in several cases, links and FIFOs: POSIX file systems only
TEST(FilesMatching, ListsVisibleRegularFilesByPatternInAnyCase) {
    TempFolder folder;
    for (const char* name : {"ONE.MAP", "two.map", "Three.Map", "notes.txt", "MAP0700.SHP",
                             "map0710.shp", ".hidden.MAP", "MAP.SHP.bak",
                             "\xe6"
                             "bler.map"})
        test::writeText(folder / name, "x");
    fs::create_directory(folder / "folder.map");
    // link.map is an absolute link to a regular file and is listed. dangling.map leads nowhere
    // and, like the folder folder.map, is not listed.
    fs::create_symlink(folder / "ONE.MAP", folder / "link.map");
    fs::create_symlink(folder / "gone", folder / "dangling.map");

    using Names = std::vector<std::string>;
    // The expected order compares ASCII letters ignoring case (link, ONE, Three, two), and the
    // name beginning with a byte above 0x7f comes after them. The dot-named .hidden.MAP is not
    // listed.
    EXPECT_EQ(filesMatching(folder.path(), "*.MAP"),
              (Names{"link.map", "ONE.MAP", "Three.Map", "two.map",
                     "\xe6"
                     "bler.map"}));
    EXPECT_EQ(filesMatching(folder.path(), "MAP*.SHP"), (Names{"MAP0700.SHP", "map0710.shp"}));
    // The ? stands for exactly one character: 0 in MAP0700.SHP and 1 in map0710.shp.
    EXPECT_EQ(filesMatching(folder.path(), "MAP07?0.SHP"), (Names{"MAP0700.SHP", "map0710.shp"}));
    // Nine: nine files were written, and leaving out .hidden.MAP gives eight. link.map makes it
    // nine, while the folder and the dangling link are left out.
    EXPECT_EQ(filesMatching(folder.path(), "*").size(), 9u);
    EXPECT_TRUE(filesMatching(folder / "missing", "*").empty());
}
#endif

TEST(UpperCaseAscii, ChangesAsciiLettersAlone) {
    EXPECT_EQ(upperCaseAscii("map05.Map"), "MAP05.MAP");
    EXPECT_EQ(upperCaseAscii("\xe9.map"), "\xe9.MAP"); // Latin-1 é stays
}

// Sets an 8-bit Latin-1 locale for the C library when the system has one, so
// that std::toupper would change bytes of a UTF-8 name; otherwise "C".
class EightBitLocale {
  public:
    // Saves the current global locale, then installs the first name the system can construct.
    // std::locale throws runtime_error for a name it does not know, which moves on to the next
    // name. If every name fails, the classic locale is installed and latin1_ stays false.
    EightBitLocale() : previous_(std::locale()) {
        for (const char* name : {"de_DE.ISO-8859-1", "de_DE.iso88591", "en_US.ISO-8859-1",
                                 "en_US.iso88591", "fr_FR.ISO-8859-1", "de_DE", "en_US"}) {
            try {
                std::locale::global(std::locale(name));
                latin1_ = true;
                return;
            } catch (const std::runtime_error&) {
            }
        }
        std::locale::global(std::locale::classic());
    }
    // Restores the saved locale, so that later tests run under the locale that was in force
    // before.
    ~EightBitLocale() { std::locale::global(previous_); }
    EightBitLocale(const EightBitLocale&) = delete;
    EightBitLocale& operator=(const EightBitLocale&) = delete;
    bool latin1() const { return latin1_; }

  private:
    std::locale previous_;
    bool latin1_ = false;
};

TEST(UpperCaseAscii, ChangesOnlyAsciiLettersWhateverTheLocale) {
    const EightBitLocale locale;
    // Records whether such a locale was found, since without one this test covers only the classic
    // locale.
    RecordProperty("latin1_locale", locale.latin1() ? "yes" : "no");
    struct Case {
        std::string text;
        std::string upper;
    };
    // Every byte at or above 0x80 must pass through unchanged, whether it belongs to a UTF-8
    // sequence or stands alone as a Latin-1 byte. Only a to z change.
    const Case cases[] = {
        {"my_Map07.map", "MY_MAP07.MAP"},
        {"\xe5\x9c\xb0\xe5\x9b\xb3"
         "07.map",
         "\xe5\x9c\xb0\xe5\x9b\xb3"
         "07.MAP"},                             // UTF-8 地図
        {"caf\xc3\xa9.shp", "CAF\xc3\xa9.SHP"}, // UTF-8 é
        {"\xe9t\xe9\xff", "\xe9T\xe9\xff"},     // Latin-1 été
    };
    for (const Case& c : cases)
        EXPECT_EQ(upperCaseAscii(c.text), c.upper) << c.text;
}

TEST(WithUpperCaseFileName, UpperCasesOnlyTheFileName) {
    struct Case {
        fs::path path;
        fs::path expected;
    };
    // Only the last component is upper-cased: folders keep their case, and a name already in upper
    // case comes back equal.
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
