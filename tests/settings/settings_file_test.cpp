/*
 * Tests the folder settings kept in hexquill.ini. applySettingsText parses text into a
 * FolderSettings, settingsText formats one, and readSettings and writeSettings carry the settings
 * through a file. The reader cases fix the line rules one by one. The file cases check a round
 * trip, that a missing file or a FIFO leaves the settings as they were and reports the matching
 * error, and that a failed write keeps the earlier file without leaving anything else in the
 * folder.
 */
#include "common/file_size_limit.h"
#include "common/no_hang.h"
#include "common/temp_folder.h"
#include "settings/settings_file.h"

#include <gtest/gtest.h>
#include <set>
#include <string>
#include <sys/stat.h>

namespace hq {
namespace {

namespace fs = std::filesystem;
using test::TempFolder;

// Starts from default settings, so a folder the text never sets keeps the default, which the cases
// below expect to be empty.
FolderSettings applied(const std::string& text) {
    FolderSettings settings;
    applySettingsText(text, settings);
    return settings;
}

TEST(SettingsReader, AppliesTheLineRules) {
    struct Case {
        const char* name;
        std::string text;
        // Brace order is mapfolder, shpfolder, bmpfolder, as "no final line end" shows: bmpfolder
        // C and mapfolder A give {"A", "", "C"}.
        FolderSettings expected;
    };
    // Traced rules: a line counts when its first nine characters match a key in any case, so
    // "mapfolders = X" sets mapfolder to X. A leading blank, "; " or the shorter "mapfold" misses.
    // The value is whatever follows the first "=", trimmed, so "a=b = c " gives "a=b = c". With no
    // "=" the whole line is the value, so "mapfolder X" stays "mapfolder X".
    const Case cases[] = {
        {"as written", "mapfolder = A\r\nshpfolder = B\r\nbmpfolder = C\r\n", {"A", "B", "C"}},
        {"LF line ends", "mapfolder = A\nshpfolder = B\nbmpfolder = C\n", {"A", "B", "C"}},
        {"CR line ends", "mapfolder = A\rshpfolder = B\rbmpfolder = C\r", {"A", "B", "C"}},
        {"mixed line ends", "mapfolder = A\r\rshpfolder = B\n\r\nbmpfolder = C", {"A", "B", "C"}},
        {"no final line end", "bmpfolder = C\r\nmapfolder = A", {"A", "", "C"}},
        {"mixed case, no blanks",
         "MapFolder=D:\\Maps\r\nSHPFOLDER=/srv/Shp\r\n",
         {"D:\\Maps", "/srv/Shp", ""}},
        {"only 9 characters compared", "mapfolders = X\r\n", {"X", "", ""}},
        {"leading blank is no setting", " mapfolder = X\r\n", {"", "", ""}},
        {"no \"=\" takes the whole line", "mapfolder X\r\n", {"mapfolder X", "", ""}},
        {"later line wins", "mapfolder = first\r\nmapfolder = second\r\n", {"second", "", ""}},
        {"value keeps later \"=\"", "shpfolder = a=b = c \r\n", {"", "a=b = c", ""}},
        {"blanks around the value trimmed",
         "bmpfolder =    /my folder/x   \r\n",
         {"", "", "/my folder/x"}},
        {"empty value", "mapfolder =\r\n", {"", "", ""}},
        {"other lines ignored",
         "[folders]\r\n\r\nmapfold = X\r\n; mapfolder = Y\r\nshpfolder=Z",
         {"", "Z", ""}},
        {"key alone", "mapfolder", {"mapfolder", "", ""}},
        {"empty text", "", {"", "", ""}},
    };
    // The case name goes into the failure message so a failing row names itself.
    for (const Case& c : cases)
        EXPECT_EQ(applied(c.text), c.expected) << c.name;
}

// Applying text only overwrites the keys it contains, so settings loaded earlier survive a partial
// file.
TEST(SettingsReader, KeepsFoldersThatTheTextDoesNotMention) {
    FolderSettings settings{"A", "B", "C"};
    applySettingsText("shpfolder = New\r\n", settings);
    EXPECT_EQ(settings, (FolderSettings{"A", "New", "C"}));
}

// Every key is written, each as "key = value" ending in CR LF, in the order map, shp, bmp.
TEST(SettingsWriter, WritesThreeCrLfLinesInOrder) {
    EXPECT_EQ(settingsText({"A", "B", "C"}), "mapfolder = A\r\nshpfolder = B\r\nbmpfolder = C\r\n");
}

// The empty bmpfolder is written as "bmpfolder = " with a trailing blank and reads back as empty
// because blanks around values are trimmed. The entries check shows that no other file is left
// beside the settings.
TEST(SettingsFile, RoundTripsThroughAFile) {
    TempFolder folder;
    const fs::path path = folder / "hexquill.ini";
    const FolderSettings written{"/home/ann/Vornak Maps", "D:\\Games\\Vornak\\SHP", ""};

    ASSERT_TRUE(writeSettings(path, written));
    EXPECT_EQ(test::textOf(path),
              "mapfolder = /home/ann/Vornak Maps\r\nshpfolder = D:\\Games\\Vornak\\SHP\r\n"
              "bmpfolder = \r\n");

    FolderSettings read;
    ASSERT_TRUE(readSettings(path, read));
    EXPECT_EQ(read, written);
    EXPECT_EQ(folder.entries(), std::set<std::string>{"hexquill.ini"});
}

// The error of the returned FileOutcome compares equal to std::errc, and the settings passed in
// stay untouched.
TEST(SettingsFile, AMissingFileReadsAsFalseAndChangesNothing) {
    TempFolder folder;
    FolderSettings settings{"A", "B", "C"};
    EXPECT_EQ(readSettings(folder / "hexquill.ini", settings).error,
              std::errc::no_such_file_or_directory);
    EXPECT_EQ(settings, (FolderSettings{"A", "B", "C"}));
}

#ifndef _WIN32 // FIFOs and links are POSIX's
// A FIFO in place of the settings file used to hang the start-up.
TEST(SettingsFile, AFifoOrALinkToOneIsRefusedAtOnce) {
    TempFolder folder;
    ASSERT_EQ(::mkfifo((folder / "hexquill.ini").c_str(), 0600), 0);
    // The link's relative target resolves inside the same folder, so link.ini names the FIFO and
    // the refusal must also hold through a link.
    fs::create_symlink("hexquill.ini", folder / "link.ini");
    for (const char* name : {"hexquill.ini", "link.ini"}) {
        EXPECT_TRUE(test::passesWithoutHanging([&] {
            FolderSettings settings{"A", "B", "C"};
            const FileOutcome read = readSettings(folder / name, settings);
            return read.error == FileError::NotRegularFile &&
                   settings == FolderSettings{"A", "B", "C"};
        })) << name;
    }
}
#endif

TEST(SettingsFile, AFailedWriteLeavesTheOldFile) {
    TempFolder folder;
    const std::string old = "mapfolder = Old\r\nshpfolder = Old\r\nbmpfolder = Old\r\n";

    // A folder in place of the file makes the write fail, and the folder must still be there
    // afterwards.
    fs::create_directory(folder / "hexquill.ini");
    EXPECT_FALSE(writeSettings(folder / "hexquill.ini", {"A", "B", "C"}));
    EXPECT_TRUE(fs::is_directory(folder / "hexquill.ini"));
    EXPECT_FALSE(writeSettings(folder / "missing" / "hexquill.ini", {"A", "B", "C"}));
    // Removes the folder so that the size-limited part can lay an ordinary old file.
    fs::remove(folder / "hexquill.ini");

#ifdef HEXQUILL_HAS_FILE_SIZE_LIMIT
    test::writeText(folder / "hexquill.ini", old);
    // Declared outside the block so that the outcome outlives the limit object, whose scope ends
    // before the file is read back.
    FileOutcome written;
    {
        test::FileSizeLimit limit(10);
        written = writeSettings(folder / "hexquill.ini", {"A", "B", "C"});
    }
    EXPECT_EQ(written.error, std::errc::file_too_large);
    EXPECT_EQ(test::textOf(folder / "hexquill.ini"), old);
    // Beyond keeping the old text, the failed write must leave no second entry in the folder.
    EXPECT_EQ(folder.entries(), std::set<std::string>{"hexquill.ini"});
#endif
}

} // namespace
} // namespace hq
