/*
 * Drives the main window through editing a map as a user would. SetUp writes MAP07.MAP with a few
 * typed hexes, a matching tile and a settings file, starts the window and loads the first listed
 * map, so each test begins on an opened map with no messages. Tests press hexes through press(),
 * which forwards to pressOnMap on the map area, and then check the shared state: the selection,
 * the overlay markers and outline colours, the document grid and the edit lock. Saved results are
 * compared byte for byte against the opened file, with patch() rewriting only the hexes a test
 * expects to change.
 */
#include "editing/map_files.h"
#include "main_window_fixture.h"
#include "map_presses.h"
#include "windows/folder_settings_window.h"
#include "windows/help_window.h"
#include "windows/map_area.h"
#include "windows/map_number_window.h"
#include "windows/map_problems_window.h"
#include "windows/mass_update_window.h"
#include "windows/road_window.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QWindow>
#include <functional>

namespace hq::test {
namespace {

// An opened map, MAP07.MAP, with a few typed hexes and values in the hidden
// column 44 and row 39; presses go to the map area as a user's would.
class EditingTest : public MainWindowTest {
  protected:
    // Every file is written before start(), and the map list File1 then offers MAP07.MAP as item
    // 0, which loadMap opens; an empty message list shows that the load reported nothing.
    void SetUp() override {
        opened.prelude.mapNumber = 7;
        // Initialisers are terrain, road mask and the three trailing values; those values sit in
        // bytes that patch never touches, so a save must carry them through unchanged.
        opened.hex(2, 2) = {9, 0, {1, 2, 3}};   // Ocean
        // Mask 4 | 32 = 36 sets the bits of road boxes Check3 (E) and Check6 (SW); the road tests
        // read this hex back through those two boxes.
        opened.hex(7, 7) = {5, 4 | 32, {}};     // Hill, roads E and SW
        // Column 44 and row 39 lie outside the 44 x 39 hexes the tests loop over, so these two
        // Clear hexes show whether an edit or a mass update touches hexes that are not shown.
        opened.hex(44, 5) = {0, 0, {7, 7, 7}};  // Clear, never shown
        opened.hex(10, 39) = {0, 0, {8, 8, 8}}; // Clear, never shown
        writeMap(mapFolder() / "MAP07.MAP", opened);
        writeTile(shpFolder() / "MAP0700.SHP", 640, 480, 20);
        writeSettingsFile();
        ASSERT_TRUE(start());
        auto* list = control<QListWidget>("File1");
        list->setCurrentItem(list->item(0));
        window->loadMap();
        // Later tests read platform.messages for their own results, so any message left over from
        // the load would mislead them.
        ASSERT_TRUE(platform.messages.isEmpty());
    }

    // Defaults to a plain left press, the same as a single user click on the map.
    void press(QPoint at, Qt::MouseButton button = Qt::LeftButton,
               Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        pressOnMap(window->mapArea(), at, button, modifiers);
    }
    // Clicks the named item once and then double-clicks at its centre, so the item is current when
    // the double click applies the terrain.
    void doubleClickTerrain(const char* name) {
        auto* list = control<QListWidget>("List1");
        QListWidgetItem* item = list->findItems(name, Qt::MatchExactly).first();
        const QPoint centre = list->visualItemRect(item).center();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, centre);
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, centre);
    }
    bool shown(const char* name) const { return control<QWidget>(name)->isVisible(); }
    ColourValue outline(int column, int row) const {
        return state->overlay.outlineColour[overlayIndex(column, row)];
    }
    // Writes the current document and returns the bytes read back from SAVED.MAP in the test
    // folder.
    std::vector<std::uint8_t> saved() {
        const auto path = folder / "saved.map";
        writeMapFile(path, state->document);
        return bytesOf(folder / "SAVED.MAP");
    }
    // The bytes of the opened file with hex (column, row)'s terrain and roads replaced.
    static void patch(std::vector<std::uint8_t>& bytes, int column, int row, int terrain,
                      int roads) {
        // Each record is 7 bytes, rows are 45 hexes wide including the hidden column, and a
        // 10-byte header comes first. For hex (3, 3) that is 10 + 7 * (3 * 45 + 3) = 976.
        const std::size_t at = 10 + 7 * static_cast<std::size_t>(row * 45 + column);
        // Terrain and roads are each stored low byte first; bytes at + 4 to at + 6 keep the file's
        // own values.
        bytes[at] = static_cast<std::uint8_t>(terrain & 0xff);
        bytes[at + 1] = static_cast<std::uint8_t>(terrain >> 8);
        bytes[at + 2] = static_cast<std::uint8_t>(roads & 0xff);
        bytes[at + 3] = static_cast<std::uint8_t>(roads >> 8);
    }

    // Both the content written in SetUp and the baseline the mass update test uses to work out
    // which hexes were Clear.
    MapDocument opened;
};

// Shift-presses add hexes to the selection one by one, and the double click on Forest then gives
// all of them terrain 3.
TEST_F(EditingTest, SelectThreeHexesAndGiveThemATerrainType) {
    press(inHex(3, 3));
    press(inHex(5, 4), Qt::LeftButton, Qt::ShiftModifier);
    press(inHex(2, 2), Qt::LeftButton, Qt::ShiftModifier);
    EXPECT_EQ(state->selection.selectionCount, 3);
    EXPECT_TRUE(state->overlay.markerShown[overlayIndex(5, 4)]);
    // Once hexes are selected, the map list File1 is hidden and the Command1 button is shown.
    EXPECT_FALSE(shown("File1"));
    EXPECT_TRUE(shown("Command1"));

    doubleClickTerrain("Forest");
    for (const auto& [column, row] : {std::pair{3, 3}, {5, 4}, {2, 2}}) {
        EXPECT_EQ(state->document.hex(column, row).terrain, 3);
        EXPECT_EQ(outline(column, row), state->terrain.terrainColours[3]);
    }
    // The count covers the whole grid, hidden column and row included, so a fourth Forest anywhere
    // would fail the test.
    int forests = 0;
    for (const HexRecord& hex : state->document.grid)
        forests += hex.terrain == 3;
    EXPECT_EQ(forests, 3);
    // Applying a terrain empties the selection, hides every marker and sets the edit lock, while
    // the list stays hidden.
    EXPECT_EQ(state->selection.selectionCount, 0);
    EXPECT_TRUE(std::ranges::none_of(state->overlay.markerShown, [](bool m) { return m; }));
    EXPECT_TRUE(state->editor.editLock);
    EXPECT_FALSE(shown("File1"));
    EXPECT_TRUE(shown("Command1"));
    EXPECT_EQ(control<QPushButton>("Command1")->toolTip(),
              "Unlock Mapfileselection - if you choose a new mapfile before saving, your work "
              "will be lost.");

    // Written back, only those three hexes differ from the file that was opened.
    auto expected = bytesOf(mapFolder() / "MAP07.MAP");
    // Roads are patched to 0 because none of these three hexes had roads; hex (2, 2) keeps its
    // values 1, 2, 3.
    for (const auto& [column, row] : {std::pair{3, 3}, {5, 4}, {2, 2}})
        patch(expected, column, row, 3, 0);
    EXPECT_EQ(saved(), expected);
}

// A Ctrl-press spans an inclusive block from the hex pressed before it, so (4, 5) to (6, 7)
// selects 3 x 3 = 9 hexes.
TEST_F(EditingTest, CtrlPressAfterAPlainPressSelectsTheBlock) {
    press(inHex(4, 5));
    press(inHex(6, 7), Qt::LeftButton, Qt::ControlModifier);
    for (int row = 0; row < 39; ++row)
        for (int column = 0; column < 44; ++column) {
            const bool inBlock = column >= 4 && column <= 6 && row >= 5 && row <= 7;
            ASSERT_EQ(state->selection.isSelected(column, row), inBlock) << column << "," << row;
            ASSERT_EQ(state->overlay.markerShown[overlayIndex(column, row)], inBlock);
        }
    // The strips of the frame clear the selection.
    QTest::mouseClick(control<QWidget>("Text4"), Qt::LeftButton);
    // A click on the Text4 strip hides every marker, but selectionCount then still reads 1.
    EXPECT_TRUE(std::ranges::none_of(state->overlay.markerShown, [](bool m) { return m; }));
    EXPECT_EQ(state->selection.selectionCount, 1);
}

// Command1 is the reset button: clicking it lifts the lock, brings back File1 and List1 and takes
// the marker off the pressed hex.
TEST_F(EditingTest, ResetEditMapReleasesTheLock) {
    press(inHex(3, 3));
    QTest::mouseClick(control<QPushButton>("Command1"), Qt::LeftButton);
    EXPECT_FALSE(state->editor.editLock);
    EXPECT_TRUE(shown("File1"));
    EXPECT_TRUE(shown("List1"));
    EXPECT_FALSE(shown("Command1"));
    EXPECT_FALSE(state->overlay.markerShown[overlayIndex(3, 3)]);
}

// With mnu_roads on, a right press opens the road window for the whole selection, which holds
// three hexes once the press on (7, 7) is counted.
TEST_F(EditingTest, RoadWindowSetsTheCheckedDirectionsOnEverySelectedHex) {
    action("mnu_roads")->trigger();
    press(inHex(4, 4));
    press(inHex(9, 9), Qt::LeftButton, Qt::ShiftModifier);
    // Right press on hex (7, 7), whose mask carries the invalid E bit.
    press(hexBoxCentre(7, 7), Qt::RightButton);
    RoadWindow* form3 = window->roadWindow();
    ASSERT_NE(form3, nullptr);
    EXPECT_TRUE(form3->isVisible());
    // The main window stays disabled for as long as the road window is open.
    EXPECT_FALSE(window->isEnabled());
    EXPECT_EQ(form3->windowTitle(), "Set/Clear Road Directions");
    EXPECT_EQ(form3->findChild<QLabel*>("Label1")->text(),
              "Set Roaddirections for:\r\n Selected Hexes");
    // The lambda captures form3 by reference, so it follows form3 when it is reassigned to the
    // second road window below.
    auto box = [&form3](int n) { return form3->findChild<QCheckBox*>(QString("Check%1").arg(n)); };
    // The boxes start from the pressed hex's mask, 36: E is checked yet disabled and cannot be
    // cleared, SW is checked, and W cannot be set.
    EXPECT_TRUE(box(3)->isChecked() && !box(3)->isEnabled()) << "E, from the pressed hex";
    EXPECT_TRUE(box(6)->isChecked()) << "SW";
    EXPECT_FALSE(box(7)->isEnabled()) << "W";
    box(6)->setChecked(false);
    box(1)->setChecked(true);
    box(5)->setChecked(true);
    QTest::mouseClick(form3->findChild<QPushButton*>("Command1"), Qt::LeftButton);

    EXPECT_TRUE(window->isEnabled());
    EXPECT_EQ(window->roadWindow(), nullptr);
    // The window is removed through a deferred delete, so pending deletions are run before the
    // top-level widgets are searched for Form3.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(std::ranges::none_of(QApplication::topLevelWidgets(), [](const QWidget* w) {
        return w->objectName() == "Form3";
    })) << "the road window is gone";
    for (const auto& [column, row] : {std::pair{4, 4}, {9, 9}, {7, 7}}) {
        // After the edits the checked boxes are N (1), E (4, still checked) and S (16), so every
        // selected hex gets 21, and the E bit brings the error tooltip.
        EXPECT_EQ(state->document.hex(column, row).roads, 1 + 4 + 16);
        EXPECT_EQ(state->overlay.roadToolTip[overlayIndex(column, row)],
                  "Error - Roads West or East has been used");
    }
    // Applying the road window also empties the selection.
    EXPECT_EQ(state->selection.selectionCount, 0);

    // One hex alone: its caption names it, and N and S give picture 9 and "N-S".
    press(hexBoxCentre(12, 7), Qt::RightButton);
    form3 = window->roadWindow();
    ASSERT_NE(form3, nullptr);
    // For a single hex the caption gives its column and row in place of "Selected Hexes".
    EXPECT_EQ(form3->findChild<QLabel*>("Label1")->text(), "Roaddirections for Hex:\r\n( 12 , 7)");
    box(1)->setChecked(true);
    box(5)->setChecked(true);
    QTest::mouseClick(form3->findChild<QPushButton*>("Command1"), Qt::LeftButton);
    // Hex (12, 7) had no roads, so only N and S are checked: 1 + 16 = 17.
    EXPECT_EQ(state->document.hex(12, 7).roads, 17);
    EXPECT_EQ(state->overlay.roadPicture[overlayIndex(12, 7)], 9);
    EXPECT_EQ(state->overlay.roadToolTip[overlayIndex(12, 7)], "N-S");
}

// Positions are those of a 160-pixel-wide design, shifted right by half the extra width; a window
// 200 wide, for example, moves everything by 20.
TEST_F(EditingTest, RoadWindowIsACompassAndClosingItCancels) {
    action("mnu_roads")->trigger();
    press(hexBoxCentre(3, 3));
    press(hexBoxCentre(7, 7), Qt::RightButton);
    RoadWindow* form3 = window->roadWindow();
    ASSERT_NE(form3, nullptr);
    // The design's 160 x 202, widened for the caption with the compass in the middle.
    EXPECT_EQ(form3->height(), 202);
    EXPECT_GE(form3->width(), 160);
    const QPoint middle((form3->width() - 160) / 2, 0);
    const std::pair<const char*, QPoint> places[] = {
        {"Check8", {24, 24}},    {"Check1", {64, 0}},   {"Check2", {112, 24}},
        {"Check7", {8, 56}},     {"Check3", {128, 56}}, {"Check6", {24, 88}},
        {"Check5", {64, 112}},   {"Check4", {112, 88}}, {"Command1", {8, 176}},
        {"Command2", {88, 176}}, {"Label1", {0, 136}}};
    for (const auto& [name, at] : places)
        EXPECT_EQ(form3->findChild<QWidget*>(name)->pos(), at + middle) << name;
    EXPECT_EQ(form3->findChild<QWidget*>("Image1")->geometry(),
              QRect(QPoint(8, 8) + middle, QSize(134, 113)));

    // Closing through the frame behaves like cancel: hex (7, 7) keeps mask 36, and the selection
    // is still emptied and every selected flag cleared.
    form3->close(); // by its frame
    EXPECT_TRUE(window->isEnabled());
    EXPECT_EQ(window->roadWindow(), nullptr);
    EXPECT_EQ(state->document.hex(7, 7).roads, 4 | 32) << "nothing changed";
    EXPECT_EQ(state->selection.selectionCount, 0);
    EXPECT_TRUE(std::ranges::none_of(state->selection.selected, [](bool s) { return s; }));
}

// The road and mass update windows open over the main window, belong to it so
// that it cannot come in front of them, and show their captions whole: room for
// the caption in a bold title font and for the frame's icon and buttons.
TEST_F(EditingTest, RoadAndMassUpdateWindowsOpenOverTheMainWindowAndShowTheirCaptions) {
    // Placing the main window at a known spot gives the check below a fixed frame to contain the
    // new window's centre.
    window->move(160, 100);
    const auto check = [this](QWidget* opened) {
        SCOPED_TRACE(opened->windowTitle().toStdString());
        ASSERT_NE(opened->windowHandle(), nullptr);
        EXPECT_EQ(opened->windowHandle()->transientParent(), window->windowHandle());
        EXPECT_TRUE(window->frameGeometry().contains(opened->frameGeometry().center()))
            << "opened at " << opened->x() << "," << opened->y();
        QFont title = QApplication::font();
        title.setBold(true);
        const QFontMetrics metrics(title);
        // The window must fit the caption's width in a bold font plus four line heights, which
        // leave room for the frame's icon and buttons.
        EXPECT_GE(opened->width(),
                  metrics.horizontalAdvance(opened->windowTitle()) + 4 * metrics.height());
    };
    action("mnu_roads")->trigger();
    press(hexBoxCentre(7, 7), Qt::RightButton);
    ASSERT_NE(window->roadWindow(), nullptr);
    check(window->roadWindow());
    // Command2 closes the road window without changes before the mass update window is opened.
    QTest::mouseClick(window->roadWindow()->findChild<QPushButton*>("Command2"), Qt::LeftButton);

    // A second, different position checks that the mass update window follows the main window
    // rather than a fixed place.
    window->move(160, 90);
    action("mnu_masschange")->trigger();
    ASSERT_NE(window->massUpdateWindow(), nullptr);
    check(window->massUpdateWindow());
}

// Without a window manager the system opens a window at the screen's corner;
// the secondary windows open over the main window instead, and open again
// where the user left them.
TEST_F(EditingTest, SecondaryWindowsOpenOverTheMainWindowThenWhereTheyWereLeft) {
    window->move(160, 100);
    struct Case {
        const char* item;
        std::function<QWidget*()> opened;
    };
    // Each case pairs a menu action with a way of finding the window that action opens.
    const Case cases[] = {
        {"mnu_howto", [this] { return window->findChild<HelpWindow*>(); }},
        {"mnu_problems", [this] { return window->problemsWindow(); }},
        {"mnu_folders", [this] { return window->folderSettingsWindow(); }},
        {"mnu_bmp_shp", [this] { return window->mapNumberWindow(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        action(c.item)->setEnabled(true); // Convert waits for a BMP otherwise
        action(c.item)->trigger();
        QWidget* opened = c.opened();
        ASSERT_NE(opened, nullptr);
        EXPECT_TRUE(opened->isVisible());
        EXPECT_TRUE(window->frameGeometry().contains(opened->frameGeometry().center()))
            << "opened at " << opened->x() << "," << opened->y();
        // The window is moved to an offset that is unlikely to be its default place, and after
        // being hidden and shown again it must come back at exactly that position.
        opened->move(window->x() + 3, window->y() + 5);
        const QPoint left = opened->pos();
        opened->hide();
        action(c.item)->trigger();
        EXPECT_EQ(opened->pos(), left);
        opened->hide();
    }
}

TEST_F(EditingTest, MassUpdateReplacesClearByOceanOnTheShownHexesOnly) {
    // The window must be active for the Ctrl+M shortcut to reach it.
    QApplication::setActiveWindow(window.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    QTest::keyClick(window.get(), Qt::Key_M, Qt::ControlModifier);
    MassUpdateWindow* form5 = window->massUpdateWindow();
    ASSERT_NE(form5, nullptr);
    EXPECT_TRUE(form5->isVisible());
    EXPECT_FALSE(window->isEnabled());
    EXPECT_EQ(form5->windowTitle(), "Massupdate Terraintypes");
    EXPECT_EQ(form5->findChild<QGroupBox*>("Frame1")->title(), "Frame1");
    EXPECT_EQ(form5->findChild<QRadioButton*>("Option2_9")->text(), "Ocean");
    // No "from" button is checked when the window first opens.
    EXPECT_FALSE(form5->findChild<QRadioButton*>("Option1_0")->isChecked()) << "none chosen";
    form5->findChild<QRadioButton*>("Option1_0")->click();
    form5->findChild<QRadioButton*>("Option2_9")->click();
    QTest::mouseClick(form5->findChild<QPushButton*>("Command1"), Qt::LeftButton);
    EXPECT_FALSE(form5->isVisible());
    EXPECT_TRUE(window->isEnabled());
    // Unlike a terrain double click, a mass update does not set the edit lock.
    EXPECT_FALSE(state->editor.editLock) << "a mass update alone leaves the lock off";

    auto expected = bytesOf(mapFolder() / "MAP07.MAP");
    // Every shown hex that was Clear (0) becomes Ocean (9) and keeps its roads; the Clear hexes in
    // column 44 and row 39 stay as they were.
    for (int row = 0; row < 39; ++row)
        for (int column = 0; column < 44; ++column)
            if (opened.hex(column, row).terrain == 0)
                patch(expected, column, row, 9, opened.hex(column, row).roads);
    EXPECT_EQ(saved(), expected);
    // Hex (0, 0) was Clear in the opened map, so its outline now takes Ocean's colour.
    EXPECT_EQ(outline(0, 0), state->terrain.terrainColours[9]);

    // The window is kept: it opens again with the same choice, and its frame cancels.
    action("mnu_masschange")->trigger();
    // The same window object is returned, which is why the earlier Ocean choice is still checked.
    EXPECT_EQ(window->massUpdateWindow(), form5);
    EXPECT_TRUE(form5->findChild<QRadioButton*>("Option2_9")->isChecked());
    form5->close();
    EXPECT_FALSE(form5->isVisible());
    EXPECT_TRUE(window->isEnabled());
}

// A group left without a choice counts as Clear, type 0: never a type of -1,
// which the MAP file would hold as 0xFFFF.
TEST_F(EditingTest, MassUpdateGroupWithNothingChosenCountsAsClear) {
    action("mnu_masschange")->trigger();
    MassUpdateWindow* form5 = window->massUpdateWindow();
    ASSERT_NE(form5, nullptr);
    // Checking Ocean in the "from" group leaves the "to" group empty, which counts as type 0, so
    // hex (2, 2) goes from Ocean to Clear with its roads 0.
    form5->findChild<QRadioButton*>("Option1_9")->click(); // Ocean to nothing chosen
    EXPECT_EQ(form5->toTerrain(), 0);
    QTest::mouseClick(form5->findChild<QPushButton*>("Command1"), Qt::LeftButton);

    auto expected = bytesOf(mapFolder() / "MAP07.MAP");
    patch(expected, 2, 2, 0, 0);
    EXPECT_EQ(saved(), expected);
    EXPECT_EQ(outline(2, 2), state->terrain.terrainColours[0]);

    // A new window built on the same terrain tables shows that an empty "from" group also counts
    // as 0.
    MassUpdateWindow fresh(state->terrain);
    fresh.findChild<QRadioButton*>("Option2_5")->click();
    EXPECT_EQ(fresh.fromTerrain(), 0);
    EXPECT_EQ(fresh.toTerrain(), 5);
}

} // namespace
} // namespace hq::test
