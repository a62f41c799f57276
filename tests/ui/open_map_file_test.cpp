/*
 * Tests opening map files by path, by drop and from the recent-maps menu, with MAP05.MAP in the
 * map folder and MAP07.MAP in a folder of its own. SetUp writes both maps and a tile for each,
 * removes any stored recent-maps list so the menu starts empty, and starts the window with no map
 * loaded. The edit helper changes hex (3, 3) so the document differs from its file. The tests then
 * show that this edit also blocks drops and the recent menu.
 */
#include "editing/map_files.h"
#include "file_drops.h"
#include "main_window_fixture.h"
#include "map_presses.h"

#include <QMenu>
#include <QPushButton>
#include <QStandardPaths>

namespace hq::test {
namespace {

// A map folder with MAP05.MAP, and MAP07.MAP in a folder of its own.
class OpenMapFileTest : public MainWindowTest {
  protected:
    void SetUp() override {
        std::filesystem::remove(configFolder() / "recent-maps.txt");
        MapDocument map;
        map.prelude.mapNumber = 5;
        writeMap(mapFolder() / "MAP05.MAP", map);
        map.prelude.mapNumber = 7;
        // Terrain 9 at (2, 2) tells MAP07 apart from MAP05 once loaded.
        map.hex(2, 2).terrain = 9;
        std::filesystem::create_directories(folder / "elsewhere");
        writeMap(elsewhere(), map);
        writeTile(shpFolder() / "MAP0500.SHP", 640, 480, 30);
        writeTile(shpFolder() / "MAP0700.SHP", 640, 480, 40);
        writeSettingsFile();
        ASSERT_TRUE(start());
    }
    std::filesystem::path elsewhere() const { return folder / "elsewhere" / "MAP07.MAP"; }
    static std::filesystem::path configFolder() {
        return toPath(QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation));
    }
    bool drop(const std::filesystem::path& path) { return dropFile(*window, path); }
    void edit() {
        // Presses hex (3, 3) and applies the fourth entry of List1; the drop test expects terrain
        // 3 at that hex afterwards.
        pressOnMap(window->mapArea(), inHex(3, 3));
        auto* list = control<QListWidget>("List1");
        list->setCurrentRow(3);
        emit list->itemDoubleClicked(list->currentItem());
    }
};

TEST_F(OpenMapFileTest, AnArgumentOpensAMapOutsideTheMapFolder) {
    window->openMapFile(elsewhere());
    EXPECT_TRUE(platform.messages.isEmpty()) << platform.messages.join("\n").toStdString();
    EXPECT_EQ(state->document.prelude.mapNumber, 7);
    EXPECT_EQ(state->document.hex(2, 2).terrain, 9);
    auto* list = control<QListWidget>("File1");
    ASSERT_EQ(list->count(), 1) << "the list keeps showing the map folder";
    EXPECT_EQ(list->item(0)->text(), "MAP05.MAP");

    // Saved with Ctrl+S, it goes back to its own file.
    edit();
    // Saving asks for no file name and writes back to the path the map was opened from; the reread
    // file must equal the document in memory.
    action("mnu_save")->trigger();
    EXPECT_TRUE(platform.fileRequests.isEmpty());
    MapDocument saved;
    ASSERT_EQ(readMapFile(elsewhere(), saved), MapReadError::None);
    EXPECT_EQ(saved, state->document);
    EXPECT_FALSE(window->isWindowModified());
}

#ifndef _WIN32
// A name in Latin-1 in a UTF-8 session, as a file manager passes it: bytes that
// are no valid text, which reach the file system as they are.
TEST_F(OpenMapFileTest, AnArgumentThatIsNoValidTextOpensAsTheSystemNamesIt) {
    const std::filesystem::path latin1 = folder / "elsewhere" / "k\xe4rte.MAP";
    std::filesystem::copy_file(elsewhere(), latin1);
    std::string program = "hexquill";
    std::string argument = latin1.string();
    char* argv[] = {program.data(), argument.data(), nullptr};
    // argumentPath keeps the argument's raw bytes as the path, and an index that is not below argc
    // yields an empty path.
    EXPECT_EQ(argumentPath(2, argv, 1), latin1);
    EXPECT_TRUE(argumentPath(1, argv, 1).empty());

    window->openMapFile(argumentPath(2, argv, 1));
    EXPECT_TRUE(platform.messages.isEmpty()) << platform.messages.join("\n").toStdString();
    EXPECT_EQ(state->document.prelude.mapNumber, 7);
    EXPECT_EQ(state->document.hex(2, 2).terrain, 9);
}
#endif

TEST_F(OpenMapFileTest, AFileThatCannotBeReadGetsTheListsMessage) {
    // The message names the path and ends by saying nothing changed; the reason between the
    // parentheses is left open.
    window->openMapFile(folder / "missing.MAP");
    ASSERT_EQ(platform.messages.size(), 1);
    EXPECT_TRUE(platform.messages[0].startsWith(
        "The map file " + toQString(folder / "missing.MAP") + " can't be opened ("));
    EXPECT_TRUE(platform.messages[0].endsWith("). Nothing was changed."));
    EXPECT_TRUE(window->isVisible());
}

TEST_F(OpenMapFileTest, ADroppedMapOpensUnderTheSameRules) {
    EXPECT_FALSE(drop(folder / "picture.bmp")) << "only MAP files are taken";
    ASSERT_TRUE(drop(elsewhere()));
    EXPECT_EQ(state->document.prelude.mapNumber, 7);

    // Changed: the question; Cancel keeps the map.
    edit();
    control<QPushButton>("Command1")->click();
    platform.messages.clear();
    drop(mapFolder() / "MAP05.MAP");
    EXPECT_EQ(platform.messages, QStringList{"Your *.MAP has changed, do you want to save it?"});
    EXPECT_EQ(state->document.prelude.mapNumber, 7);
    EXPECT_EQ(state->document.hex(3, 3).terrain, 3);

    // Locked for editing, the window takes no map, as the hidden list takes none.
    edit();
    EXPECT_FALSE(drop(mapFolder() / "MAP05.MAP"));
}

TEST_F(OpenMapFileTest, RecentMapsListsOpenedMapsNewestFirstAndDropsGoneOnes) {
    auto* list = control<QListWidget>("File1");
    list->setCurrentRow(0);
    window->loadMap();
    window->openMapFile(elsewhere());
    auto* recent = control<QMenu>("mnu_recent");
    ASSERT_NE(recent, nullptr);
    EXPECT_TRUE(recent->isEnabled());
    const QList<QAction*> items = recent->actions();
    ASSERT_EQ(items.size(), 2);
    // Entries carry & mnemonics numbered from 1, newest first.
    EXPECT_EQ(items[0]->text(), "&1 " + toQString(elsewhere()));
    EXPECT_EQ(items[1]->text(), "&2 " + toQString(mapFolder() / "MAP05.MAP"));

    // Reopening MAP05 moves it to the top, so MAP07 becomes the second entry.
    items[1]->trigger();
    EXPECT_EQ(state->document.prelude.mapNumber, 5);
    EXPECT_EQ(recent->actions()[0]->text(), "&1 " + toQString(mapFolder() / "MAP05.MAP"));

    std::filesystem::remove(elsewhere());
    // A file that is gone gives exactly one message and drops out of the menu, while the map
    // already open stays loaded.
    recent->actions()[1]->trigger();
    EXPECT_EQ(platform.messages,
              QStringList{"The map file " + toQString(elsewhere()) +
                          " is no longer there; it was removed from the recent maps."});
    EXPECT_EQ(recent->actions().size(), 1);
    EXPECT_EQ(state->document.prelude.mapNumber, 5);

    edit(); // locked: out of reach as the list is
    EXPECT_FALSE(recent->isEnabled());
}

} // namespace
} // namespace hq::test
