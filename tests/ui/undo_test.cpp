/*
 * Tests undo and redo over whole edit flows: the same three user edits are replayed through the
 * real windows, and the results are compared as encoded file bytes, action labels and enabled
 * states, overlay colours and tooltips, and the window's modified mark. SetUp writes MAP07.MAP
 * with two non-default hexes and an empty MAP08.MAP, opens MAP07, and clears the queued platform
 * messages so that a test sees only the ones its own steps raise. The helper edits select hexes
 * with real presses before acting on them, so the selection they build is part of each edit.
 */
#include "editing/map_files.h"
#include "main_window_fixture.h"
#include "map_presses.h"
#include "windows/mass_update_window.h"
#include "windows/road_window.h"

#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace hq::test {
namespace {

// MAP07.MAP opened, a map with a few hexes of other types.
class UndoTest : public MainWindowTest {
  protected:
    void SetUp() override {
        MapDocument map;
        map.prelude.mapNumber = 7;
        // Terrain 9, Ocean, with no roads; the third field is kept only so that the byte
        // comparison covers it.
        map.hex(2, 2) = {9, 0, {1, 2, 3}};
        map.hex(6, 6) = {5, 2, {}};
        writeMap(mapFolder() / "MAP07.MAP", map);
        // No tile is written for map 8, so opening it raises the missing graphics message after
        // the save question.
        writeMap(mapFolder() / "MAP08.MAP", MapDocument{});
        writeTile(shpFolder() / "MAP0700.SHP", 640, 480, 20); // the pointer surface covers it
        writeSettingsFile();
        ASSERT_TRUE(start());
        open("MAP07.MAP");
        // Drops messages raised by starting and opening, so later checks see only what a test
        // caused.
        platform.messages.clear();
    }
    void open(const char* name) {
        auto* list = control<QListWidget>("File1");
        list->setCurrentItem(list->findItems(name, Qt::MatchExactly).first());
        window->loadMap();
    }
    void press(QPoint at, Qt::MouseButton button = Qt::LeftButton,
               Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        pressOnMap(window->mapArea(), at, button, modifiers);
    }
    // The full file encoding, so undo must restore every field of the document and not only
    // terrain.
    std::vector<std::uint8_t> written() const { return encodeMapFile(state->document); }

    // The three edits of a user's session: Forest on three hexes, Clear made
    // Ocean everywhere, roads N and S on two hexes.
    void assignForest(int terrain = 3) {
        // The first press makes (3, 3) the selection and the Shift presses add two more, so the
        // edit covers 3 hexes.
        press(inHex(3, 3));
        press(inHex(4, 4), Qt::LeftButton, Qt::ShiftModifier);
        press(inHex(5, 5), Qt::LeftButton, Qt::ShiftModifier);
        auto* list = control<QListWidget>("List1");
        list->setCurrentRow(terrain);
        // A double-click on a List1 row assigns that terrain to the selection; row 3 is labelled
        // Forest and row 5 Hill.
        emit list->itemDoubleClicked(list->currentItem());
    }
    void massUpdateClearToOcean() {
        action("mnu_masschange")->trigger();
        MassUpdateWindow* form5 = window->massUpdateWindow();
        // The from option is Clear, terrain 0, and the to option is Ocean, terrain 9.
        form5->findChild<QRadioButton*>("Option1_0")->click();
        form5->findChild<QRadioButton*>("Option2_9")->click();
        QTest::mouseClick(form5->findChild<QPushButton*>("Command1"), Qt::LeftButton);
    }
    void roadsOnTwoHexes() {
        // Roads must be shown for presses to hit the road pictures at hexBoxCentre; the view is
        // switched off again at the end.
        action("mnu_roads")->trigger();
        press(hexBoxCentre(8, 8));
        press(hexBoxCentre(9, 8), Qt::LeftButton, Qt::ShiftModifier);
        // The right press on a selected hex opens the road window for the selection; the two boxes
        // ticked there give the "N-S" tooltip.
        press(hexBoxCentre(9, 8), Qt::RightButton);
        RoadWindow* form3 = window->roadWindow();
        form3->findChild<QCheckBox*>("Check1")->setChecked(true);
        form3->findChild<QCheckBox*>("Check5")->setChecked(true);
        QTest::mouseClick(form3->findChild<QPushButton*>("Command1"), Qt::LeftButton);
        action("mnu_roads")->trigger();
    }
};

TEST_F(UndoTest, UndoAndRedoWalkTheEditsBackAndForth) {
    const auto opened = written();
    EXPECT_FALSE(action("mnu_undo")->isEnabled());
    EXPECT_FALSE(action("mnu_redo")->isEnabled());

    assignForest();
    EXPECT_EQ(action("mnu_undo")->text(), "Undo Set Terrain Forest (3 hexes)");
    massUpdateClearToOcean();
    EXPECT_EQ(action("mnu_undo")->text(), "Undo Mass Update Clear -> Ocean");
    roadsOnTwoHexes();
    EXPECT_EQ(action("mnu_undo")->text(), "Undo Set Roads (2 hexes)");
    const auto edited = written();
    ASSERT_NE(edited, opened);

    for (int step = 0; step < 3; ++step)
        action("mnu_undo")->trigger();
    EXPECT_EQ(written(), opened);
    EXPECT_FALSE(action("mnu_undo")->isEnabled());
    EXPECT_EQ(action("mnu_redo")->text(), "Redo Set Terrain Forest (3 hexes)");
    // Checks that undo also refreshed the overlay: (0, 0) goes back to terrain 0's colour after
    // the Mass Update turned it Ocean.
    EXPECT_EQ(state->overlay.outlineColour[overlayIndex(0, 0)], state->terrain.terrainColours[0]);
    EXPECT_EQ(state->overlay.roadToolTip[overlayIndex(8, 8)], "NONE");

    for (int step = 0; step < 3; ++step)
        action("mnu_redo")->trigger();
    EXPECT_EQ(written(), edited);
    EXPECT_EQ(state->overlay.outlineColour[overlayIndex(0, 0)], state->terrain.terrainColours[9]);
    EXPECT_EQ(state->overlay.roadToolTip[overlayIndex(8, 8)], "N-S");
    EXPECT_TRUE(state->editor.editLock);

    // A new edit after an undo drops what could have been redone.
    action("mnu_undo")->trigger();
    // After undoing the roads, a fresh edit with terrain 5 must clear the redo entry.
    assignForest(5);
    EXPECT_FALSE(action("mnu_redo")->isEnabled());
    EXPECT_EQ(action("mnu_undo")->text(), "Undo Set Terrain Hill (3 hexes)");
}

TEST_F(UndoTest, TheShortcutsReachUndoAndRedo) {
    assignForest();
    QApplication::setActiveWindow(window.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    // Shortcuts need the active window. Ctrl+Z undoes, Ctrl+Y redoes, and Ctrl+Shift+Z also
    // redoes, leaving Forest in place.
    QTest::keyClick(window.get(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(state->document.hex(3, 3).terrain, 0);
    QTest::keyClick(window.get(), Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(state->document.hex(3, 3).terrain, 3);
    QTest::keyClick(window.get(), Qt::Key_Z, Qt::ControlModifier);
    QTest::keyClick(window.get(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(state->document.hex(3, 3).terrain, 3);
}

TEST_F(UndoTest, OpeningAnotherMapEmptiesTheHistory) {
    assignForest();
    QTest::mouseClick(control<QPushButton>("Command1"), Qt::LeftButton); // Reset Edit Map
    // Queued before the load so that the save question gets No and the unsaved Forest edit is
    // dropped.
    platform.yesNoCancelAnswers.enqueue(ButtonAnswer::No);               // the changes may go
    open("MAP08.MAP");
    // Map 8 has no tiles, so the question is followed by the missing graphics message.
    ASSERT_FALSE(platform.messages.isEmpty());
    EXPECT_EQ(platform.messages.front(), "Your *.MAP has changed, do you want to save it?");
    EXPECT_FALSE(action("mnu_undo")->isEnabled());
    EXPECT_EQ(window->windowTitle(), "MAP08.MAP[*] - Hexquill - Version:  1. 0. 0");
    EXPECT_FALSE(window->isWindowModified());
}

TEST_F(UndoTest, TheModifiedMarkFollowsTheSavedState) {
    // [*] is Qt's placeholder, which shows a mark only while the window is modified, so the text
    // itself never changes.
    const QString caption = "MAP07.MAP[*] - Hexquill - Version:  1. 0. 0";
    EXPECT_EQ(window->windowTitle(), caption);
    EXPECT_FALSE(window->isWindowModified());
    assignForest();
    EXPECT_EQ(window->windowTitle(), caption);
    EXPECT_TRUE(window->isWindowModified());
    action("mnu_undo")->trigger();
    // Undoing back to the opened state clears the mark, so it follows the history position and not
    // just "an edit happened".
    EXPECT_FALSE(window->isWindowModified());

    // Saving keeps the history and makes the saved state the clean one.
    assignForest();
    // The answer for the save dialog, taken from the platform's queue.
    platform.fileAnswers.enqueue(toQString(mapFolder() / "SAVED.MAP"));
    action("mnu_save_map")->trigger();
    EXPECT_EQ(window->windowTitle(), "SAVED.MAP[*] - Hexquill - Version:  1. 0. 0");
    EXPECT_FALSE(window->isWindowModified());
    EXPECT_TRUE(action("mnu_undo")->isEnabled());
    action("mnu_undo")->trigger();
    // After the save, stepping away from the saved state marks the window modified, and stepping
    // back clears the mark.
    EXPECT_TRUE(window->isWindowModified());
    action("mnu_redo")->trigger();
    EXPECT_FALSE(window->isWindowModified());
}

} // namespace
} // namespace hq::test
