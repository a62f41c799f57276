/*
 * Tests the commands that make and write maps. It covers reading a map number from a graphics file
 * name, New from a MAPnnnxx.SHP tile, Save As with its overwrite question and naming rules, and
 * saving back to the map's own file. It also checks what a cancelled or failed save leaves. The
 * DocumentCommands fixture writes MAP05.MAP with marked prelude bytes and two set hexes, plus
 * tiles for maps 5 and 7. Tests open that map, edit hex (1, 1) under the lock, run a command with
 * scripted answers, and compare the written bytes with encodeMapFile of the expected document.
 * POSIX-only tests check permission bits and the temporary file, and a size-limit test checks a
 * write that fails part-way.
 */
#include "command_fixture.h"
#include "common/child_process.h"
#include "common/file_io.h"
#include "common/file_size_limit.h"
#include "editing/document_commands.h"
#include "editing/edit_lock.h"
#include "editing/load_map.h"
#include "map_files.h"
#include "view/status_text.h"

#include <gtest/gtest.h>
#include <set>
#include <sys/stat.h>

namespace hq {
namespace {

// Each case pairs a file name with the number expected, or none.
TEST(MapNumberFromGraphicsName, ReadsTheCharactersBeforeTheTileSuffix) {
    struct Case {
        const char* name;
        std::optional<std::int16_t> number;
    };
    // The cases require a sign to be read, blanks to be passed over (" 1 2" gives 12), and reading
    // to stop at the first other character ("7x" gives 7, "ab" gives 0). They also require a
    // result outside the 16-bit range to give no number.
    const Case cases[] = {
        {"MAP0500.SHP", 5},
        {"MAP12300.SHP", 123},
        {"MAP0700.SHP", 7},
        {"MAP500.SHP", 5},
        {"MAP-500.SHP", -5},
        {"MAP 1 200.SHP", 12},
        {"MAPab00.SHP", 0},
        {"MAP7x00.SHP", 7},
        {"map3276700.shp", 32767},
        {"MAP-3276800.SHP", -32768},
        {"MAP3276800.SHP", std::nullopt}, // beyond a 16-bit map number
        {"MAP00.SHP", 0},                 // no characters between: no digits give 0
        {"MAP0.SHP", std::nullopt},       // the first "." too early
        {"MAP", std::nullopt},            // no "." at all
        {"A.B.MAP0500.SHP", std::nullopt},
    };
    // The file name is printed with any mismatch.
    for (const Case& c : cases)
        EXPECT_EQ(mapNumberFromGraphicsName(c.name), c.number) << c.name;
}

using test::CommandTest;

// MAP05.MAP opened from the map folder, with graphics of its own, and the tiles
// of map 7.
class DocumentCommands : public CommandTest {
  protected:
    void SetUp() override {
        // Prelude bytes set to 4, 3, 2, 1, so a later New can be shown to carry them over.
        opened.prelude.mapNumber = 5;
        opened.prelude.preludeBytes = {4, 3, 2, 1};
        opened.hex(3, 3) = {6, 0, {9, 9, 9}};
        opened.hex(44, 39) = {2, 2, {5, 5, 5}};
        test::writeMap(mapFolder() / "MAP05.MAP", opened);
        test::writeTile(shpFolder() / "MAP0500.SHP", 640, 480, 30);
        // Two tiles of map 7, numbered 00 and 12, of different sizes, so New can be shown to read
        // both.
        test::writeTile(shpFolder() / "MAP0700.SHP", 640, 480, 40);
        test::writeTile(shpFolder() / "MAP0712.SHP", 100, 100, 41);
    }
    // Fails the test at once if loading did not make the given name current.
    void open(const std::string& name) {
        loadMap(state, name);
        ASSERT_EQ(state.editor.currentMapFile, name);
    }
    // An edit as a press and a terrain choice make it: Forest at hex (1, 1).
    void editHex() {
        // Locks first, as a press does before a terrain choice changes the hex.
        lockForEditing(state);
        state.document.hex(1, 1).terrain = 3;
    }
    // The index works out to 10 + 7 * 46 = 332. That byte is set to 3 so the expected bytes match
    // what a save writes after editHex.
    std::vector<std::uint8_t> openedBytesWithForestAt11() const {
        auto bytes = encodeMapFile(opened);
        bytes[10 + 7 * (45 + 1)] = 3;
        return bytes;
    }
    // A set, so order does not matter and any leftover file, such as a temporary one, shows up as
    // an extra name.
    std::set<std::string> mapFiles() const {
        std::set<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(mapFolder()))
            names.insert(entry.path().filename().string());
        return names;
    }
    // A full path in the map folder, as the dialogs are answered and as the questions quote it.
    std::string path(const std::string& name) const { return (mapFolder() / name).string(); }
    std::string overwriteQuestion(const std::string& name) const {
        // The exact text the scripted questions record for the overwrite question.
        return "yes/no: The mapfile " + path(name) + " allready exists, do you want to overwrite?";
    }

    MapDocument opened;
};

TEST_F(DocumentCommands, NewMapFromGraphicsTakesTheNumberFromTheFileName) {
    open("MAP05.MAP");
    // Turned on here to show that New turns it off.
    state.controls.convertEnabled = true;
    bool lockShownBeforeTheDialog = false;
    // Runs each time a result is shown. Before any file dialog has been recorded, it notes whether
    // the lock was already on and the list hidden.
    questions.whenShown = [&](const StateChange&) {
        if (questions.fileQuestions.empty())
            lockShownBeforeTheDialog = state.editor.editLock && !state.controls.fileListShown;
    };
    questions.open((shpFolder() / "MAP0700.SHP").string());
    const StateChange change = run(newMap);

    EXPECT_TRUE(lockShownBeforeTheDialog);
    EXPECT_EQ(
        questions.fileQuestions,
        (std::vector<FileQuestion>{{shpFolder().string(), "Vornak-Graphics Files|MAP*00.SHP",
                                    "Select a MAPnnnxx.SHP as Graphics for the map", "NEW"}}));
    EXPECT_EQ(questions.seen,
              (std::vector<std::string>{
                  "shown", "open: Select a MAPnnnxx.SHP as Graphics for the map", "busy", "shown"}))
        << "the map is made under the busy pointer, after the dialog";
    // 7, read from the name MAP0700.SHP.
    EXPECT_EQ(state.document.prelude.mapNumber, 7);
    // The new map keeps the prelude bytes of the map loaded before it.
    EXPECT_EQ(state.document.prelude.preludeBytes, (std::array<std::uint8_t, 4>{4, 3, 2, 1}))
        << "the prelude bytes of the map read last";
    // A hex that was set in MAP05 is blank in the new map.
    EXPECT_EQ(state.document.hex(3, 3), HexRecord{});
    EXPECT_EQ(state.editor.graphicsBaseName, "MAP07");
    EXPECT_EQ(mapSizeText(state.editor.pictureWidth, state.editor.pictureHeight),
              "MapSize: ( 640 *  480)")
        << "tiles 00 and 12 of map 7 were read";
    // A point outside tile 00's 640 by 480 area holds tile 12's value, 41, so tile 12 was placed
    // too.
    EXPECT_EQ(state.canvas.line(1000)[700], 41);
    // A new map has no file yet, so the information line ends with no name.
    EXPECT_EQ(state.editor.currentMapFile, "");
    EXPECT_EQ(fileInformationText(state, 1),
              "Number of *.MAP files:  1 - Current graphicsfiles: MAP07xx.SHP - Current Mapfile: ");
    EXPECT_TRUE(state.editor.editLock);
    EXPECT_FALSE(state.controls.fileListShown);
    EXPECT_FALSE(state.controls.convertEnabled);
    // Saving is enabled at once, since the new map exists only in memory.
    EXPECT_TRUE(state.controls.saveMapEnabled);
    EXPECT_TRUE(change.wholeOverlay);
    EXPECT_TRUE(change.selectCurrentMapFile);

    // Save then proposes no name.
    questions.save("");
    // With no file name, the Save As dialog proposes nothing.
    run(saveMap);
    ASSERT_EQ(questions.fileQuestions.size(), 2u);
    EXPECT_EQ(questions.fileQuestions.back().proposedName, "");
}

// Every case must leave MAP05 in memory, no new map pending, and the lock on.
TEST_F(DocumentCommands, NewWithoutAUsableGraphicsFileMakesNothing) {
    open("MAP05.MAP");
    // MAP.SHP has no number to read, and MAP4000000.SHP gives one beyond 16 bits.
    test::writeTile(shpFolder() / "MAP.SHP", 10, 10, 1);
    test::writeTile(shpFolder() / "MAP4000000.SHP", 10, 10, 1);
    struct Case {
        std::string answer;
        std::string message;
    };
    // A cancelled dialog and a file that does not exist give the same message. A bad name gives a
    // message that quotes it.
    const Case cases[] = {
        {"", "No graphics file selected"},
        {(shpFolder() / "MAP0900.SHP").string(), "No graphics file selected"},
        {(shpFolder() / "MAP.SHP").string(),
         "No map number can be read from the name MAP.SHP; graphics files are named "
         "MAPnnnXY.SHP. No map was made."},
        {(shpFolder() / "MAP4000000.SHP").string(),
         "No map number can be read from the name MAP4000000.SHP; graphics files are named "
         "MAPnnnXY.SHP. No map was made."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        questions.seen.clear();
        // Re-enabled each round so every case shows that New turned it off.
        state.controls.convertEnabled = true;
        questions.open(c.answer);
        const StateChange change = run(newMap);
        EXPECT_EQ(questions.messages(), std::vector<std::string>{c.message});
        EXPECT_EQ(state.document, opened);
        EXPECT_FALSE(change.wholeOverlay);
        EXPECT_FALSE(state.editor.newMapPending);
        EXPECT_TRUE(state.editor.editLock);
        EXPECT_FALSE(state.controls.fileListShown) << "until Reset Edit Map";
        EXPECT_FALSE(state.controls.convertEnabled) << "New turns the conversion off all the same";
    }
    // Afterwards a map chosen from the list is read from its file as usual.
    resetEditMap(state);
    // After Reset Edit Map the map is read from its file again, not kept from a New that failed.
    open("MAP05.MAP");
    EXPECT_EQ(state.document, opened);
}

TEST_F(DocumentCommands, SaveProposesTheOpenedNameAsksAndWritesTheEditedMap) {
    open("MAP05.MAP");
    editHex();
    // Turned on to show that a save hides the legend.
    state.controls.legendShown = true;
    // The proposed name is accepted, and Yes is given to the overwrite question that follows.
    questions.save(path("MAP05.MAP")).yes();
    const StateChange change = run(saveMap);

    EXPECT_EQ(questions.fileQuestions,
              (std::vector<FileQuestion>{{mapFolder().string(), "Vornak-mapfiles|*.map",
                                          "Save Current MAP-file As", "MAP05.MAP"}}));
    EXPECT_EQ(questions.seen, (std::vector<std::string>{"save: Save Current MAP-file As",
                                                        overwriteQuestion("MAP05.MAP"), "shown"}));
    // The file now holds the opened map with Forest at (1, 1).
    EXPECT_EQ(test::bytesOf(mapFolder() / "MAP05.MAP"), openedBytesWithForestAt11());
    EXPECT_FALSE(state.editor.editLock);
    EXPECT_TRUE(state.controls.fileListShown);
    EXPECT_FALSE(state.controls.legendShown);
    // After a Save As the information line shows the full path written.
    EXPECT_EQ(fileInformationText(state, 1),
              "Number of *.MAP files:  1 - Current graphicsfiles: MAP05xx.SHP - Current Mapfile: " +
                  path("MAP05.MAP"));
    EXPECT_TRUE(change.documentSaved);
    EXPECT_TRUE(change.mapFilesChanged) << "the list shows the file written";
    EXPECT_TRUE(change.selectCurrentMapFile);
    EXPECT_TRUE(change.fileInformation);
}

// map06.map does not exist yet, so there is no overwrite question. It is written as MAP06.MAP.
TEST_F(DocumentCommands, ANewNameIsWrittenUpperCasedWithoutAQuestion) {
    open("MAP05.MAP");
    questions.save(path("map06.map"));
    const StateChange change = run(saveMap);
    EXPECT_EQ(questions.seen,
              (std::vector<std::string>{"save: Save Current MAP-file As", "shown"}));
    EXPECT_EQ(mapFiles(), (std::set<std::string>{"MAP05.MAP", "MAP06.MAP"}));
    // Nothing was edited, so the new file holds the opened map as it was.
    EXPECT_EQ(test::bytesOf(mapFolder() / "MAP06.MAP"), encodeMapFile(opened));
    EXPECT_EQ(state.editor.currentMapFile, path("MAP06.MAP"));
    EXPECT_TRUE(change.documentSaved);
}

TEST_F(DocumentCommands, ANameWithoutAnExtensionGetsDotMap) {
    open("MAP05.MAP");
    // The typed name has no extension; one that exists with ".MAP" is asked about.
    questions.save(path("map09")).save(path("MAP05")).yes();
    run(saveMap);
    run(saveMap);
    EXPECT_EQ(mapFiles(), (std::set<std::string>{"MAP05.MAP", "MAP09.MAP"}));
    // The first save records the dialog and "shown". The second save's dialog and then its
    // overwrite question take indices 2 and 3.
    EXPECT_EQ(questions.seen[3], overwriteQuestion("MAP05.MAP"));
    EXPECT_EQ(state.editor.currentMapFile, path("MAP05.MAP"));
}

TEST_F(DocumentCommands, SaveToItsFileWritesBackWithoutADialog) {
    open("MAP05.MAP");
    editHex();
    state.history.markUnsaved(); // differs from its file
    // Writes to the map's own file under the busy pointer, with no dialog and no overwrite
    // question.
    const StateChange change = run(saveMapToItsFile);
    EXPECT_EQ(questions.seen, (std::vector<std::string>{"busy", "shown"}));
    EXPECT_EQ(test::bytesOf(mapFolder() / "MAP05.MAP"), openedBytesWithForestAt11());
    EXPECT_EQ(mapFiles(), std::set<std::string>{"MAP05.MAP"});
    EXPECT_TRUE(change.documentSaved);
    EXPECT_FALSE(mapChanged(state));
    EXPECT_FALSE(state.editor.editLock);
    EXPECT_TRUE(state.controls.fileListShown);

    // A new map has no file yet: "Save *.Map As" asks for one.
    test::writeTile(shpFolder() / "MAP0700.SHP", 64, 48, 40);
    // Makes a new map, which has no file to write back to.
    questions.open((shpFolder() / "MAP0700.SHP").string());
    run(newMap);
    questions.seen.clear();
    questions.save(path("MAP07.MAP"));
    run(saveMapToItsFile);
    // With no file yet, saving to its own file falls back to the Save As dialog.
    EXPECT_EQ(questions.seen.front(), "save: Save Current MAP-file As");
    EXPECT_TRUE(std::filesystem::exists(mapFolder() / "MAP07.MAP"));
}

TEST_F(DocumentCommands, NoTwiceThenCancelWritesNothing) {
    open("MAP05.MAP");
    editHex();
    const auto before = test::bytesOf(mapFolder() / "MAP05.MAP");
    // Queues two refusals to overwrite, then an empty name that cancels the dialog.
    questions.save(path("MAP05.MAP")).no().save(path("MAP05.MAP")).no().save("");
    const StateChange change = run(saveMap);
    EXPECT_EQ(questions.fileQuestions.size(), 3u);
    // After a No, the dialog comes back proposing the full path that was refused.
    EXPECT_EQ(questions.fileQuestions[1].proposedName, path("MAP05.MAP"))
        << "the dialog comes back with the same name";
    EXPECT_EQ(questions.seen,
              (std::vector<std::string>{
                  "save: Save Current MAP-file As", overwriteQuestion("MAP05.MAP"),
                  "save: Save Current MAP-file As", overwriteQuestion("MAP05.MAP"),
                  "save: Save Current MAP-file As", "message: No filename provided", "shown"}));
    EXPECT_EQ(test::bytesOf(mapFolder() / "MAP05.MAP"), before);
    // The lock is released even though nothing was written.
    EXPECT_FALSE(state.editor.editLock) << "released all the same";
    EXPECT_TRUE(state.controls.fileListShown);
    EXPECT_FALSE(change.documentSaved);
}

TEST_F(DocumentCommands, NoThenAnotherNameWritesThatOne) {
    open("MAP05.MAP");
    // No to overwriting MAP05.MAP, then a new name that needs no question.
    questions.save(path("MAP05.MAP")).no().save(path("MAP08.MAP"));
    run(saveMap);
    EXPECT_EQ(questions.fileQuestions[1].proposedName, path("MAP05.MAP"));
    EXPECT_EQ(mapFiles(), (std::set<std::string>{"MAP05.MAP", "MAP08.MAP"}));
    // The refused file keeps its bytes.
    EXPECT_EQ(test::bytesOf(mapFolder() / "MAP05.MAP"), encodeMapFile(opened));
}

TEST_F(DocumentCommands, ANameOfBlanksIsNoName) {
    open("MAP05.MAP");
    editHex();
    // A name made only of blanks counts as no name.
    questions.save("   ");
    const StateChange change = run(saveMap);
    EXPECT_EQ(questions.messages(), std::vector<std::string>{"No filename provided"});
    // Nothing new was written to the map folder.
    EXPECT_EQ(mapFiles(), std::set<std::string>{"MAP05.MAP"});
    EXPECT_FALSE(state.editor.editLock);
    EXPECT_FALSE(change.documentSaved);
}

// Permission bits, a process stopped at its first byte, and names that differ
// only in case as two files are POSIX's (windows_files_test has Windows' rule).
#ifndef _WIN32
TEST_F(DocumentCommands, SavingOverALowerCaseNameLeavesOneUpperCaseFile) {
    // Renames the map to lower case and gives it permissions of 0600, to see whether they survive
    // the save.
    std::filesystem::rename(mapFolder() / "MAP05.MAP", mapFolder() / "map05.map");
    ::chmod((mapFolder() / "map05.map").c_str(), 0600);
    open("map05.map");
    editHex();
    questions.save(path("map05.map")).yes();
    const StateChange change = run(saveMap);
    EXPECT_EQ(questions.seen[1], overwriteQuestion("map05.map"));
    // No stray file is left in the root of the temporary folder.
    EXPECT_EQ(folder.entries(), (std::set<std::string>{"graphics", "maps", "program"}));
    // The lower-case file is replaced, not kept next to the new one.
    EXPECT_EQ(mapFiles(), std::set<std::string>{"MAP05.MAP"});
    EXPECT_EQ(test::bytesOf(mapFolder() / "MAP05.MAP"), openedBytesWithForestAt11());
    struct stat info {};
    ASSERT_EQ(::stat((mapFolder() / "MAP05.MAP").c_str(), &info), 0);
    // The written file takes the replaced file's permission bits.
    EXPECT_EQ(info.st_mode & 0777, 0600u) << "the replaced file's permission bits stay";
    // filesMatching finds one file, so no second name in another case is left.
    EXPECT_EQ(filesMatching(mapFolder(), "*.MAP").size(), 1u);
    EXPECT_TRUE(change.mapFilesChanged);
}

// Saving map05.map as MAP05.MAP replaces it: the new file is as private as the
// old one from its very first byte, never open to others in between, so a kill
// at that moment leaves nothing more open than the map was.
TEST_F(DocumentCommands, ANameOfAnotherCaseIsAsPrivateAsTheFileItReplacesFromTheFirstByte) {
    std::filesystem::rename(mapFolder() / "MAP05.MAP", mapFolder() / "map05.map");
    ASSERT_EQ(::chmod((mapFolder() / "map05.map").c_str(), 0600), 0);
    open("map05.map");
    editHex();
    const auto before = test::bytesOf(mapFolder() / "map05.map");
    // The save runs inside the helper, which must report that it stopped at the first byte.
    ASSERT_TRUE(test::stoppedAtFirstByte([&] {
        questions.save(path("map05.map")).yes();
        run(saveMap);
    }));
    std::vector<std::filesystem::path> left;
    for (const std::string& name : mapFiles())
        if (isTemporaryFileName(name)) left.push_back(mapFolder() / name);
    ASSERT_EQ(left.size(), 1u);
    struct stat info {};
    ASSERT_EQ(::stat(left.front().c_str(), &info), 0);
    // The mask 07777 also takes in the special bits, so nothing but 0600 passes.
    EXPECT_EQ(info.st_mode & 07777, 0600u);
    // The stopped save has not touched the old map.
    EXPECT_EQ(test::bytesOf(mapFolder() / "map05.map"), before);
}
#endif

#ifdef HEXQUILL_HAS_FILE_SIZE_LIMIT
TEST_F(DocumentCommands, AFailedSaveKeepsTheOldFileAndSaysSo) {
    open("MAP05.MAP");
    editHex();
    const auto before = test::bytesOf(mapFolder() / "MAP05.MAP");
    questions.save(path("MAP05.MAP")).yes();
    StateChange change;
    {
        // The limit holds only inside this block, so reading the files afterwards is not limited.
        test::FileSizeLimit limit(1000); // the disk fills up part-way through the map
        change = run(saveMap);
    }
    EXPECT_EQ(questions.seen,
              (std::vector<std::string>{"save: Save Current MAP-file As",
                                        overwriteQuestion("MAP05.MAP"), "shown",
                                        "message: The map was not saved: " + path("MAP05.MAP") +
                                            " could not be written (File too large)."}));
    // The old file keeps its bytes, since the failed write did not replace it.
    EXPECT_EQ(test::bytesOf(mapFolder() / "MAP05.MAP"), before);
    // Whatever was partly written is gone as well.
    EXPECT_EQ(mapFiles(), std::set<std::string>{"MAP05.MAP"}) << "no temporary file is left";
    // The map was not written: it stays locked, so no click in the list drops it.
    EXPECT_TRUE(state.editor.editLock);
    // The list stays hidden with the lock.
    EXPECT_FALSE(state.controls.fileListShown);
    EXPECT_FALSE(change.documentSaved);
}
#endif

} // namespace
} // namespace hq
