/*
 * Tests crash recovery of an edited map. Each case opens MAP05.MAP, presses hex (3, 3),
 * double-clicks terrain row 3, and keeps the encoded bytes of the edited document. A crash is
 * imitated by destroying the window and starting a new one with fresh state. Copies are found as
 * *.recovery files in the recovery folder. The tests wait 1.5 seconds where a copy is expected,
 * then cover saving, Yes, No, a damaged copy, another running program's copy, the session ending,
 * and a normal end.
 */
#include "editing/map_files.h"
#include "main_window_fixture.h"
#include "map_presses.h"

#include <QStandardPaths>
#include <QTest>

namespace hq::test {
namespace {

namespace fs = std::filesystem;

// MAP05.MAP opened and edited; the program then "crashes": its window goes
// without ending normally, so its copy stays and its lock is released, as the
// system releases it for a killed process.
class RecoveryTest : public MainWindowTest {
  protected:
    void SetUp() override {
        // Emptied first, so copies left by earlier tests are never offered here.
        fs::remove_all(recoveryFolder());
        MapDocument map;
        map.prelude.mapNumber = 5;
        writeMap(mapFolder() / "MAP05.MAP", map);
        writeTile(shpFolder() / "MAP0500.SHP", 640, 480, 30);
        writeSettingsFile();
        ASSERT_TRUE(start());
        auto* list = control<QListWidget>("File1");
        list->setCurrentRow(0);
        window->loadMap();
        pressOnMap(window->mapArea(), inHex(3, 3));
        auto* terrain = control<QListWidget>("List1");
        terrain->setCurrentRow(3);
        // The signal is emitted directly, standing in for a real double-click on the chosen row.
        emit terrain->itemDoubleClicked(terrain->currentItem());
        // These bytes are what a restore must bring back exactly.
        edited = encodeMapFile(state->document);
    }
    static std::vector<fs::path> copies() {
        std::vector<fs::path> found;
        std::error_code error;
        // Uses the error_code overload, so a recovery folder that does not exist yet ends the loop
        // with nothing found instead of throwing.
        for (fs::directory_iterator it(recoveryFolder(), error), end; !error && it != end;
             it.increment(error))
            if (it->path().extension() == ".recovery") found.push_back(it->path());
        return found;
    }
    void crashAndStartAgain() {
        // Destroys the window without the end-of-program path, which leaves its copy behind.
        // Messages are cleared so only the new start's messages count.
        window.reset();
        state = std::make_unique<ProgramState>();
        platform.messages.clear();
        ASSERT_TRUE(start());
    }

    std::vector<std::uint8_t> edited;
};

TEST_F(RecoveryTest, ACopyIsKeptSoonAfterAnEditAndNeverBesideTheUsersFiles) {
    EXPECT_TRUE(copies().empty()) << "not at once";
    // Waits 1.5 seconds, giving the delayed copy time to be written. The check just above shows it
    // is not written at once.
    QTest::qWait(1500);
    ASSERT_EQ(copies().size(), 1u);
    // No .recovery file may appear in the map, graphics or scratch folders.
    for (const fs::path& folderOfUser : {mapFolder(), shpFolder(), folder.path()})
        for (const auto& entry : fs::directory_iterator(folderOfUser))
            EXPECT_NE(entry.path().extension(), ".recovery") << entry.path();

    // Saved: the copy goes.
    platform.fileAnswers.enqueue(toQString(mapFolder() / "MAP05.MAP"));
    // Answers the save dialog with the map's own path and confirms with Yes.
    platform.yesNoAnswers.enqueue(true);
    action("mnu_save_map")->trigger();
    EXPECT_TRUE(copies().empty());
}

TEST_F(RecoveryTest, YesRestoresTheMapByteForByteChangedAndLocked) {
    QTest::qWait(1500);
    crashAndStartAgain();
    platform.yesNoAnswers.enqueue(true);
    window->offerRecovery();
    ASSERT_EQ(platform.messages.size(), 1);
    EXPECT_TRUE(platform.messages[0].startsWith("Hexquill found unsaved changes to " +
                                                toQString(mapFolder() / "MAP05.MAP") + " from "));
    EXPECT_TRUE(platform.messages[0].endsWith(". Restore them?"));
    EXPECT_EQ(encodeMapFile(state->document), edited);
    EXPECT_TRUE(window->isWindowModified());
    EXPECT_TRUE(state->editor.editLock);
    EXPECT_FALSE(control<QWidget>("File1")->isVisible());
    // The restored, still-changed map is copied again by this run, so there is still exactly one
    // copy.
    ASSERT_EQ(copies().size(), 1u) << "this run's own copy took the old one's place";

    // Ctrl+S writes it back to its file, and the copy goes.
    action("mnu_save")->trigger();
    EXPECT_EQ(bytesOf(mapFolder() / "MAP05.MAP"), edited);
    EXPECT_TRUE(copies().empty());
}

TEST_F(RecoveryTest, NoRemovesTheCopy) {
    QTest::qWait(1500);
    crashAndStartAgain();
    platform.yesNoAnswers.enqueue(false);
    window->offerRecovery();
    EXPECT_EQ(platform.messages.size(), 1);
    EXPECT_TRUE(copies().empty());
    // is_empty also shows that the lock file belonging to the copy was removed.
    EXPECT_TRUE(fs::is_empty(recoveryFolder())) << "the copy's lock file goes with it";
    EXPECT_FALSE(window->isWindowModified());
}

TEST_F(RecoveryTest, ADamagedCopyIsReportedAndRemoved) {
    QTest::qWait(1500);
    ASSERT_EQ(copies().size(), 1u);
    const fs::path copy = copies().front();
    crashAndStartAgain();
    auto bytes = bytesOf(copy);
    // Flips the lowest bit of the last byte, a change the copy's own check must catch.
    bytes.back() ^= 1;
    writeBytes(copy, bytes);
    window->offerRecovery();
    EXPECT_EQ(platform.messages,
              QStringList{"Hexquill found unsaved changes, but they are damaged and can't be "
                          "restored. They were removed."});
    EXPECT_TRUE(copies().empty());
}

TEST_F(RecoveryTest, TheCopyOfAProgramStillRunningIsNotTaken) {
    QTest::qWait(1500);
    ASSERT_EQ(copies().size(), 1u);
    // A second window with its own state shares the platform while the first still runs. Its offer
    // must neither ask nor take the first's copy.
    ProgramState second;
    MainWindow other(second, platform);
    ASSERT_TRUE(other.startUp(programFolder()));
    other.offerRecovery();
    EXPECT_TRUE(platform.messages.isEmpty()) << platform.messages.join("\n").toStdString();
    EXPECT_EQ(copies().size(), 1u);
}

// Logging out or shutting down asks nobody, so the changed map is kept as a
// copy at once, not a second later, and the next start offers it.
TEST_F(RecoveryTest, TheSessionEndingKeepsTheChangedMapForTheNextStart) {
    ASSERT_TRUE(copies().empty());
    // Called with no wait beforehand: the copy must exist as soon as this returns.
    window->endWithTheSession();
    EXPECT_TRUE(platform.programEnded);
    EXPECT_TRUE(platform.messages.isEmpty()) << "nobody is asked";
    ASSERT_EQ(copies().size(), 1u);

    crashAndStartAgain();
    platform.yesNoAnswers.enqueue(true);
    window->offerRecovery();
    EXPECT_EQ(encodeMapFile(state->document), edited);
    EXPECT_TRUE(window->isWindowModified());
}

TEST_F(RecoveryTest, ANormalEndRemovesTheCopy) {
    QTest::qWait(1500);
    ASSERT_EQ(copies().size(), 1u);
    // Answers No when asked to save on ending, so the changes are dropped and the copy removed.
    platform.yesNoCancelAnswers.enqueue(ButtonAnswer::No);
    action("mnu_end")->trigger();
    EXPECT_TRUE(platform.programEnded);
    EXPECT_TRUE(copies().empty());
    // The lock file is checked only after the window is destroyed.
    window.reset();
    EXPECT_TRUE(fs::is_empty(recoveryFolder())) << "no lock file stays behind either";
}

} // namespace
} // namespace hq::test
