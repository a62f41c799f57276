// Every file the window reads or writes, met by each way a file can fail: the
// message names the file and gives the system's reason, and what was in the
// file's place is left as it was.
#include "common/file_size_limit.h"
#include "common/permission_bits.h"
#include "editing/map_files.h"
#include "graphics/bmp_test_files.h"
#include "main_window_fixture.h"
#include "windows/folder_settings_window.h"
#include "windows/map_number_window.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <cerrno>
#include <cstring>
#include <functional>
#include <iterator>
#include <optional>
#include <sys/stat.h>

namespace hq::test {
namespace {

namespace fs = std::filesystem;

// The kinds of failure laid in a file's place; reasonOf gives the reason text each one is expected
// to produce.
enum class Fault { Fifo, Folder, Missing, FullDisk, NoPermission };

// Builds the text that replaces "#" in a case's message: a fixed phrase for a fifo, and the system
// text for every other fault.
QString reasonOf(Fault fault) {
    switch (fault) {
    case Fault::Fifo:
        return "not a regular file";
    case Fault::Folder:
        return std::strerror(EISDIR);
    case Fault::Missing:
        return std::strerror(ENOENT);
    case Fault::FullDisk:
        // A full disk is imitated with a file size limit (see the test body), which yields EFBIG
        // rather than a disk-full error.
        return std::strerror(EFBIG);
    case Fault::NoPermission:
        return std::strerror(EACCES);
    }
    return {};
}

// Declared early so that Step can take the fixture before the class is defined.
class WindowFileFailure;
using Step = std::function<void(WindowFileFailure&)>;

// One row of the table: a file, how it fails, and the steps that bring the window to use it.
struct FailureCase {
    std::string name;
    std::string file; // under the test's folder
    Fault fault;
    bool written;    // the window writes the file (else it reads it)
    Step before;     // brings the window to where the file is used
    Step use;        // the command that reads or writes it
    QString message; // "@" stands for the file's path, "#" for the reason
};

// What lies in the file's place, to compare before and after.
std::string stateOf(const fs::path& path) {
    // symlink_status does not follow a link, and any error leaves a status that falls through to
    // "nothing".
    std::error_code error;
    const fs::file_status status = fs::symlink_status(path, error);
    if (fs::is_fifo(status)) return "fifo";
    // Counting the entries lets a folder that was filled or emptied show up as a change.
    if (fs::is_directory(status))
        return "folder of " + std::to_string(std::distance(fs::directory_iterator(path),
                                                           fs::directory_iterator()));
    if (fs::is_regular_file(status)) return "file " + textOf(path);
    return "nothing";
}

// Runs once for every FailureCase that failureCases builds, with the case's name as the test name.
class WindowFileFailure : public MainWindowTest, public testing::WithParamInterface<FailureCase> {
  public:
    // For the steps of the table.
    using MainWindowTest::action;
    using MainWindowTest::folder;
    using MainWindowTest::mapFolder;
    using MainWindowTest::platform;

    // Lays out map 7, its tile and a 40 x 30 picture.bmp to import, so that each command has real
    // files to work on.
    void SetUp() override {
        MapDocument map;
        map.prelude.mapNumber = 7;
        writeMap(mapFolder() / "MAP07.MAP", map);
        writeTile(shpFolder() / "MAP0700.SHP", 640, 480, 30);
        HandMadeBmp bmp;
        bmp.width = 40;
        bmp.height = 30;
        writeBytes(folder / "picture.bmp", bmpBytes(bmp));
        writeSettingsFile();
        // Another user (the one a test without permission runs as) reads every
        // input and writes every output.
        for (const fs::path& each : {folder.path(), mapFolder(), shpFolder(), programFolder()})
            fs::permissions(each, fs::perms::all);
    }

    void openMap() {
        auto* list = control<QListWidget>("File1");
        list->setCurrentItem(list->item(0));
        window->loadMap();
    }
    // The answer is queued before the action fires, so the file dialog the action opens returns
    // this path.
    void import(const fs::path& path) {
        platform.fileAnswers.enqueue(toQString(path));
        action("mnu_read")->trigger();
    }
    // Opens the map number window, types the number and confirms it with Command1.
    void convertAs(const QString& number) {
        action("mnu_bmp_shp")->trigger();
        MapNumberWindow* form6 = window->mapNumberWindow();
        form6->findChild<QLineEdit*>("Text1")->setText(number);
        QTest::mouseClick(form6->findChild<QPushButton*>("Command1"), Qt::LeftButton);
    }
    void saveSettings() {
        window->openFolderSettings();
        QTest::mouseClick(window->folderSettingsWindow()->findChild<QPushButton*>("Command1"),
                          Qt::LeftButton);
    }
    fs::path pathOf(const FailureCase& c) const { return folder / c.file; }

    // Puts the fault in the file's place; an existing file of a writer keeps old bytes.
    void layFault(const FailureCase& c) const {
        const fs::path path = pathOf(c);
        // A writer's existing file holds "old bytes", so a write that changed it would show in
        // stateOf; when the fault is Missing there is nothing to write.
        if (c.written && c.fault != Fault::Missing) writeText(path, "old bytes");
        switch (c.fault) {
        case Fault::Fifo:
            fs::remove(path);
            ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
            break;
        case Fault::Folder:
            fs::remove(path);
            // The entry inside makes the folder non-empty, and stateOf records it as "folder of
            // 1".
            fs::create_directories(path / "inside");
            break;
        case Fault::Missing:
            // A file read is not there; a file written has no folder to go in.
            fs::remove_all(c.written ? path.parent_path() : path);
            break;
        // Nothing is laid here; the size limit is applied only while the command runs.
        case Fault::FullDisk:
            break;
        case Fault::NoPermission:
            // Nothing to read in the file; nothing to create beside a file written.
            fs::permissions(c.written ? path.parent_path() : path,
                            c.written ? fs::perms::owner_read | fs::perms::owner_exec |
                                            fs::perms::others_read | fs::perms::others_exec
                                      : fs::perms::none);
            break;
        }
    }
};

TEST_P(WindowFileFailure, SaysWhichFileAndWhyAndLeavesItsPlaceAsItWas) {
    const FailureCase& c = GetParam();
    ASSERT_TRUE(start());
    // The before step runs ahead of the fault, so, for example, the map is opened from intact
    // files before the save that fails.
    if (c.before) c.before(*this);
    layFault(c);
    const std::string before = stateOf(pathOf(c));
    // Cleared so that only messages from the command itself can match.
    platform.messages.clear();
    {
        // The permission change and the size limit exist only inside this block and end when it
        // closes, before the checks that follow.
        std::optional<PermissionBitsApply> asUser;
        if (c.fault == Fault::NoPermission) {
            asUser.emplace();
            // Running as root ignores permission bits, so this case cannot show its fault and is
            // skipped.
            if (!asUser->active()) GTEST_SKIP() << "cannot leave root's privileges here";
        }
        std::optional<FileSizeLimit> limit;
        // 100 bytes is below every file written here, so the first write fails with EFBIG.
        if (c.fault == Fault::FullDisk) limit.emplace(100); // every file written is larger
        c.use(*this);
    }
    // Owner permissions are added back on the path and its folder so it can be inspected and
    // removed; errors are ignored because either path may be missing.
    std::error_code ignored;
    fs::permissions(pathOf(c), fs::perms::owner_all, fs::perm_options::add, ignored);
    fs::permissions(pathOf(c).parent_path(), fs::perms::owner_all, fs::perm_options::add, ignored);

    QString expected = c.message;
    expected.replace("@", toQString(pathOf(c))).replace("#", reasonOf(c.fault));
    EXPECT_TRUE(platform.messages.contains(expected))
        << "expected: " << expected.toStdString()
        << "\nshown: " << platform.messages.join("\n| ").toStdString();
    EXPECT_EQ(stateOf(pathOf(c)), before);
    // A failed write must not leave a temporary file in any of the four folders.
    for (const fs::path& each : {programFolder(), mapFolder(), shpFolder(), folder.path()})
        for (const auto& entry : fs::directory_iterator(each, ignored))
            EXPECT_FALSE(isTemporaryFileName(entry.path().filename().string())) << entry.path();
}

// add expands one entry into a case per fault, naming each from the entry and the fault, for
// example "OpenMapReadsMapFromFifo".
std::vector<FailureCase> failureCases() {
    std::vector<FailureCase> cases;
    const auto add = [&](const std::string& what, const std::string& file, bool written,
                         std::vector<Fault> faults, Step before, Step use, const char* message) {
        // Kept in the same order as Fault, since the index is the enum's value.
        static const char* faultNames[] = {"Fifo", "Folder", "Missing", "FullDisk", "NoPermission"};
        for (const Fault fault : faults)
            cases.push_back({what + faultNames[static_cast<int>(fault)], file, fault, written,
                             before, use, message});
    };
    using enum Fault;
    using T = WindowFileFailure;
    // An empty Step, so the test skips the before call.
    const Step nothing;
    const Step openMap = [](T& t) { t.openMap(); };
    const Step importPicture = [](T& t) { t.import(t.folder / "picture.bmp"); };
    add("OpenMapReadsMapFrom", "maps/MAP07.MAP", false, {Fifo, Folder, Missing, NoPermission},
        nothing, openMap, "The map file @ can't be opened (#). Nothing was changed.");
    add("OpenMapReadsTileFrom", "graphics/MAP0700.SHP", false, {Fifo, Folder, NoPermission},
        nothing, openMap, "Can't open file: @ (#) - file is not displayed.");
    add("OpenMapWritesPictureTo", "program/BigBmp.bmp", true,
        {Fifo, Folder, FullDisk, NoPermission}, nothing, openMap,
        "The map picture could not be written to @ (#).");
    add("ReadBmpReadsFrom", "picture.bmp", false, {Fifo, Folder, Missing, NoPermission}, nothing,
        importPicture, "The file @ could not be read (#); nothing was imported.");
    add("ReadBmpCopiesTo", "program/BigBmp.bmp", true, {Fifo, Folder, FullDisk, NoPermission},
        nothing, importPicture, "The bitmap could not be copied to @ (#); nothing was imported.");
    add(
        "SaveWritesMapTo", "maps/MAP07.MAP", true, {Fifo, Folder, FullDisk, NoPermission}, openMap,
        [](T& t) {
            t.platform.fileAnswers.enqueue(toQString(t.mapFolder() / "MAP07.MAP"));
            t.platform.yesNoAnswers.enqueue(true);
            t.action("mnu_save_map")->trigger();
        },
        "The map was not saved: @ could not be written (#).");
    // The path lies in a "gone" folder that the Missing fault removes; unlike the save above, no
    // yes answer is queued.
    add(
        "SaveWritesMapInto", "maps/gone/MAP07.MAP", true, {Missing}, openMap,
        [](T& t) {
            t.platform.fileAnswers.enqueue(toQString(t.mapFolder() / "gone" / "MAP07.MAP"));
            t.action("mnu_save_map")->trigger();
        },
        "The map was not saved: @ could not be written (#).");
    add(
        "ExportWritesTo", "out/copy.bmp", true, {Fifo, Folder, Missing, FullDisk, NoPermission},
        [](T& t) {
            // The out folder is made and opened to all users here, because the faults change it or
            // remove it.
            fs::create_directories(t.folder / "out");
            fs::permissions(t.folder / "out", fs::perms::all);
            t.openMap();
        },
        [](T& t) {
            t.platform.fileAnswers.enqueue(toQString(t.folder / "out" / "copy.bmp"));
            t.action("mnu_export")->trigger();
        },
        "The bitmap could not be saved as @ (#).");
    // Imports the picture first, so that converting it as number 12 writes MAP1200.SHP.
    add(
        "ConvertWritesTileTo", "graphics/MAP1200.SHP", true, {Fifo, Folder, FullDisk, NoPermission},
        importPicture,
        [](T& t) {
            t.platform.yesNoAnswers.enqueue(true);
            t.convertAs("12");
        },
        "The tile @ could not be written (#).\r\nNo tile was written; the earlier tiles of the "
        "number are as they were.");
    add(
        "FolderSettingsWriteTo", "program/hexquill.ini", true,
        {Fifo, Folder, FullDisk, NoPermission}, nothing, [](T& t) { t.saveSettings(); },
        "The settings could not be written to @ (#).");
    return cases;
}

// Each test is named after its case's name.
INSTANTIATE_TEST_SUITE_P(Files, WindowFileFailure, testing::ValuesIn(failureCases()),
                         [](const auto& info) { return info.param.name; });

// A name is bytes: a program folder whose name is no valid UTF-8 (an 8-bit
// name from an older system) holds the program's picture, and the window
// shows its name in the dialog that proposes it.
TEST_F(MainWindowTest, AProgramFolderWhoseNameIsNoValidTextIsUsedAndShown) {
    MapDocument map;
    map.prelude.mapNumber = 7;
    writeMap(mapFolder() / "MAP07.MAP", map);
    writeTile(shpFolder() / "MAP0700.SHP", 640, 480, 30);
    // The folder name ends in one byte that alone is no valid UTF-8.
    const fs::path odd = folder / "Spiel\xe4";
    fs::create_directories(odd);
    writeText(odd / "hexquill.ini", "mapfolder = " + mapFolder().string() +
                                        "\r\nshpfolder = " + shpFolder().string() + "\r\n");
    // The window starts with the odd folder as its program folder rather than through start().
    window = std::make_unique<MainWindow>(*state, platform);
    ASSERT_TRUE(window->startUp(odd));
    auto* list = control<QListWidget>("File1");
    list->setCurrentItem(list->item(0));
    window->loadMap();
    // Loading the map writes BigBmp.bmp into the program folder, so it is the odd-named path that
    // gets used.
    ASSERT_TRUE(fs::exists(odd / "BigBmp.bmp"));

    platform.fileAnswers.enqueue(toQString(folder / "copy.bmp"));
    action("mnu_export")->trigger();
    // The export dialog proposes a name built from the map's name, and the exported file equals
    // the program's picture.
    EXPECT_EQ(platform.fileRequests.last().proposedName, "MAP07.bmp");
    EXPECT_EQ(bytesOf(folder / "copy.bmp"), bytesOf(odd / "BigBmp.bmp"));
}

} // namespace
} // namespace hq::test
