/*
 * Checks what the main window shows right after start-up: caption, file counts and tooltips, the
 * map list, menu captions, shortcuts and states, hidden and shown controls, scroll bar ranges, the
 * terrain list and legend, and how an empty bmpfolder is filled in. StartupTest fills the map
 * folder with a mix of names before starting. StartupFoldersTest starts from no settings and
 * writes its own, covering missing folders, folder names that are not valid text, a stored bmp
 * folder, Escape closing dialogs, and the first window's size.
 */
#include "editing/map_files.h"
#include "main_window_fixture.h"
#include "windows/folder_settings_window.h"
#include "windows/legend_swatch.h"
#include "windows/map_area.h"

#include <QCoreApplication>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTest>

namespace hq::test {
namespace {

class StartupTest : public MainWindowTest {
  protected:
    void SetUp() override {
        // Three names end in MAP in some letter case. The dotfile also ends in .MAP but is hidden,
        // and the txt and SHP files do not count, so the expected total is 3.
        for (const char* name :
             {"ONE.MAP", "two.map", "Three.Map", "notes.txt", "MAP0700.SHP", ".hidden.MAP"})
            writeText(mapFolder() / name, "x");
        writeSettingsFile();
        ASSERT_TRUE(start());
    }
};

TEST_F(StartupTest, CaptionAndFileInformationLine) {
    EXPECT_EQ(window->windowTitle(), "Hexquill - Version:  1. 0. 0");
    EXPECT_EQ(text("Text3"), "Number of *.MAP files:  3");
    EXPECT_EQ(control<QLineEdit>("Text3")->toolTip(),
              QString("Reading *.MAP from: %1 - Reading Graphics from: %2")
                  .arg(toQString(mapFolder()), toQString(shpFolder())));
    EXPECT_EQ(text("Text2"), "");
    // 15 twips per pixel is the value for 96 pixels per inch, at 1440 twips to the inch.
    EXPECT_EQ(state->editor.twipsPerPixelX, 15);
    EXPECT_EQ(state->editor.twipsPerPixelY, 15);
}

TEST_F(StartupTest, MapFileListShowsMapFilesInAnyCase) {
    QStringList names;
    for (int i = 0; i < control<QListWidget>("File1")->count(); ++i)
        names << control<QListWidget>("File1")->item(i)->text();
    // The expected order ONE, Three, two holds whether names are compared with or without case.
    EXPECT_EQ(names, (QStringList{"ONE.MAP", "Three.Map", "two.map"}))
        << "hidden files are neither listed nor counted";
    EXPECT_EQ(control<QListWidget>("File1")->toolTip(), "Select Map to be displayed");
}

TEST_F(StartupTest, MenusHaveTheirCaptionsShortcutsAndStates) {
    struct Item {
        const char* name;
        const char* caption;
        const char* shortcut;
        bool enabled;
    };
    // Each entry gives the action name, caption, shortcut text ("" when there is none) and enabled
    // state. The save and convert items start disabled.
    const Item items[] = {
        {"mnu_new", "New *.Map", "", true},
        {"mnu_save", "Save *.Map", "Ctrl+S", false},
        {"mnu_save_map", "Save *.Map As", "Ctrl+Shift+S", false},
        {"mnu_export", "Save Current BMP As", "", true},
        {"mnu_read", "Read BMP", "", true},
        {"mnu_bmp_shp", "Convert BMP to SHP", "", false},
        {"mnu_end", "End Program", "Ctrl+Q", true},
        {"mnu_copy", "Copy Map", "Ctrl+C", true},
        {"mnu_terrain", "Toggle Terrain Overview", "Ctrl+O", true},
        {"mnu_roads", "Toggle Roads", "Ctrl+R", true},
        {"mnu_toggle", "Strategic View", "Ctrl+T", true},
        {"mnu_hex", "Toggle Hex", "Ctrl+H", true},
        {"mnu_masschange", "Mass Update terraintypes", "Ctrl+M", true},
        {"mnu_folders", "Change Folders", "", true},
        {"mnu_howto", "HowTo", "", true},
        {"mnu_about", "About", "", true},
    };
    for (const Item& item : items) {
        // SCOPED_TRACE puts the item's name on every failure inside the loop.
        SCOPED_TRACE(item.name);
        QAction* found = action(item.name);
        ASSERT_NE(found, nullptr);
        EXPECT_EQ(found->text(), item.caption);
        // An action without a shortcut gives an empty string, so the "" entries check that no
        // shortcut is set.
        EXPECT_EQ(found->shortcut().toString(), item.shortcut);
        EXPECT_EQ(found->isEnabled(), item.enabled);
    }
    QStringList menus;
    for (QAction* menu : window->menuBar()->actions())
        menus << menu->text();
    EXPECT_EQ(menus,
              (QStringList{"File", "Edit", "Map Settings", "Tools", "Folder Settings", "Help"}));
    // Separators are actions too, looked up by their object names.
    for (const char* separator : {"skil1", "skil2", "skil3", "mnu_mapfill", "mnu_mapfil2"})
        EXPECT_TRUE(action(separator) && action(separator)->isSeparator()) << separator;
}

TEST_F(StartupTest, HiddenAndShownControls) {
    for (const char* name : {"Frame3", "Command1", "Command2", "FlatScrollBar1", "FlatScrollBar2"})
        EXPECT_FALSE(control<QWidget>(name)->isVisible()) << name;
    for (const char* name : {"List1", "File1", "Text1", "Text2", "Text3", "Text4", "Text5",
                             "HScroll1", "VScroll1", "Frame2"})
        EXPECT_TRUE(control<QWidget>(name)->isVisible()) << name;
    const MapArea* area = window->mapArea();
    EXPECT_TRUE(area->hexGridShown());
    EXPECT_FALSE(area->pointerSurfaceShown());
    EXPECT_FALSE(area->pictureFrameShown());
    EXPECT_FALSE(state->editor.editLock);
    // Every one of the overlayCount slots starts hidden, with road picture 0 and the tooltip
    // "NONE".
    for (int i = 0; i < overlayCount; ++i) {
        ASSERT_FALSE(state->overlay.outlineShown[i] || state->overlay.markerShown[i] ||
                     state->overlay.roadShown[i]);
        ASSERT_EQ(state->overlay.roadPicture[i], 0);
        ASSERT_EQ(state->overlay.roadToolTip[i], "NONE");
    }
}

TEST_F(StartupTest, ScrollBarsAndStatusStripsAreSetUp) {
    const auto* horizontal = control<QScrollBar>("HScroll1");
    const auto* vertical = control<QScrollBar>("VScroll1");
    // The horizontal bar runs to 1300 and the vertical bar to 1450. Both step by 20 and page by
    // 500.
    EXPECT_EQ(horizontal->maximum(), 1300);
    EXPECT_EQ(vertical->maximum(), 1450);
    for (const QScrollBar* bar : {horizontal, vertical}) {
        EXPECT_EQ(bar->minimum(), 0);
        EXPECT_EQ(bar->singleStep(), 20);
        EXPECT_EQ(bar->pageStep(), 500);
    }
    // Text2 starts where the map file list ends.
    EXPECT_EQ(control<QWidget>("Text2")->x(), control<QWidget>("File1")->width());
    EXPECT_EQ(control<QLineEdit>("Text2")->toolTip(), "LeftClick to Clear Hex-Selections");
    EXPECT_EQ(control<QLineEdit>("Text4")->toolTip(), "Leftclick to clear Hex-Selections");
    EXPECT_EQ(control<QLineEdit>("Text1")->toolTip(), "Current size of Graphics");
}

TEST_F(StartupTest, TerrainListAndLegendHoldTheSeventeenTypes) {
    const auto* list = control<QListWidget>("List1");
    ASSERT_EQ(list->count(), 17);
    EXPECT_EQ(list->item(0)->text(), "Clear");
    EXPECT_EQ(list->item(15)->text(), "Impassable River");
    EXPECT_EQ(control<QGroupBox>("Frame3")->title(), "Terraintypes");
    EXPECT_EQ(control<QLabel>("Label1_3")->text(), "Forest");
    EXPECT_EQ(control<QLabel>("Label1_16")->text(), "Rough");
    EXPECT_EQ(control<LegendSwatch>("Shape2_1")->colour(), QColor(255, 0, 0));
    EXPECT_EQ(control<LegendSwatch>("Shape2_9")->colour(), QColor(0, 0, 192));
}

TEST_F(StartupTest, EveryTerrainNameShowsInFullWithoutScrolling) {
    auto* list = control<QListWidget>("List1");
    // A vertical maximum of 0 means all 17 rows fit without scrolling.
    EXPECT_EQ(list->verticalScrollBar()->maximum(), 0);
    EXPECT_FALSE(list->horizontalScrollBar()->isVisible());
    const QRect room = list->viewport()->rect();
    for (int row = 0; row < list->count(); ++row) {
        const QRect item = list->visualItemRect(list->item(row));
        // Each row's rectangle lies inside the viewport, and its text is no wider than the
        // viewport.
        EXPECT_TRUE(room.contains(item)) << row;
        EXPECT_LE(list->fontMetrics().horizontalAdvance(list->item(row)->text()), room.width())
            << row;
    }
    control<QWidget>("Frame3")->show(); // the legend fits its names once it shows
    // Checks Label1_0 through Label1_16, the 17 legend names.
    for (int i = 0; i < 17; ++i) {
        const auto* label = control<QLabel>(("Label1_" + std::to_string(i)).c_str());
        EXPECT_LE(label->fontMetrics().horizontalAdvance(label->text()),
                  label->contentsRect().width())
            << label->text().toStdString();
    }
}

TEST_F(StartupTest, EmptyBmpFolderDefaultsToTheExecutablesFolder) {
    // An empty bmpfolder in the settings becomes the executable's folder after QDir::cleanPath.
    EXPECT_EQ(state->editor.folders.bmpfolder,
              QDir::cleanPath(QCoreApplication::applicationDirPath()).toStdString());
    // Compares sizes only. The file holds an empty bmpfolder, so a rewrite carrying the filled-in
    // folder would be longer.
    EXPECT_EQ(bytesOf(programFolder() / "hexquill.ini").size(),
              ("mapfolder = " + mapFolder().string() + "\r\nshpfolder = " + shpFolder().string() +
               "\r\nbmpfolder = \r\n")
                  .size())
        << "start-up never rewrites the settings file";
}

// Start-up with folders other than both present.
class StartupFoldersTest : public MainWindowTest {};

TEST_F(StartupFoldersTest, ExactlyOneFolderMissingOpensTheFolderWindow) {
    for (const bool mapFolderMissing : {true, false}) {
        SCOPED_TRACE(mapFolderMissing ? "map folder missing" : "graphics folder missing");
        // Both folders are created and the settings written, then exactly one is removed. The
        // settings then name a folder that is gone.
        std::filesystem::create_directories(mapFolder());
        std::filesystem::create_directories(shpFolder());
        writeSettingsFile();
        std::filesystem::remove_all(mapFolderMissing ? mapFolder() : shpFolder());
        // Fresh state on each pass. window.reset() at the end lets the next pass start a new
        // window.
        state = std::make_unique<ProgramState>();
        // start() reports false and opens the folder window instead of showing a message.
        EXPECT_FALSE(start());
        ASSERT_NE(window->folderSettingsWindow(), nullptr);
        EXPECT_TRUE(window->folderSettingsWindow()->isVisible());
        EXPECT_TRUE(platform.messages.isEmpty());
        EXPECT_EQ(state->editor.folders.bmpfolder, "") << "set only when both folders exist";
        window.reset();
    }
}

TEST_F(StartupFoldersTest, FolderNamesThatAreNoValidTextAreUsedAsTheirBytes) {
    // Latin-1 "Kort\xe6" written by an older system: no valid UTF-8.
    const std::filesystem::path maps = folder / std::string("Kort\xe6");
    std::filesystem::create_directories(maps);
    MapDocument map;
    map.prelude.mapNumber = 9;
    // The map file name also holds a byte that is not valid UTF-8. It must come back unchanged as
    // currentMapFile.
    writeMap(maps / std::string("M\xf8RK.MAP"), map);
    writeText(programFolder() / "hexquill.ini", "mapfolder = " + maps.string() +
                                                    "\r\nshpfolder = " + shpFolder().string() +
                                                    "\r\nbmpfolder = \r\n");
    ASSERT_TRUE(start()) << "the folder exists, whatever its name reads as";
    // Compared with maps.string(), the folder name's raw bytes.
    EXPECT_EQ(state->editor.folders.mapfolder, maps.string());
    auto* list = control<QListWidget>("File1");
    ASSERT_EQ(list->count(), 1);
    list->setCurrentRow(0);
    window->loadMap();
    EXPECT_EQ(state->document.prelude.mapNumber, 9);
    EXPECT_EQ(state->editor.currentMapFile, std::string("M\xf8RK.MAP"));
}

TEST_F(StartupFoldersTest, AStoredBmpFolderIsKept) {
    writeText(programFolder() / "hexquill.ini", "mapfolder = " + mapFolder().string() +
                                                    "\r\nshpfolder = " + shpFolder().string() +
                                                    "\r\nbmpfolder = /my bitmaps\r\n");
    ASSERT_TRUE(start());
    EXPECT_EQ(state->editor.folders.bmpfolder, "/my bitmaps");
}

} // namespace
} // namespace hq::test

namespace hq::test {
namespace {

// Every window with a Cancel (or a close) goes away with Escape.
TEST_F(StartupFoldersTest, EscapeClosesEveryWindowThatCanBeCancelled) {
    writeSettingsFile();
    ASSERT_TRUE(start());
    // "Convert BMP to SHP" waits for an import otherwise.
    state->controls.convertEnabled = true;
    // Each pair is a menu action and the object name of the window it opens.
    const std::pair<const char*, const char*> windows[] = {
        {"mnu_folders", "Form2"},  {"mnu_masschange", "Form5"}, {"mnu_howto", "Form4"},
        {"mnu_about", "frmAbout"}, {"mnu_bmp_shp", "Form6"},    {"mnu_problems", "frmProblems"}};
    for (const auto& [menu, name] : windows) {
        SCOPED_TRACE(name);
        // Enabled by force, so items that start disabled can be triggered too.
        action(menu)->setEnabled(true);
        action(menu)->trigger();
        QPointer<QWidget> shown;
        // Searched among all widgets by name and visibility. QPointer becomes null if the window
        // deletes itself once closed.
        for (QWidget* widget : QApplication::allWidgets())
            if (widget->objectName() == name && widget->isVisible()) shown = widget;
        ASSERT_NE(shown, nullptr);
        // Made the active window so the Escape key goes to it.
        QApplication::setActiveWindow(shown);
        ASSERT_TRUE(QTest::qWaitForWindowActive(shown));
        QTest::keyClick(shown, Qt::Key_Escape);
        // Runs pending deleteLater calls, so a window deleted on close is really gone before the
        // check.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // Passes whether the window was deleted or only hidden.
        EXPECT_TRUE(!shown || !shown->isVisible());
        // A modal window must not leave the main window disabled after it goes.
        EXPECT_TRUE(window->isEnabled());
    }
}

TEST_F(StartupFoldersTest, TheFirstWindowFitsTheScreen) {
    writeSettingsFile();
    ASSERT_TRUE(start());
    // availableGeometry leaves out taskbars and panels. frameGeometry below includes the window's
    // decorations.
    const QRect screen = window->screen()->availableGeometry();
    EXPECT_LE(window->frameGeometry().width(), screen.width());
    EXPECT_LE(window->frameGeometry().height(), screen.height());
}

} // namespace
} // namespace hq::test
