/*
 * Checks that each way of leaving an edited MAP05.MAP stops at a save question, and that Cancel,
 * Yes and No each do what they say. The fixture writes two maps and three tiles, starts the
 * window, opens MAP05.MAP and keeps its bytes as on disk. massUpdateClearToForest then edits it,
 * and noteBefore records what Cancel must leave for expectUntouched to compare. EveryPath runs
 * three answer tests over each DroppingPath. Answers are queued on platform before the action
 * runs, in the order they are asked, and platform records each message and file dialog for the
 * checks.
 */
#include "editing/map_files.h"
#include "editing/recovery_copy.h"
#include "editing/recovery_store.h"
#include "file_drops.h"
#include "main_window_fixture.h"
#include "map_presses.h"
#include "windows/map_number_window.h"
#include "windows/mass_update_window.h"

#include <QCloseEvent>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <functional>

namespace hq::test {
namespace {

// Most paths ask changedQuestion; only "End Program" (mnu_end) asks endQuestion, so each path
// names the wording it expects.
const QString changedQuestion = QStringLiteral("Your *.MAP has changed, do you want to save it?");
const QString endQuestion =
    QStringLiteral("The *.MAP file is changed, do you want to save the changes?");

// MAP05.MAP opened and changed as in the everyday paths that used to lose work:
// a hex selected, then a mass update (no edit lock), or an edit and "Reset Edit
// Map", or a save followed by an undo.
class ChangedMapTest : public MainWindowTest {
  protected:
    // MAP05.MAP and MAP06.MAP differ only in their map number, which later tests read back to see
    // which map is loaded.
    void SetUp() override {
        MapDocument map;
        map.prelude.mapNumber = 5;
        writeMap(mapFolder() / "MAP05.MAP", map);
        map.prelude.mapNumber = 6;
        writeMap(mapFolder() / "MAP06.MAP", map);
        writeTile(shpFolder() / "MAP0500.SHP", 640, 480, 30);
        writeTile(shpFolder() / "MAP0600.SHP", 640, 480, 35);
        writeTile(shpFolder() / "MAP0700.SHP", 640, 480, 40);
        writeSettingsFile();
        ASSERT_TRUE(start());
        open("MAP05.MAP");
        // The bytes on disk right after opening, against which the Cancel and No tests prove the
        // file was never rewritten.
        opened = bytesOf(mapFolder() / "MAP05.MAP");
    }

  public:
    // What the paths below do, as a user would.
    using MainWindowTest::action;
    using MainWindowTest::control;
    using MainWindowTest::mapFolder;
    using MainWindowTest::platform;
    using MainWindowTest::window;
    // Public, with the using-declarations above, so that the free path functions taking a
    // ChangedMapTest& can act as the user does.
    void open(const char* name) {
        auto* list = control<QListWidget>("File1");
        list->setCurrentItem(list->findItems(name, Qt::MatchExactly).first());
        window->loadMap();
    }

  protected:
    // A hex selected (the lock goes on), then Clear made Forest everywhere.
    void massUpdateClearToForest() {
        // Pressing a hex selects it, which puts the edit lock on before the mass update.
        pressOnMap(window->mapArea(), inHex(3, 3));
        action("mnu_masschange")->trigger();
        MassUpdateWindow* form5 = window->massUpdateWindow();
        form5->findChild<QRadioButton*>("Option1_0")->click();
        form5->findChild<QRadioButton*>("Option2_3")->click();
        QTest::mouseClick(form5->findChild<QPushButton*>("Command1"), Qt::LeftButton);
        // The map must really be changed, or the question the tests wait for would never be asked.
        ASSERT_EQ(state->document.hex(1, 1).terrain, 3);
        ASSERT_TRUE(window->isWindowModified());
        // The edited document as it would be saved, which a Yes answer must write to MAP05.MAP
        // byte for byte.
        edited = encodeMapFile(state->document);
        // Cleared so that message counts in the tests cover only the path being taken.
        platform.messages.clear();
    }
    // Just before the action: what Cancel must leave as it was.
    void noteBefore() {
        // Called after a path's prepare step, so the recorded lock and list state are those of
        // that path, locked or unlocked.
        selectionBefore = state->selection.selected;
        lockBefore = state->editor.editLock;
        listShownBefore = control<QWidget>("File1")->isVisible();
        undoBefore = action("mnu_undo")->text();
    }
    void expectUntouched() {
        EXPECT_EQ(encodeMapFile(state->document), edited);
        EXPECT_EQ(state->editor.currentMapFile, "MAP05.MAP");
        EXPECT_TRUE(window->isWindowModified());
        EXPECT_EQ(window->windowTitle(), "MAP05.MAP[*] - Hexquill - Version:  1. 0. 0");
        EXPECT_EQ(action("mnu_undo")->text(), undoBefore) << "the undo history stays";
        EXPECT_EQ(state->editor.editLock, lockBefore);
        // Command1, the "Reset Edit Map" button, is expected to show exactly while the lock is on.
        EXPECT_EQ(control<QWidget>("Command1")->isVisible(), lockBefore);
        EXPECT_EQ(control<QWidget>("File1")->isVisible(), listShownBefore);
        EXPECT_TRUE(state->selection.selected == selectionBefore);
        EXPECT_EQ(control<QListWidget>("File1")->currentItem()->text(), "MAP05.MAP");
        // Besides the document in memory, the file on disk must still hold what was opened.
        EXPECT_EQ(bytesOf(mapFolder() / "MAP05.MAP"), opened);
        EXPECT_TRUE(window->isVisible());
        EXPECT_FALSE(platform.programEnded);
    }

    std::vector<std::uint8_t> opened;
    std::vector<std::uint8_t> edited;
    decltype(HexSelection::selected) selectionBefore{};
    bool lockBefore = false;
    bool listShownBefore = false;
    QString undoBefore;
};

// One way of leaving the map; name becomes the suffix of the generated test name.
struct DroppingPath {
    const char* name;
    std::function<void(ChangedMapTest&)> prepare; // how the user gets there
    std::function<void(ChangedMapTest&)> take;
    QString question;
    // The map question is expected at this index in platform.messages, so it is 1 for
    // RestoreACopy, whose "Restore them?" comes first.
    int askedBefore = 0; // questions the path asks before the one about the map
};

// Leaves the lock from the mass update on.
void stayLocked(ChangedMapTest&) {}
// "Reset Edit Map" brings back the list with the changes unsaved.
void resetEditMap(ChangedMapTest& t) {
    t.control<QPushButton>("Command1")->click();
}

// "Convert BMP to SHP" with the map number 12.
void convertToMapTwelve(ChangedMapTest& t) {
    t.action("mnu_bmp_shp")->setEnabled(true);
    t.action("mnu_bmp_shp")->trigger();
    emit t.window->mapNumberWindow()->convertChosen(QStringLiteral("12"));
}
// A copy of MAP06.MAP left by a program that is gone, for the start to offer.
void leaveARecoveryCopy(ChangedMapTest& t) {
    // The copy names MAP06.MAP, so taking it means dropping the edited MAP05.MAP.
    RecoveryStore gone(recoveryFolder());
    MapDocument map;
    map.prelude.mapNumber = 6;
    ASSERT_TRUE(
        gone.write(encodeRecoveryCopy({t.mapFolder() / "MAP06.MAP", 0, encodeMapFile(map)})));
}

// Every way a user can leave the changed map, in the window.
class EveryPath : public ChangedMapTest, public ::testing::WithParamInterface<DroppingPath> {
  protected:
    // The order matters: edit first, then prepare, which may unlock, then noteBefore, so the
    // recorded state already holds the lock change made in prepare.
    void SetUp() override {
        ChangedMapTest::SetUp();
        massUpdateClearToForest();
        GetParam().prepare(*this);
        noteBefore();
    }
};

// With no answer queued, the path must stop at the question and change nothing.
TEST_P(EveryPath, CancelLeavesTheMapTheSelectionTheHistoryAndTheLock) {
    GetParam().take(*this);
    // Exactly one message beyond those asked before, that is, nothing after the map question.
    EXPECT_EQ(platform.messages.size(), 1 + GetParam().askedBefore);
    // value() yields an empty string when the index is missing, so a path that never asks fails
    // here instead of reading past the list.
    EXPECT_EQ(platform.messages.value(GetParam().askedBefore), GetParam().question);
    EXPECT_TRUE(platform.fileRequests.isEmpty()) << "nothing goes on after Cancel";
    expectUntouched();
}

TEST_P(EveryPath, YesSavesFirst) {
    // Queued in the order they are asked: Yes to the map question, the file name for "Save As",
    // then true to overwrite the existing MAP05.MAP.
    platform.yesNoCancelAnswers.enqueue(ButtonAnswer::Yes);
    platform.fileAnswers.enqueue(toQString(mapFolder() / "MAP05.MAP"));
    platform.yesNoAnswers.enqueue(true); // overwrite
    GetParam().take(*this);
    ASSERT_GE(platform.messages.size(), 2 + GetParam().askedBefore);
    EXPECT_EQ(platform.messages[GetParam().askedBefore], GetParam().question);
    EXPECT_EQ(bytesOf(mapFolder() / "MAP05.MAP"), edited);
    // The first file dialog must be the save, so the changes are written before the action's own
    // dialog appears.
    ASSERT_GE(platform.fileRequests.size(), 1);
    EXPECT_EQ(platform.fileRequests[0].title, "Save Current MAP-file As");
}

// No must leave the file on disk as opened and skip the save dialog, while still letting the
// action go on.
TEST_P(EveryPath, NoDropsTheChanges) {
    platform.yesNoCancelAnswers.enqueue(ButtonAnswer::No);
    GetParam().take(*this);
    EXPECT_EQ(platform.messages.value(GetParam().askedBefore), GetParam().question);
    EXPECT_EQ(bytesOf(mapFolder() / "MAP05.MAP"), opened);
    EXPECT_TRUE(platform.fileRequests.size() <= 1) << "only the action's own dialog";
    if (!platform.fileRequests.isEmpty()) {
        EXPECT_NE(platform.fileRequests[0].title, "Save Current MAP-file As");
    }
}

// Thirteen paths, each run by the three tests above. Paths through the file list first use
// resetEditMap, as the list is hidden while the lock is on.
INSTANTIATE_TEST_SUITE_P(
    ChangedMap, EveryPath,
    ::testing::Values(
        DroppingPath{"EndProgram", stayLocked,
                     [](ChangedMapTest& t) { t.action("mnu_end")->trigger(); }, endQuestion},
        DroppingPath{"EndProgramUnlocked", resetEditMap,
                     [](ChangedMapTest& t) { t.action("mnu_end")->trigger(); }, endQuestion},
        DroppingPath{"CloseBox", stayLocked, [](ChangedMapTest& t) { t.window->close(); },
                     changedQuestion},
        DroppingPath{"CloseBoxUnlocked", resetEditMap, [](ChangedMapTest& t) { t.window->close(); },
                     changedQuestion},
        DroppingPath{"AnotherMapInTheList", resetEditMap,
                     [](ChangedMapTest& t) { t.open("MAP06.MAP"); }, changedQuestion},
        DroppingPath{"New", stayLocked, [](ChangedMapTest& t) { t.action("mnu_new")->trigger(); },
                     changedQuestion},
        DroppingPath{"ReadBmp", stayLocked,
                     [](ChangedMapTest& t) { t.action("mnu_read")->trigger(); }, changedQuestion},
        DroppingPath{"ImportPicture", stayLocked,
                     [](ChangedMapTest& t) { t.action("mnu_import_picture")->trigger(); },
                     changedQuestion},
        DroppingPath{"Conversion", stayLocked, convertToMapTwelve, changedQuestion},
        DroppingPath{"RecentMap", resetEditMap,
                     [](ChangedMapTest& t) {
                         t.control<QMenu>("mnu_recent")->actions().value(0)->trigger();
                     },
                     changedQuestion},
        DroppingPath{"OpenByArgument", stayLocked,
                     [](ChangedMapTest& t) { t.window->openMapFile(t.mapFolder() / "MAP06.MAP"); },
                     changedQuestion},
        DroppingPath{"Drop", resetEditMap,
                     [](ChangedMapTest& t) {
                         ASSERT_TRUE(dropFile(*t.window, t.mapFolder() / "MAP06.MAP"));
                     },
                     changedQuestion},
        DroppingPath{"RestoreACopy", leaveARecoveryCopy,
                     [](ChangedMapTest& t) {
                         // Put in front of any overwrite answer a test has already queued, because
                         // the restore question is asked before the map question.
                         t.platform.yesNoAnswers.prepend(true); // "Restore them?"
                         t.window->offerRecovery();
                     },
                     changedQuestion, 1}),
    [](const ::testing::TestParamInfo<DroppingPath>& info) { return info.param.name; });

// Choosing map number 12 must ask about the changed map before MAP1200.SHP is written. After
// Cancel, the number window stays open and no tile exists.
TEST_F(ChangedMapTest, TheConversionAsksBeforeAnyTileIsWritten) {
    massUpdateClearToForest();
    noteBefore();
    action("mnu_bmp_shp")->setEnabled(true);
    action("mnu_bmp_shp")->trigger();
    MapNumberWindow* form6 = window->mapNumberWindow();
    ASSERT_NE(form6, nullptr);
    emit form6->convertChosen(QStringLiteral("12"));
    EXPECT_EQ(platform.messages, QStringList{changedQuestion});
    EXPECT_TRUE(form6->isVisible()) << "Cancel keeps the window for another try";
    EXPECT_FALSE(std::filesystem::exists(shpFolder() / "MAP1200.SHP"));
    expectUntouched();
}

// A save clears the modified mark and brings back the list. An undo must then mark the map changed
// again and put the lock back on, hiding the list.
TEST_F(ChangedMapTest, UndoAfterASaveLocksTheMapAndHidesTheList) {
    pressOnMap(window->mapArea(), inHex(3, 3));
    auto* list = control<QListWidget>("List1");
    list->setCurrentRow(3);
    emit list->itemDoubleClicked(list->currentItem());
    platform.fileAnswers.enqueue(toQString(mapFolder() / "MAP05.MAP"));
    platform.yesNoAnswers.enqueue(true);
    action("mnu_save_map")->trigger();
    ASSERT_TRUE(control<QWidget>("File1")->isVisible());
    ASSERT_FALSE(window->isWindowModified());

    action("mnu_undo")->trigger();
    EXPECT_TRUE(window->isWindowModified());
    EXPECT_TRUE(state->editor.editLock);
    EXPECT_FALSE(control<QWidget>("File1")->isVisible());
    EXPECT_TRUE(control<QWidget>("Command1")->isVisible());

    // Undone back to the map as saved: nothing to lose, no question.
    action("mnu_redo")->trigger();
    // Redo returns to the map as saved, and "Reset Edit Map" lifts the lock, so leaving for
    // MAP06.MAP has nothing to lose.
    control<QPushButton>("Command1")->click();
    platform.messages.clear();
    open("MAP06.MAP");
    EXPECT_TRUE(platform.messages.isEmpty()) << platform.messages.join("\n").toStdString();
    EXPECT_EQ(state->document.prelude.mapNumber, 6);
}

TEST_F(ChangedMapTest, EndProgramAsksUntilTheSaveWritesOrTheUserSaysNo) {
    massUpdateClearToForest();
    // With the folder gone, saving to MAP05.MAP fails. No overwrite answer is queued, since no
    // file is there to overwrite.
    std::filesystem::remove_all(mapFolder()); // the save can't write
    platform.yesNoCancelAnswers.enqueue(ButtonAnswer::Yes);
    platform.fileAnswers.enqueue(toQString(mapFolder() / "MAP05.MAP"));
    platform.yesNoCancelAnswers.enqueue(ButtonAnswer::Cancel);
    action("mnu_end")->trigger();
    // The question, the save error, then the question again, answered with Cancel.
    ASSERT_EQ(platform.messages.size(), 3);
    EXPECT_EQ(platform.messages[0], endQuestion);
    EXPECT_TRUE(platform.messages[1].startsWith("The map was not saved: "));
    EXPECT_EQ(platform.messages[2], endQuestion) << "asked again after the failed save";
    EXPECT_FALSE(platform.programEnded);
    EXPECT_TRUE(window->isWindowModified());
    EXPECT_TRUE(state->editor.editLock);
    EXPECT_FALSE(control<QWidget>("File1")->isVisible());

    platform.messages.clear();
    platform.yesNoCancelAnswers.enqueue(ButtonAnswer::No);
    action("mnu_end")->trigger();
    // No on the second attempt ends the program without saving.
    EXPECT_EQ(platform.messages, QStringList{endQuestion});
    EXPECT_TRUE(platform.programEnded);
}

// An unchanged map asks nothing when New is chosen. New's file dialog gets no answer, so the only
// message is its own.
TEST_F(ChangedMapTest, AnUnchangedMapIsLeftWithoutAQuestion) {
    open("MAP06.MAP");
    action("mnu_new")->trigger(); // its dialog cancelled
    EXPECT_EQ(platform.messages, QStringList{"No graphics file selected"});
    platform.messages.clear();
    window->close();
    // Locked by New, nothing edited: the close box asks as it always did.
    EXPECT_EQ(platform.messages, QStringList{changedQuestion});
    EXPECT_TRUE(platform.programEnded);
}

} // namespace
} // namespace hq::test
