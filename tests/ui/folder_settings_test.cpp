/*
 * Checks the folder settings window end to end through its own widgets: the first start without a
 * settings file, saving, cancelling, refusing folders that are gone, layout, and the fallback for
 * a drive that cannot be read. The helpers look up the form's children by object name. Group 1 is
 * for MAP files, group 2 for SHP files and group 3 for BMP files, each with a Drive, Dir and File
 * control. Command1 saves and Command2 cancels. Saving writes hexquill.ini in the program folder
 * and updates the main window's MAP list and count line.
 */
#include "editing/map_files.h"
#include "main_window_fixture.h"
#include "windows/file_list_box.h"
#include "windows/folder_settings_window.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace hq::test {
namespace {

class FolderSettingsTest : public MainWindowTest {
  protected:
    // Null until the main window has created the form, which is why the first test asserts it
    // before using it.
    FolderSettingsWindow* form2() const { return window->folderSettingsWindow(); }
    // Searches the form's children of type T by object name and returns null when none matches, so
    // a renamed widget shows up as a crash in the caller.
    template <typename T> T* formControl(const char* name) const {
        return form2()->findChild<T*>(QString::fromLatin1(name));
    }
    // Moves a group's folder list to a folder. Because gtest's ASSERT only returns from this
    // helper, a failed setPath is recorded but the calling test carries on.
    void choose(const char* folderList, const std::filesystem::path& folder) {
        ASSERT_TRUE(formControl<FolderListBox>(folderList)->setPath(toQString(folder)));
    }
    // Clicks with the left button, so the button's clicked handler runs exactly as for a user.
    void press(const char* button) {
        QTest::mouseClick(formControl<QPushButton>(button), Qt::LeftButton);
    }
};

TEST_F(FolderSettingsTest, FirstStartAsksForFoldersAndSavesThem) {
    writeText(mapFolder() / "MAP07.MAP", "x");
    // start() returns false here because the form has to be filled in before the main window can
    // show.
    ASSERT_FALSE(start()) << "no settings file: the folder settings window comes first";
    ASSERT_NE(form2(), nullptr);
    EXPECT_TRUE(form2()->isVisible());
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(form2()->windowTitle(), "Select folders for *.MAP and MAPxxyy.SHP files");

    choose("Dir1", mapFolder());
    choose("Dir2", shpFolder());
    choose("Dir3", folder.path());
    // The form's own File1 lists the MAP files in the folder chosen in Dir1, here the single
    // MAP07.MAP written above.
    EXPECT_EQ(formControl<FileListBox>("File1")->count(), 1)
        << "the MAP group lists the map folder";
    press("Command1");

    EXPECT_TRUE(platform.messages.isEmpty());
    EXPECT_FALSE(form2()->isVisible());
    EXPECT_TRUE(window->isVisible());
    // Each key is written as "key = value" and ends in CRLF, in the order map, shp, bmp, including
    // the last line.
    const std::string expected = "mapfolder = " + mapFolder().string() +
                                 "\r\nshpfolder = " + shpFolder().string() +
                                 "\r\nbmpfolder = " + folder.path().string() + "\r\n";
    const auto written = bytesOf(programFolder() / "hexquill.ini");
    EXPECT_EQ(std::string(written.begin(), written.end()), expected);
    // This File1 is the main window's list widget, not the form's FileListBox of the same name.
    // Note the two spaces before the count in the line below.
    EXPECT_EQ(control<QListWidget>("File1")->count(), 1);
    EXPECT_EQ(text("Text3"), "Number of *.MAP files:  1");
}

// A MAP file given on the command line at the very first start opens once the
// folders are chosen.
TEST_F(FolderSettingsTest, AFileGivenAtTheFirstStartOpensOnceTheFoldersAreChosen) {
    MapDocument map;
    map.prelude.mapNumber = 7;
    writeMap(mapFolder() / "MAP07.MAP", map);
    ASSERT_FALSE(start());
    // The open is put off until the main window is shown, so the check below must still see no map
    // loaded.
    window->openMapFileOnceShown(mapFolder() / "MAP07.MAP");
    EXPECT_NE(state->editor.currentMapFile, "MAP07.MAP") << "not before the folders are chosen";
    choose("Dir1", mapFolder());
    choose("Dir2", shpFolder());
    choose("Dir3", folder.path());
    press("Command1");
    EXPECT_TRUE(window->isVisible());
    // The map number read from the file shows that MAP07.MAP was really loaded, not just named.
    EXPECT_EQ(state->document.prelude.mapNumber, 7);
    EXPECT_EQ(state->editor.mapFilePath, mapFolder() / "MAP07.MAP");
}

TEST_F(FolderSettingsTest, MissingFoldersAreRefusedAndNothingIsWritten) {
    writeSettingsFile();
    ASSERT_TRUE(start());
    window->openFolderSettings();
    choose("Dir1", mapFolder());
    choose("Dir2", shpFolder());
    // The folders are removed after they were chosen, so the save has to check that they exist
    // when Command1 is pressed, not when they were picked.
    std::filesystem::remove_all(mapFolder()); // vanishes while the window is open
    std::filesystem::remove_all(shpFolder());
    const auto before = bytesOf(programFolder() / "hexquill.ini");
    press("Command1");
    // One message per missing folder, MAP before SHP. Both are reported in a single press.
    EXPECT_EQ(
        platform.messages,
        (QStringList{"You have to select a folder where you keep your '*.MAP' files",
                     "You have to select a folder where you keep your 'MAPnnnxx.SHP' files"}));
    EXPECT_TRUE(form2()->isVisible());
    // The refused save leaves the settings file unchanged byte for byte.
    EXPECT_EQ(bytesOf(programFolder() / "hexquill.ini"), before);
}

TEST_F(FolderSettingsTest, SavingFromTheMenuBringsTheMapCountUpToDate) {
    writeText(mapFolder() / "MAP07.MAP", "x");
    const auto otherMaps = folder / "other";
    std::filesystem::create_directories(otherMaps);
    // Only A.MAP and b.map end in .map in either case, so the expected count below is 2. c.txt is
    // not counted.
    for (const char* name : {"A.MAP", "b.map", "c.txt"})
        writeText(otherMaps / name, "x");
    writeSettingsFile();
    ASSERT_TRUE(start());
    EXPECT_EQ(text("Text3"), "Number of *.MAP files:  1");
    window->openFolderSettings();
    choose("Dir1", otherMaps);
    press("Command1");
    EXPECT_EQ(control<QListWidget>("File1")->count(), 2);
    EXPECT_EQ(text("Text3"), "Number of *.MAP files:  2");
    // The count line's tooltip names the newly saved MAP folder.
    EXPECT_TRUE(control<QLineEdit>("Text3")->toolTip().contains(toQString(otherMaps)));
}

TEST_F(FolderSettingsTest, TheTwoUpperGroupsLineUp) {
    writeSettingsFile();
    ASSERT_TRUE(start());
    window->openFolderSettings(); // at its first size only the longer caption wraps
    // Lets the pending layout and resize events run before positions are read.
    QApplication::processEvents();
    for (const char* pair : {"Drive", "Dir"}) {
        const auto* left = formControl<QWidget>((std::string(pair) + "1").c_str());
        const auto* right = formControl<QWidget>((std::string(pair) + "2").c_str());
        // Compares the top edges in form coordinates: Drive1 against Drive2, then Dir1 against
        // Dir2.
        EXPECT_EQ(left->mapTo(form2(), QPoint()).y(), right->mapTo(form2(), QPoint()).y()) << pair;
    }
}

TEST_F(FolderSettingsTest, UnreadableDriveFallsBackToTheSystemRoot) {
    writeSettingsFile();
    // The second root names a folder that does not exist, so choosing it must fail.
    platform.roots = {"/", toQString(folder / "no-such-drive")};
    ASSERT_TRUE(start());
    window->openFolderSettings();
    auto* drive = formControl<QComboBox>("Drive1");
    // Choosing the unreadable root shows one message, then the combo box and the folder list both
    // go back to "/".
    drive->setCurrentIndex(1);
    EXPECT_EQ(platform.messages, QStringList{"Drive not ready"});
    EXPECT_EQ(drive->currentText(), "/");
    EXPECT_EQ(formControl<FolderListBox>("Dir1")->path(), "/");
}

TEST_F(FolderSettingsTest, ReopeningShowsStoredFoldersAndCancelKeepsThem) {
    writeSettingsFile();
    ASSERT_TRUE(start());
    window->openFolderSettings();
    EXPECT_EQ(formControl<FolderListBox>("Dir1")->path(), toQString(mapFolder()));
    EXPECT_EQ(formControl<FolderListBox>("Dir2")->path(), toQString(shpFolder()));
    choose("Dir3", mapFolder());
    choose("Dir1", folder.path());
    // Command2 closes the form without saving.
    press("Command2");
    EXPECT_FALSE(form2()->isVisible());
    EXPECT_EQ(state->editor.folders.mapfolder, mapFolder().string()) << "Cancel writes nothing";

    window->openFolderSettings();
    // Reopening discards the unsaved choose of Dir1 above and shows the stored MAP folder again.
    EXPECT_EQ(formControl<FolderListBox>("Dir1")->path(), toQString(mapFolder()));
    EXPECT_EQ(formControl<FolderListBox>("Dir3")->path(),
              toQString(state->editor.folders.bmpfolder))
        << "the stored BMP folder (an empty one stands for the program's folder)";

    // Without a stored BMP folder that exists, the BMP group stays where it was left.
    choose("Dir3", mapFolder());
    press("Command2");
    // The stored BMP folder is set to a path that was never created, so there is nothing to open
    // the group at.
    state->editor.folders.bmpfolder = (folder / "gone").string();
    window->openFolderSettings();
    // Dir3 still shows mapFolder, the folder picked before the last Cancel.
    EXPECT_EQ(formControl<FolderListBox>("Dir3")->path(), toQString(mapFolder()));
}

// Saving after a change to another folder keeps the stored BMP folder, where
// the BMP group opens while that folder exists.
TEST_F(FolderSettingsTest, ChangingAnotherFolderKeepsTheBmpFolder) {
    const auto bitmaps = folder / "bitmaps";
    std::filesystem::create_directories(bitmaps);
    // Unlike writeSettingsFile, this settings file stores an explicit BMP folder.
    writeText(programFolder() / "hexquill.ini", "mapfolder = " + mapFolder().string() +
                                                    "\r\nshpfolder = " + shpFolder().string() +
                                                    "\r\nbmpfolder = " + bitmaps.string() + "\r\n");
    ASSERT_TRUE(start());
    window->openFolderSettings();
    EXPECT_EQ(formControl<FolderListBox>("Dir3")->path(), toQString(bitmaps));
    choose("Dir2", folder.path());
    press("Command1");

    // Only Dir2 changed, yet the saved file still carries the stored BMP folder unchanged.
    EXPECT_EQ(state->editor.folders.bmpfolder, bitmaps.string());
    const auto written = bytesOf(programFolder() / "hexquill.ini");
    EXPECT_EQ(std::string(written.begin(), written.end()),
              "mapfolder = " + mapFolder().string() + "\r\nshpfolder = " + folder.path().string() +
                  "\r\nbmpfolder = " + bitmaps.string() + "\r\n");
}

TEST_F(FolderSettingsTest, StoredFolderThatVanishedOpensItsGroupAtTheRoot) {
    writeSettingsFile();
    ASSERT_TRUE(start());
    // The SHP folder is deleted after start, so the stored setting now points at nothing.
    std::filesystem::remove_all(shpFolder());
    window->openFolderSettings();
    // The SHP group's drive, folder list and file list all open at "/", while the MAP group below
    // still opens at its stored folder.
    EXPECT_EQ(formControl<QComboBox>("Drive2")->currentText(), "/");
    EXPECT_EQ(formControl<FolderListBox>("Dir2")->path(), "/");
    EXPECT_EQ(formControl<FileListBox>("File2")->path(), "/");
    EXPECT_EQ(formControl<FolderListBox>("Dir1")->path(), toQString(mapFolder()));
}

} // namespace
} // namespace hq::test
