// When recovery copies are written, what the user is told when they can't be,
// and the offer of the copies a program that is gone left behind.
#include "command_fixture.h"
#include "document/map_file.h"
#include "editing/edit_commands.h"
#include "editing/load_map.h"
#include "editing/recovery_copy.h"
#include "editing/recovery_keeping.h"

#include <gtest/gtest.h>

namespace hq {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using Clock = RecoveryKeeping::Clock;

// Every store this fixture makes points at the same "recovery" subfolder, so a copy written by one
// store is found by another. State, folder, questions and run come from CommandTest.
class Recovery : public test::CommandTest {
  protected:
    fs::path storeFolder() const { return folder / "recovery"; }
    // Each call gives a fresh store on the shared folder, and RecoveryKeeping takes it over
    // through the unique_ptr.
    std::unique_ptr<RecoveryStore> newStore() const {
        return std::make_unique<RecoveryStore>(storeFolder());
    }
    // Only names ending in ".recovery" count, so lock files are left out. A missing folder, or a
    // file in its place, stops the loop through the error code and yields an empty list instead of
    // throwing.
    std::vector<fs::path> copies() const {
        std::vector<fs::path> found;
        std::error_code error;
        for (fs::directory_iterator it(storeFolder(), error), end; !error && it != end;
             it.increment(error))
            if (it->path().extension() == ".recovery") found.push_back(it->path());
        return found;
    }
    // One more edit: the hex at the top left takes the next terrain.
    void edit() {
        // Only hex 0 is selected, so assignTerrain changes just the top-left hex. Adding 1 modulo
        // 17 wraps 16 back to 0, so the new value always differs from the old one and every call
        // is a real edit.
        state.selection.selected[0] = true;
        state.selection.selectionCount = 1;
        assignTerrain(state, (state.document.hex(0, 0).terrain + 1) % 17);
    }
    // A copy of `document` left by a program that is gone.
    void leaveCopy(const MapDocument& document, const fs::path& mapFile) {
        // A second store stands for the program that is gone. The copy it writes holds the map
        // path, a fixed number and the document's encoded bytes, and this test's RecoveryKeeping
        // did not make it.
        RecoveryStore gone(storeFolder());
        ASSERT_TRUE(gone.write(encodeRecoveryCopy({mapFile, 1765620000, encodeMapFile(document)})));
    }
};

TEST_F(Recovery, SteadyEditingIsCopiedAtLeastEveryTwoSeconds) {
    RecoveryKeeping keeping(newStore());
    const Clock::time_point start{};
    std::optional<Clock::time_point> dueAt;
    std::vector<Clock::time_point> written;
    // An edit every half second for ten seconds, the timer firing in between.
    for (auto now = start; now < start + 10s; now += 500ms) {
        // A pending write fires only when its due time has passed by the next edit. The due time,
        // not now, is recorded, so the gaps checked below are the ones the keeping asked for.
        while (dueAt && *dueAt <= now) {
            keeping.writeCopy(state);
            written.push_back(*dueAt);
            dueAt.reset();
        }
        edit();
        // Each edit replaces the pending due time. A delay of always one second would keep being
        // pushed back by edits half a second apart, and nothing would be written. The test
        // therefore passes only if the delay shrinks as the unsaved changes grow older.
        const auto due = keeping.afterChange(state, now);
        ASSERT_TRUE(due);
        dueAt = now + *due;
    }
    ASSERT_FALSE(written.empty());
    EXPECT_LE(written.front() - start, 2s) << "within two seconds of the first edit";
    for (std::size_t i = 1; i < written.size(); ++i)
        EXPECT_LE(written[i] - written[i - 1], 2s);
    // Every write lands in the same file: this program's copy is overwritten, not added to.
    EXPECT_EQ(copies().size(), 1u) << "one copy, written again and again";
}

TEST_F(Recovery, AQuietMapIsCopiedOneSecondAfterItsLastEditAndAnUnchangedOneHasNoCopy) {
    RecoveryKeeping keeping(newStore());
    // With no edit the map is unchanged, so afterChange asks for no write.
    EXPECT_EQ(keeping.afterChange(state, Clock::time_point{}), std::nullopt);
    edit();
    EXPECT_EQ(keeping.afterChange(state, Clock::time_point{}), std::optional(1000ms));
    keeping.writeCopy(state);
    ASSERT_EQ(copies().size(), 1u);
    RecoveryCopy copy;
    ASSERT_EQ(decodeRecoveryCopy(test::bytesOf(copies().front()), copy), RecoveryReadError::None);
    EXPECT_EQ(copy.mapBytes, encodeMapFile(state.document));

    // After markSaved the map counts as unchanged, so the next afterChange asks for no write and
    // removes the copy.
    state.history.markSaved();
    EXPECT_EQ(keeping.afterChange(state, Clock::time_point{} + 5s), std::nullopt);
    EXPECT_TRUE(copies().empty()) << "saved: the copy goes";
}

TEST_F(Recovery, ACopyThatCannotBeWrittenIsToldOnceUntilOneIsWrittenAgain) {
    test::writeBytes(storeFolder(), {1}); // a file where the folder should be
    RecoveryKeeping keeping(newStore());
    state.controls.informationLine = InformationLine::OpenMap;
    edit();
    // The failed write asks for the information line to be redrawn and keeps its reason in
    // recoveryTrouble. The reason appears between the two pieces of text checked below.
    const StateChange failed = keeping.writeCopy(state);
    EXPECT_TRUE(failed.fileInformation);
    ASSERT_FALSE(state.recoveryTrouble.empty());
    const std::string line = fileInformationText(state, 1);
    EXPECT_NE(line.find(" - No recovery copy can be written ("), std::string::npos) << line;
    EXPECT_NE(line.find("): save to keep your changes"), std::string::npos) << line;

    edit();
    // While the trouble is already known, a second failure asks for no redraw.
    EXPECT_FALSE(keeping.writeCopy(state).fileInformation) << "told once";

    // With the blocking file gone, the next write succeeds. It clears the trouble and asks for a
    // redraw again, so the notice leaves the line.
    fs::remove(storeFolder());
    edit();
    EXPECT_TRUE(keeping.writeCopy(state).fileInformation);
    EXPECT_TRUE(state.recoveryTrouble.empty());
    EXPECT_EQ(fileInformationText(state, 1).find("recovery"), std::string::npos);
    EXPECT_EQ(copies().size(), 1u);
}

TEST_F(Recovery, YesRestoresACopyAndThisProgramsCopyTakesItsPlace) {
    MapDocument left;
    left.hex(3, 3).terrain = 9;
    leaveCopy(left, mapFolder() / "MAP05.MAP");
    RecoveryKeeping keeping(newStore());
    // One Yes is scripted, and ScriptedQuestions fails the test on any other question.
    questions.yes();
    run([&](ProgramState& s, UserQuestions& q) { return offerRecoveryCopies(s, q, keeping); });
    ASSERT_FALSE(questions.seen.empty());
    EXPECT_TRUE(questions.seen[0].starts_with("yes/no: Hexquill found unsaved changes to " +
                                              (mapFolder() / "MAP05.MAP").string() + " from "));
    // The restored map equals the left one, counts as changed and takes the edit lock.
    EXPECT_EQ(state.document, left);
    EXPECT_TRUE(mapChanged(state));
    EXPECT_TRUE(state.editor.editLock);
    // The left copy is dropped and this program writes its own copy, with the same map bytes.
    const auto kept = copies();
    ASSERT_EQ(kept.size(), 1u) << "the left copy dropped, this program's written";
    RecoveryCopy copy;
    ASSERT_EQ(decodeRecoveryCopy(test::bytesOf(kept.front()), copy), RecoveryReadError::None);
    EXPECT_EQ(copy.mapBytes, encodeMapFile(left));
}

TEST_F(Recovery, NoDropsACopyADamagedOneIsToldAboutAndCancelKeepsOne) {
    // The copy has an empty map path and a blank map.
    leaveCopy(MapDocument{}, {});
    RecoveryKeeping keeping(newStore());
    questions.no();
    run([&](ProgramState& s, UserQuestions& q) { return offerRecoveryCopies(s, q, keeping); });
    EXPECT_TRUE(copies().empty());
    EXPECT_TRUE(fs::is_empty(storeFolder())) << "its lock file goes with it";

    // One byte under a copy's name cannot be decoded. It is removed with a message and no
    // question.
    test::writeBytes(storeFolder() / "1-2.recovery", {'x'});
    run([&](ProgramState& s, UserQuestions& q) { return offerRecoveryCopies(s, q, keeping); });
    EXPECT_EQ(questions.messages().back(),
              "Hexquill found unsaved changes, but they are damaged and can't be restored. They "
              "were removed.");
    EXPECT_TRUE(copies().empty());

    // A changed map in memory, and Cancel when asked about it: the copy stays.
    edit();
    // After the edit the map in memory is changed, so a Yes leads to a Yes/No/Cancel question.
    // Cancel keeps both the copy and the map. The edit moved hex 0 from terrain 0 to 1.
    leaveCopy(MapDocument{}, {});
    questions.yes().choose(Answer::Cancel);
    run([&](ProgramState& s, UserQuestions& q) { return offerRecoveryCopies(s, q, keeping); });
    EXPECT_EQ(copies().size(), 1u);
    EXPECT_EQ(state.document.hex(0, 0).terrain, 1) << "the map in memory stays";
}

TEST_F(Recovery, LockFilesWithoutALivingOwnerOrACopyAreCleared) {
    fs::create_directories(storeFolder());
    // A lock with neither a copy nor a living owner is removed, and so is a folder bearing a
    // lock's name.
    test::writeBytes(storeFolder() / "11-22.recovery.lock", {});   // killed before its first copy
    fs::create_directories(storeFolder() / "33-44.recovery.lock"); // a folder of that name
    test::writeBytes(storeFolder() / "55-66.recovery.lock", {});
    // The lock held here stands for a program still running, so offerRecoveryCopies must leave
    // this file.
    FileLock living = FileLock::take(storeFolder() / "55-66.recovery.lock");
    ASSERT_TRUE(living.held());
    RecoveryKeeping keeping(newStore());
    run([&](ProgramState& s, UserQuestions& q) { return offerRecoveryCopies(s, q, keeping); });
    std::set<std::string> left;
    for (const auto& entry : fs::directory_iterator(storeFolder()))
        left.insert(entry.path().filename().string());
    EXPECT_EQ(left, std::set<std::string>{"55-66.recovery.lock"})
        << "a program that still runs keeps its lock";
}

} // namespace
} // namespace hq
