// What users of desktop editors take for granted, through the real main
// window: File > Open, Recent Maps by number, the map's name in the title, the
// view kept between runs, Export Picture, the notice after a save, the help's
// second page, and a reason where a click is refused.
#include "editing/map_files.h"
#include "editing/view_memory.h"
#include "main_window_fixture.h"
#include "map_presses.h"
#include "tool/tool_run.h"
#include "windows/export_picture_window.h"
#include "windows/help_window.h"
#include "windows/map_area.h"

#include <QCheckBox>
#include <QImage>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>
#include <functional>

namespace hq::test {
namespace {

namespace fs = std::filesystem;

// Title text that every title check ends with; an open map shows as its file name, "[*]" for the
// modified mark, " - " and then this text, e.g. "MAP05.MAP[*] - " followed by it.
const QString caption = "Hexquill - Version:  1. 0. 0";

// MAP05.MAP in the map folder with a tile and roads; MAP07.MAP elsewhere.
class DesktopTest : public MainWindowTest {
  protected:
    // Writes the same hexes twice: as MAP05.MAP in the map folder, then renumbered 7 outside it,
    // so Open has a map the file list does not show. Tiles for maps 5 and 7 give either map its
    // graphics, and start() must succeed before any test runs.
    void SetUp() override {
        MapDocument map;
        map.prelude.mapNumber = 5;
        map.hex(4, 4).roads = 16; // S, with no road back: a one-sided end is marked too
        map.hex(4, 5).roads = 1 | 2;
        map.hex(5, 4).terrain = 6;
        writeMap(mapFolder() / "MAP05.MAP", map);
        writeTile(shpFolder() / "MAP0500.SHP", 640, 480, 30);
        writeTile(shpFolder() / "MAP0700.SHP", 640, 480, 40);
        // The number changes only after MAP05.MAP is written, so the copy elsewhere differs from
        // it in its number alone.
        map.prelude.mapNumber = 7;
        fs::create_directories(folder / "elsewhere");
        writeMap(elsewhere(), map);
        writeSettingsFile();
        ASSERT_TRUE(start());
    }
    fs::path elsewhere() const { return folder / "elsewhere" / "MAP07.MAP"; }
    // The view memory file is read from here at start; a test writes into it to start with a
    // chosen view.
    static fs::path configFolder() {
        return toPath(QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation));
    }
    // Selects the named entry of the map list and loads it as the Load command would; the name
    // must be in the list.
    void open(const char* name) {
        auto* list = control<QListWidget>("File1");
        list->setCurrentItem(list->findItems(name, Qt::MatchExactly).first());
        window->loadMap();
    }
    // One change as a user makes it: a press on hex (3, 3), then a double click on row 3 of the
    // terrain list, which leaves the map modified.
    void edit() {
        pressOnMap(window->mapArea(), inHex(3, 3));
        auto* terrain = control<QListWidget>("List1");
        terrain->setCurrentRow(3);
        emit terrain->itemDoubleClicked(terrain->currentItem());
    }
    // Ends the program normally, then starts it again with a fresh state.
    void endAndStartAgain(StartView start = StartView::Remembered) {
        action("mnu_end")->trigger();
        ASSERT_TRUE(platform.programEnded);
        // The old window goes before its state is replaced, since it was built holding a reference
        // to that state; programEnded is cleared so the next end can be seen.
        window.reset();
        state = std::make_unique<ProgramState>();
        platform.programEnded = false;
        window = std::make_unique<MainWindow>(*state, platform);
        // StartView::Remembered takes the stored view; StartView::Reset starts as on a first run.
        ASSERT_TRUE(window->startUp(programFolder(), start));
        window->show();
    }
    // "Export Picture..." with `choose` acting in its window once it is open.
    void exportPicture(const fs::path& file,
                       const std::function<void(ExportPictureWindow&)>& choose) {
        // Queued before the trigger, so the export window's file question finds its answer.
        platform.fileAnswers.enqueue(toQString(file));
        bool seen = false;
        // With zero delay this runs once the event loop started by the trigger is running, that is
        // while the export window is open; a missing or hidden window fails the test instead of
        // calling choose.
        QTimer::singleShot(0, window.get(), [&] {
            auto* choice = window->findChild<ExportPictureWindow*>("frmExportPicture");
            if (!choice || !choice->isVisible()) {
                ADD_FAILURE() << "the export window is not open";
                return;
            }
            seen = true;
            choose(*choice);
            // A window that choose left open is rejected so the trigger call can return.
            if (choice->isVisible()) choice->reject();
        });
        action("mnu_export_picture")->trigger();
        // Fails when the callback never ran at all.
        EXPECT_TRUE(seen);
    }
    // Brings each PNG to one pixel format so two pictures compare by pixels, not by how they were
    // stored.
    static QImage picture(const fs::path& file) {
        QImage image(toQString(file));
        return image.convertToFormat(QImage::Format_RGB32);
    }
};

TEST_F(DesktopTest, OpenComesFirstInTheFileMenuWithRecentMapsAndExportPictureWhereExpected) {
    const QList<QAction*> items = control<QMenu>("mnu_file")->actions();
    ASSERT_GE(items.size(), 3);
    EXPECT_EQ(items[0], action("mnu_open"));
    EXPECT_EQ(action("mnu_open")->text(), "Open...");
    EXPECT_EQ(action("mnu_open")->shortcut(), QKeySequence("Ctrl+Shift+O"));
    // Ctrl+O stays with the terrain command, which is why Open takes Ctrl+Shift+O.
    EXPECT_EQ(action("mnu_terrain")->shortcut(), QKeySequence("Ctrl+O")) << "kept";
    EXPECT_EQ(items[1], control<QMenu>("mnu_recent")->menuAction());
    const auto at = [&](const char* name) { return items.indexOf(action(name)); };
    // Export Picture must sit straight after Export, e.g. at index 5 when Export is at 4.
    EXPECT_EQ(at("mnu_export_picture"), at("mnu_export") + 1);
    EXPECT_EQ(action("mnu_export_picture")->text(), "Export Picture...");
    EXPECT_FALSE(action("mnu_export_picture")->isEnabled()) << "no picture yet";
}

TEST_F(DesktopTest, OpenTakesAMapFromAnotherFolderAndCancelKeepsTheMap) {
    platform.fileAnswers.enqueue(toQString(elsewhere()));
    action("mnu_open")->trigger();
    ASSERT_EQ(platform.fileRequests.size(), 1);
    // The dialog opens in the map folder even though the answer lies outside it.
    EXPECT_EQ(toPath(platform.fileRequests[0].initialFolder), mapFolder());
    EXPECT_EQ(platform.fileRequests[0].title, "Open MAP-file");
    EXPECT_EQ(state->document.prelude.mapNumber, 7);
    EXPECT_EQ(window->windowTitle(), "MAP07.MAP[*] - " + caption);
    EXPECT_TRUE(platform.messages.isEmpty()) << platform.messages.join("\n").toStdString();
    // Export Picture becomes available once a map is open; before, it is disabled.
    EXPECT_TRUE(action("mnu_export_picture")->isEnabled());

    action("mnu_open")->trigger(); // cancelled: the scripted dialog has no answer
    EXPECT_EQ(platform.fileRequests.size(), 2);
    EXPECT_EQ(state->document.prelude.mapNumber, 7);

    // Changed: the question first; Cancel keeps the map and asks for no file.
    edit();
    // No yes/no/cancel answer is queued, so the question ends as Cancel: no file request follows
    // (the count stays 2) and the mark stays.
    action("mnu_open")->trigger();
    EXPECT_EQ(platform.messages, QStringList{"Your *.MAP has changed, do you want to save it?"});
    EXPECT_EQ(platform.fileRequests.size(), 2);
    EXPECT_TRUE(window->isWindowModified());
}

TEST_F(DesktopTest, RecentMapsOpenByTheirNumbers) {
    open("MAP05.MAP");
    // Opening map 7 after map 5 puts 7 first in Recent Maps and 5 second.
    window->openMapFile(elsewhere());
    auto* recent = control<QMenu>("mnu_recent");
    ASSERT_EQ(recent->actions().size(), 2);
    // The menu is popped up so it takes the key press; key 2 picks the second entry, and because
    // each open reorders the list, pressing 2 again returns to map 7.
    recent->popup(window->mapToGlobal(QPoint(20, 20)));
    QTest::keyClick(recent, Qt::Key_2);
    EXPECT_EQ(state->document.prelude.mapNumber, 5) << "2 is the map opened before";
    recent->popup(window->mapToGlobal(QPoint(20, 20)));
    QTest::keyClick(recent, Qt::Key_2);
    EXPECT_EQ(state->document.prelude.mapNumber, 7);
}

TEST_F(DesktopTest, TheTitleNamesTheMapAndMarksUnsavedChanges) {
    EXPECT_EQ(window->windowTitle(), caption) << "no map yet";
    open("MAP05.MAP");
    EXPECT_EQ(window->windowTitle(), "MAP05.MAP[*] - " + caption);
    EXPECT_FALSE(window->isWindowModified());
    edit();
    // Undo back to the saved state clears the mark and redo sets it again, so the mark follows the
    // saved state, not a count of changes.
    EXPECT_TRUE(window->isWindowModified());
    action("mnu_undo")->trigger();
    EXPECT_FALSE(window->isWindowModified()) << "back to the saved state";
    action("mnu_redo")->trigger();
    EXPECT_TRUE(window->isWindowModified());

    // Saved: no mark, and the information line says so for a few seconds.
    action("mnu_save")->trigger();
    EXPECT_FALSE(window->isWindowModified());
    EXPECT_EQ(window->windowTitle(), "MAP05.MAP[*] - " + caption);
    // Text3 is the information line; right after a save it reads e.g. "Saved MAP05.MAP at 14:05".
    const QString notice = text("Text3");
    EXPECT_TRUE(QRegularExpression("^Saved MAP05\\.MAP at \\d\\d:\\d\\d$").match(notice).hasMatch())
        << notice.toStdString();
    // Waits up to 8000 ms for the notice to give way to the normal information line.
    QTRY_VERIFY_WITH_TIMEOUT(text("Text3").startsWith("Number of *.MAP files: "), 8000);
    EXPECT_TRUE(text("Text3").contains("Current Mapfile: "));

    // New: a map without a file.
    platform.fileAnswers.enqueue(toQString(shpFolder() / "MAP0500.SHP"));
    action("mnu_new")->trigger();
    EXPECT_EQ(window->windowTitle(), "Untitled[*] - " + caption);
    EXPECT_FALSE(window->isWindowModified());
}

TEST_F(DesktopTest, TheViewIsKeptFromOneRunToTheNext) {
    open("MAP05.MAP");
    action("mnu_zoom_in")->trigger();
    action("mnu_hex")->trigger();
    action("mnu_terrain")->trigger();
    action("mnu_roads")->trigger();
    action("mnu_tool_paint")->trigger();
    action("mnu_brush_larger")->trigger();
    // Scroll positions and window place are set last, so the end stores them with zoom, grid,
    // overview, roads, tool and brush.
    control<QScrollBar>("HScroll1")->setValue(300);
    control<QScrollBar>("VScroll1")->setValue(150);
    window->setGeometry(QRect(60, 40, 700, 600));
    // One zoom-in step gives 150 percent; the run is restarted only if that holds.
    ASSERT_EQ(state->zoom.percent, 150);
    endAndStartAgain();

    EXPECT_EQ(window->geometry(), QRect(60, 40, 700, 600));
    EXPECT_EQ(state->zoom.percent, 150);
    EXPECT_FALSE(state->view.hexGridShown);
    EXPECT_TRUE(state->view.terrainOverviewShown);
    EXPECT_TRUE(state->view.roadsShown);
    EXPECT_TRUE(control<QPushButton>("Command2")->isVisible()) << "the legend toggle follows";
    EXPECT_EQ(state->tools.tool, DrawingTool::PaintTerrain);
    // 7 is the size after one "larger" step, read back from the stored view.
    EXPECT_EQ(state->tools.brushSize, 7);
    EXPECT_TRUE(action("mnu_tool_paint")->isChecked());
    // The map opens where its view was left.
    open("MAP05.MAP");
    EXPECT_EQ(control<QScrollBar>("HScroll1")->value(), 300);
    EXPECT_EQ(control<QScrollBar>("VScroll1")->value(), 150);

    // --reset-view: as on a first run, and the map at its top left.
    endAndStartAgain(StartView::Reset);
    // After a reset the stored place is not used, so the geometry differs from it.
    EXPECT_NE(window->geometry(), QRect(60, 40, 700, 600));
    EXPECT_EQ(state->zoom.percent, 100);
    EXPECT_TRUE(state->view.hexGridShown);
    EXPECT_FALSE(state->view.terrainOverviewShown);
    EXPECT_FALSE(state->view.roadsShown);
    EXPECT_EQ(state->tools.tool, DrawingTool::SelectHexes);
    open("MAP05.MAP");
    EXPECT_EQ(control<QScrollBar>("HScroll1")->value(), 0);
}

TEST_F(DesktopTest, AWindowPlaceOnAScreenNoLongerThereIsNotTaken) {
    // Size of the window as placed at start, compared below with a start whose stored place is off
    // screen.
    const QRect first = window->geometry();
    window.reset();
    fs::create_directories(configFolder());
    // The first line marks the file as a view file; the place 9000, 9000 is taken to lie on no
    // screen, so only the size is compared with the first start, while zoom 200 is still applied.
    writeText(configFolder() / viewMemoryFileName,
              "Hexquill view 1\nwindow 9000 9000 700 600 normal\nzoom 200\n");
    state = std::make_unique<ProgramState>();
    ASSERT_TRUE(start());
    EXPECT_EQ(window->geometry().size(), first.size());
    EXPECT_EQ(state->zoom.percent, 200) << "the rest is taken";

    // A file of another kind changes nothing.
    window.reset();
    // Without that first line the file is not taken, so zoom stays at 100.
    writeText(configFolder() / viewMemoryFileName, "zoom 200\n");
    state = std::make_unique<ProgramState>();
    ASSERT_TRUE(start());
    EXPECT_EQ(state->zoom.percent, 100);
}

TEST_F(DesktopTest, ExportPictureWritesThePixelsTheCommandLineRenders) {
    open("MAP05.MAP");
    action("mnu_roads")->trigger();
    action("mnu_terrain")->trigger();
    // The press selects hex (8, 8); since the command-line tool has no selection, the first export
    // leaves it out.
    pressOnMap(window->mapArea(), inHex(8, 8)); // a selection, which the tool knows nothing of
    const fs::path exported = folder / "MAP05.png";
    exportPicture(folder / "MAP05", [](ExportPictureWindow& choice) {
        // Ticked as the view shows the map.
        for (const char* name :
             {"ExportHexSides", "ExportTerrainOverview", "ExportRoads", "ExportSelection"})
            EXPECT_TRUE(choice.findChild<QCheckBox*>(name)->isChecked()) << name;
        EXPECT_TRUE(choice.findChild<QRadioButton*>("ExportFullSize")->isChecked());
        // The full-size choice states the pixel size that the exported file must match.
        EXPECT_EQ(choice.findChild<QRadioButton*>("ExportFullSize")->text(),
                  "The whole picture, 1920 x 1920");
        choice.findChild<QCheckBox*>("ExportSelection")->setChecked(false);
        QTest::mouseClick(choice.findChild<QPushButton*>("ExportButton"), Qt::LeftButton);
    });
    ASSERT_EQ(platform.fileRequests.size(), 1);
    // The answer was folder / "MAP05" without extension, yet the file written is MAP05.png, so
    // ".png" is added.
    EXPECT_EQ(platform.fileRequests[0].proposedName, "MAP05.png");
    EXPECT_EQ(platform.fileRequests[0].initialFolder, toQString(state->editor.folders.bmpfolder));

    const fs::path rendered = folder / "rendered.png";
    // Renders the same map with the same layers through the command line, for a pixel-by-pixel
    // comparison.
    const ToolRun run = runToolWith({"render", "--map", (mapFolder() / "MAP05.MAP").string(),
                                     "--shp-folder", shpFolder().string(), "--output",
                                     rendered.string(), "--hex-sides", "--terrain", "--roads"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const QImage fromWindow = picture(exported);
    ASSERT_EQ(fromWindow.size(), QSize(1920, 1920));
    EXPECT_EQ(fromWindow, picture(rendered));

    // With the selection: its marker is drawn over the rest.
    exportPicture(folder / "selected.png", [](ExportPictureWindow& choice) {
        QTest::mouseClick(choice.findChild<QPushButton*>("ExportButton"), Qt::LeftButton);
    });
    const QImage selected = picture(folder / "selected.png");
    EXPECT_NE(selected, fromWindow);
    // The box around hex (8, 8): x 45 * 7 = 315, y 50 * 8 - 25 = 375, 62 by 50 pixels. The
    // pictures must differ there while the top-left 300 x 300 stays equal.
    const QRect box(45 * 7, 50 * 8 - 25, 62, 50); // hex (8, 8)
    EXPECT_NE(selected.copy(box), fromWindow.copy(box));
    EXPECT_EQ(selected.copy(0, 0, 300, 300), fromWindow.copy(0, 0, 300, 300))
        << "nothing else differs";

    // The strategic square, as the command line's --strategic draws it.
    exportPicture(folder / "strategic.png", [](ExportPictureWindow& choice) {
        choice.findChild<QRadioButton*>("ExportStrategicView")->setChecked(true);
        // The strategic view disables the road choice, so the tool below runs without --roads.
        EXPECT_FALSE(choice.findChild<QCheckBox*>("ExportRoads")->isEnabled());
        QTest::mouseClick(choice.findChild<QPushButton*>("ExportButton"), Qt::LeftButton);
    });
    // Overwrites rendered.png with the strategic picture, 384 x 384.
    const ToolRun strategic = runToolWith({"render", "--map", (mapFolder() / "MAP05.MAP").string(),
                                           "--shp-folder", shpFolder().string(), "--output",
                                           rendered.string(), "--hex-sides", "--strategic"});
    ASSERT_EQ(strategic.exitCode, 0) << strategic.err;
    EXPECT_EQ(picture(folder / "strategic.png").size(), QSize(384, 384));
    EXPECT_EQ(picture(folder / "strategic.png"), picture(rendered));

    // Escape cancels: nothing is asked or written.
    const auto requests = platform.fileRequests.size();
    // With no answers queued, any file question would go unanswered; the count staying the same
    // shows none was asked.
    platform.fileAnswers.clear();
    QTimer::singleShot(0, window.get(), [this] {
        auto* choice = window->findChild<ExportPictureWindow*>("frmExportPicture");
        ASSERT_NE(choice, nullptr);
        QTest::keyClick(choice, Qt::Key_Escape);
    });
    action("mnu_export_picture")->trigger();
    EXPECT_EQ(platform.fileRequests.size(), requests);
}

TEST_F(DesktopTest, RefusedClicksSayWhy) {
    open("MAP05.MAP");
    // The press on a hex locks the map for editing, which hides the map list.
    pressOnMap(window->mapArea(), inHex(3, 3)); // locks the map: the list goes
    ASSERT_FALSE(control<QWidget>("File1")->isVisible());
    auto* column = control<QWidget>("Frame1");
    // The list's centre is in Form1Client coordinates; mapFrom turns it into Frame1's, so the
    // press lands where the hidden list was.
    const QPoint where = column->mapFrom(control<QWidget>("Form1Client"),
                                         control<QWidget>("File1")->geometry().center());
    QTest::mousePress(column, Qt::LeftButton, Qt::NoModifier, where);
    EXPECT_TRUE(text("Text2").startsWith("The map list is hidden while this map is being edited"))
        << text("Text2").toStdString();

    // Ctrl + click with the road pictures shown.
    action("mnu_roads")->trigger();
    // Ctrl + click is block selection; with the road pictures shown it is refused with this reason
    // in Text2.
    pressOnMap(window->mapArea(), hexBoxCentre(6, 6), Qt::LeftButton, Qt::ControlModifier);
    EXPECT_EQ(text("Text2"), "Block selection works with the road pictures hidden (Ctrl+R)");
}

TEST_F(DesktopTest, TheHelpsSecondPageIsTheReadmesHowTo) {
    action("mnu_howto")->trigger();
    // Form4 is the help window; its Text2 is the browser that holds the second page.
    auto* help = window->findChild<HelpWindow*>("Form4");
    ASSERT_NE(help, nullptr);
    const QString page = help->findChild<QTextBrowser*>("Text2")->toPlainText();
    for (const char* addition :
         {"Open...", "Ctrl+Shift+O", "Recent Maps", "Export Picture...", "--reset-view", "Fit",
          "title names", "Save Current BMP As", "Undo", "Paint Terrain", "Map Problems",
          "Import Picture...", "recovery copy"})
        EXPECT_TRUE(page.contains(QString::fromLatin1(addition))) << addition;
    // The page holds the readme's how-to part only, not its building section.
    EXPECT_FALSE(page.contains("## Building")) << "the how-to alone";
}

} // namespace
} // namespace hq::test
