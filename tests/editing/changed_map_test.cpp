/*
 * Tests the question that stands between a changed map and every command that would put another
 * map in its place, and what each answer leaves behind. The ChangedMap fixture loads MAP05.MAP,
 * selects one hex and changes it with a mass update, then keeps a copy of the edited document and
 * of the file's bytes. Each test scripts the answers in `questions`, runs a command through
 * CommandTest::run, and compares the recorded dialogs and the state with those copies.
 * droppingActions lists the seven commands once, so a single loop checks Cancel and No for all of
 * them. Ending the program through mayEndProgram and opening an unreadable file are checked the
 * same way.
 */
#include "command_fixture.h"
#include "common/file_io.h"
#include "editing/changed_map.h"
#include "editing/document_commands.h"
#include "editing/edit_commands.h"
#include "editing/edit_lock.h"
#include "editing/graphics_commands.h"
#include "editing/load_map.h"
#include "editing/picture_import.h"
#include "editing/recent_maps.h"
#include "map_files.h"

#include <algorithm>
#include <functional>
#include <gtest/gtest.h>

namespace hq {
namespace {

using test::CommandTest;
using Action = std::function<StateChange(ProgramState&, UserQuestions&)>;

// The text the scripted questions record when a command meets the changed map. The "yes/no/cancel:
// " prefix is how the record names the answers offered.
const std::string changedQuestion =
    "yes/no/cancel: Your *.MAP has changed, do you want to save it?";
// Ending the program asks with other words than the dropping commands do, so the two texts are
// kept apart.
const std::string endQuestion =
    "yes/no/cancel: The *.MAP file is changed, do you want to save the changes?";

// Every action that would put another map in place of the one in memory.
struct DroppingAction {
    // Passed to SCOPED_TRACE, so a failure inside the loops names the command that caused it.
    const char* name;
    // The command itself, called by CommandTest::run with the fixture's state and scripted
    // questions.
    Action run;
    // "busy" marks a command that goes to work without a file dialog. An "open" prefix tells the
    // No test to script an empty, cancelled answer for the dialog.
    std::string firstDialog; // what the action asks once the map may go
};

// No picture is read in these tests: the question comes first, and a No is
// followed by a cancelled dialog.
class NoPictures final : public PictureQuestions {
  public:
    // Fails the test if reached: the changed-map question comes before any picture is read, so
    // reaching this means the order broke.
    PictureRead readPicture(const std::string& path, int, LargePicture) override {
        ADD_FAILURE() << "no picture is to be read, asked for " << path;
        return {};
    }
    // Fails the same way if a remapped picture would be offered for acceptance.
    std::optional<RemappedPicture> acceptRemapped(const RemapChoice&) override {
        ADD_FAILURE() << "no picture is to be shown";
        return std::nullopt;
    }
};

// Builds a fresh list on each call. Entries are in a fixed order, and the loops rely on each one's
// firstDialog.
std::vector<DroppingAction> droppingActions() {
    return {
        {"open another map",
         [](ProgramState& state, UserQuestions& asked) {
             // MAP06.MAP exists from SetUp, so once the question is passed this load would
             // succeed.
             return openMapFile(state, asked, "MAP06.MAP");
         },
         "busy"},
        {"Open...", openMapFromDialog, "open: Open MAP-file"},
        {"New", newMap, "open: Select a MAPnnnxx.SHP as Graphics for the map"},
        {"Read BMP", importBmp, "open: Select a BMP file as Graphics for the map"},
        {"Import Picture",
         [](ProgramState& state, UserQuestions& asked) {
             // A new NoPictures for each run, so any attempt to read or show a picture fails the
             // current test.
             NoPictures pictures;
             return importPicture(state, asked, pictures);
         },
         "open: Select a picture as Graphics for the map"},
        {"a recent map",
         [](ProgramState& state, UserQuestions& asked) {
             // The path is built from the editor's map folder, so it names the same MAP06.MAP that
             // SetUp wrote.
             return openRecentMap(
                 state, asked, std::filesystem::path(state.editor.folders.mapfolder) / "MAP06.MAP");
         },
         "busy"},
        {"Convert BMP to SHP",
         [](ProgramState& state, UserQuestions& asked) {
             // Converting also replaces the map in memory, so it must ask first. Its own No path
             // is tested elsewhere.
             return convertBmpToShp(state, asked, "12");
         },
         "busy"},
    };
}

// MAP05.MAP opened, a hex selected, then Clear made Forest by a mass update,
// which leaves the edit lock off and the file list shown.
class ChangedMap : public CommandTest {
  protected:
    // Writes two maps, numbered 5 and 6, each with its tile in the graphics folder, so either one
    // can be loaded.
    void SetUp() override {
        MapDocument first;
        first.prelude.mapNumber = 5;
        test::writeMap(mapFolder() / "MAP05.MAP", first);
        MapDocument second;
        second.prelude.mapNumber = 6;
        test::writeMap(mapFolder() / "MAP06.MAP", second);
        test::writeTile(shpFolder() / "MAP0500.SHP", 64, 48, 30);
        test::writeTile(shpFolder() / "MAP0600.SHP", 64, 48, 31);
        loadMap(state, "MAP05.MAP");
        // The selection is a flat row-major array: index 2 * gridColumns + 2 is hex (2, 2), which
        // expectUntouched checks with isSelected.
        state.selection.selected[2 * gridColumns + 2] = true;
        // The array was set directly, so the count is kept in step by hand.
        state.selection.selectionCount = 1;
        // A non-empty edit makes the map differ from its file. That difference, and not the edit
        // lock, is what raises the question.
        ASSERT_FALSE(massUpdate(state, 0, 3).edit->empty());
        ASSERT_TRUE(mapChanged(state));
        // The lock is off, so every question these tests see comes from the change alone.
        ASSERT_FALSE(state.editor.editLock);
        // Kept so Cancel can be compared against it and No can be undone before the next action.
        edited = state.document;
        // The file's bytes before any action, used to prove that No writes nothing.
        fileBefore = test::bytesOf(mapFolder() / "MAP05.MAP");
    }
    // What Cancel must leave as it was.
    void expectUntouched() {
        // Each check covers a piece of state that a dropping command would replace or reset.
        EXPECT_EQ(state.document, edited);
        EXPECT_TRUE(mapChanged(state));
        EXPECT_EQ(state.editor.currentMapFile, "MAP05.MAP");
        EXPECT_FALSE(state.editor.editLock);
        EXPECT_TRUE(state.controls.fileListShown);
        EXPECT_TRUE(state.selection.isSelected(2, 2));
        EXPECT_EQ(state.selection.selectionCount, 1);
    }

    MapDocument edited;
    std::vector<std::uint8_t> fileBefore;
};

// The loop reuses one fixture for all seven commands. That works only because Cancel leaves the
// state as it was.
TEST_F(ChangedMap, CancelLeavesEverythingAsItWas) {
    for (const DroppingAction& action : droppingActions()) {
        SCOPED_TRACE(action.name);
        // Clears the record so each command's dialogs are compared on their own. One Cancel is
        // queued for the single question.
        questions.seen.clear();
        questions.choose(Answer::Cancel);
        const StateChange change = run(action.run);
        // "shown" is the record run adds when it displays the result. Exactly these two entries
        // mean nothing else was asked or done.
        EXPECT_EQ(questions.seen, (std::vector<std::string>{changedQuestion, "shown"}));
        EXPECT_FALSE(change.wholeOverlay);
        // conversionEnded would close the map number window, which Cancel must keep open.
        EXPECT_FALSE(change.conversionEnded) << "the map number window stays open";
        expectUntouched();
    }
}

// After No, each command goes on to its own first step. Every dialog is cancelled, so only that
// step is seen.
TEST_F(ChangedMap, NoDropsTheChangesAndGoesOn) {
    for (const DroppingAction& action : droppingActions()) {
        // The conversion after a No has tests of its own.
        if (action.firstDialog == "busy" && std::string(action.name) != "open another map")
            continue;
        // Traced after the skip, so only the commands that are tested carry a trace.
        SCOPED_TRACE(action.name);
        questions.seen.clear();
        questions.choose(Answer::No);
        // Only the first step matters here: the dialogs are cancelled.
        if (action.firstDialog.starts_with("open")) questions.open("");
        // The result is not checked here; only the order of the dialogs matters.
        run(action.run);
        // At least the question and the command's next dialog.
        ASSERT_GE(questions.seen.size(), 2u);
        EXPECT_EQ(questions.seen[0], changedQuestion);
        // Searched for rather than indexed, since a command may record other entries, such as a
        // "shown", before its first dialog.
        EXPECT_NE(std::find(questions.seen.begin(), questions.seen.end(), action.firstDialog),
                  questions.seen.end());
        // Back to the edited map for the next action.
        state.document = edited;
        state.history.markUnsaved(); // differs from its file
        // Restores the name, the lock and the list too, so the next command meets the same
        // changed, unlocked map.
        state.editor.currentMapFile = "MAP05.MAP";
        state.editor.editLock = false;
        state.controls.fileListShown = true;
    }
    // Checked once after every No: the file on disk was never written.
    EXPECT_EQ(test::bytesOf(mapFolder() / "MAP05.MAP"), fileBefore) << "No writes nothing";
}

// Yes leads to the Save As dialog. The empty answer there writes nothing, so opening MAP06 must
// not go on.
TEST_F(ChangedMap, YesSavesFirstAndASaveThatWritesNothingStopsTheAction) {
    questions.choose(Answer::Yes).save("");
    run([](ProgramState& state, UserQuestions& asked) {
        return openMapFile(state, asked, "MAP06.MAP");
    });
    // No "busy" appears in this list: the open never started after the save failed to write.
    EXPECT_EQ(questions.seen,
              (std::vector<std::string>{changedQuestion, "save: Save Current MAP-file As",
                                        "message: No filename provided", "shown", "shown"}));
    EXPECT_EQ(state.document, edited) << "the map that was not saved stays open";
    EXPECT_TRUE(mapChanged(state));
    // The question will ask again: the map keeps its name for the information
    // line and the next dialog, which Ctrl+S agrees with.
    EXPECT_EQ(state.editor.currentMapFile, "MAP05.MAP");
    // The file list selects the same name the editor keeps.
    EXPECT_EQ(listedMapFile(state), "MAP05.MAP");
    questions.save("");
    run([](ProgramState& state, UserQuestions& asked) { return saveMap(state, asked); });
    // A later Ctrl+S proposes the same name, so nothing has lost track of which map this is.
    EXPECT_EQ(questions.fileQuestions.back().proposedName, "MAP05.MAP")
        << "the next save dialog still names the map";

    questions.seen.clear();
    // This time the save dialog gets a real path, so the save succeeds and the open goes on.
    questions.choose(Answer::Yes).save((mapFolder() / "MAP07.MAP").string());
    run([](ProgramState& state, UserQuestions& asked) {
        return openMapFile(state, asked, "MAP06.MAP");
    });
    // MAP07.MAP holds the edited map, written before map 6 replaced it in memory.
    EXPECT_EQ(test::bytesOf(mapFolder() / "MAP07.MAP"), encodeMapFile(edited));
    EXPECT_EQ(state.document.prelude.mapNumber, 6);
    EXPECT_EQ(state.editor.currentMapFile, "MAP06.MAP");
    // Map 6 was just read from its file, so it is unchanged.
    EXPECT_FALSE(mapChanged(state));
}

TEST_F(ChangedMap, AnUnchangedMapIsDroppedWithoutAQuestion) {
    // Reloading puts the document back in step with its file.
    loadMap(state, "MAP05.MAP");
    ASSERT_FALSE(mapChanged(state));
    // A lock on its own does not count as a change when opening another map.
    state.editor.editLock = true; // locked by a press alone, nothing edited
    run([](ProgramState& state, UserQuestions& asked) {
        return openMapFile(state, asked, "MAP06.MAP");
    });
    // Only the open's own busy pointer and display: no question was asked.
    EXPECT_EQ(questions.seen, (std::vector<std::string>{"busy", "shown"}));
    EXPECT_EQ(state.document.prelude.mapNumber, 6);
}

TEST_F(ChangedMap, EndingAsksUntilSavedOrNoAndCancelGoesOn) {
    questions.choose(Answer::Cancel);
    // False keeps the program running. Cancel must leave the map exactly as it was.
    EXPECT_FALSE(mayEndProgram(state, questions, endProgramQuestion));
    expectUntouched();

    // Yes, then a save that fails: the map stays changed and locked, and the
    // question comes again until the user says No.
    std::filesystem::remove_all(mapFolder());
    // The map folder was removed, so saving into it fails.
    questions.seen.clear();
    // Queues Yes, a path inside the missing folder, then No for the question asked again.
    questions.choose(Answer::Yes).save((mapFolder() / "MAP05.MAP").string()).choose(Answer::No);
    // True because the last answer, No, lets the program end without saving.
    EXPECT_TRUE(mayEndProgram(state, questions, endProgramQuestion));
    ASSERT_EQ(questions.seen.size(), 5u);
    EXPECT_EQ(questions.seen[0], endQuestion);
    EXPECT_EQ(questions.seen[1], "save: Save Current MAP-file As");
    // The failed save's result is displayed before its message is shown.
    EXPECT_EQ(questions.seen[2], "shown");
    EXPECT_TRUE(questions.seen[3].starts_with("message: The map was not saved: "));
    EXPECT_EQ(questions.seen[4], endQuestion);
    // Unlike Cancel, a failed save leaves the lock on and the list hidden, so the changed map
    // cannot be dropped from the list.
    EXPECT_TRUE(state.editor.editLock);
    EXPECT_FALSE(state.controls.fileListShown);
    EXPECT_TRUE(mapChanged(state));
}

// An unchanged, unlocked map lets the program end silently. Under the lock the question offers
// only Yes and No.
TEST_F(ChangedMap, EndingAnUnchangedMapAsksOnlyUnderTheLockWithYesAndNo) {
    loadMap(state, "MAP05.MAP");
    EXPECT_TRUE(mayEndProgram(state, questions, endProgramQuestion));
    // No dialog at all for an unlocked map that matches its file.
    EXPECT_TRUE(questions.seen.empty());

    // Locks the map without editing anything.
    lockForEditing(state);
    // Queues the No that lets the program end.
    questions.no();
    EXPECT_TRUE(mayEndProgram(state, questions, endProgramQuestion));
    EXPECT_EQ(questions.seen, (std::vector<std::string>{"yes/no: The *.MAP file is changed, do "
                                                        "you want to save the changes?"}));
}

// No lets the open go on, but the file cannot be read, so the changed map must stay in memory as
// if Cancel had been chosen.
TEST_F(ChangedMap, AFileThatCannotBeReadKeepsTheMap) {
    questions.choose(Answer::No);
    const StateChange change = run([this](ProgramState& state, UserQuestions& asked) {
        // gone.MAP was never written in the temporary folder, so reading it fails.
        return openMapFile(state, asked, (folder / "gone.MAP").string());
    });
    ASSERT_EQ(change.messages.size(), 1u);
    EXPECT_TRUE(change.messages[0].starts_with("The map file " + (folder / "gone.MAP").string() +
                                               " can't be opened"));
    // Asks the list to select the map that is still current.
    EXPECT_TRUE(change.selectCurrentMapFile);
    expectUntouched();
}

} // namespace
} // namespace hq
