/*
 * Tests the BMP import, the BMP-to-SHP conversion and the BMP export commands, each run through
 * CommandTest with scripted answers. import() loads a hand-made bitmap through importBmp, asserts
 * that Convert is then offered, and clears the recorded dialogs so each test sees only what
 * follows. convertAs() then runs convertBmpToShp with the number as typed. The recorded `seen`
 * list gives the order of dialogs, busy pointer and redraws ("shown"), and whenShown callbacks
 * inspect the state at the moment a change is shown. The import copies the chosen file to
 * BigBmp.bmp in the program folder, and export copies that picture out again.
 */
#include "command_fixture.h"
#include "common/file_io.h"
#include "common/system_reasons.h"
#include "editing/changed_map.h"
#include "editing/document_commands.h"
#include "editing/edit_lock.h"
#include "editing/graphics_commands.h"
#include "editing/load_map.h"
#include "graphics/bmp_import.h"
#include "graphics/bmp_test_files.h"
#include "graphics/composite_bitmap.h"
#include "graphics/tile_switch_files.h"
#include "map_files.h"
#include "view/status_text.h"

#include <gtest/gtest.h>

namespace hq {
namespace {

using test::CommandTest;

// The entry recorded when the New dialog opens to ask for tile 00 of the converted tiles.
const std::string newMapDialog = "open: Select a MAPnnnxx.SHP as Graphics for the map";

class GraphicsCommands : public CommandTest {
  protected:
    // Writes a bitmap of the given size into the test folder; its pixels are the ones
    // test::picturePixel predicts, so canvas checks can compare single pixels.
    std::filesystem::path bitmap(const std::string& name, int width, int height) {
        test::HandMadeBmp bmp;
        bmp.width = width;
        bmp.height = height;
        const auto path = folder / name;
        test::writeBytes(path, test::bmpBytes(bmp));
        return path;
    }
    void import(const std::filesystem::path& path) {
        questions.open(path.string());
        run(importBmp);
        ASSERT_TRUE(state.controls.convertEnabled);
        questions.seen.clear();
        questions.fileQuestions.clear();
    }
    // The number is passed as typed text: both "1" and "07" are accepted and padded to two digits
    // in the tile names.
    StateChange convertAs(const std::string& number) {
        return run([&number](ProgramState& state, UserQuestions& asked) {
            return convertBmpToShp(state, asked, number);
        });
    }
    std::filesystem::path composite() const { return programFolder() / "BigBmp.bmp"; }
    std::string tile(const std::string& name) const { return (shpFolder() / name).string(); }
};

// An empty answer cancels the open dialog; the dialog starts in the test folder, which this
// fixture uses as the BMP folder.
TEST_F(GraphicsCommands, ReadBmpAsksInTheBmpFolderAndACancelChangesNoMap) {
    const MapDocument before = state.document;
    questions.open("");
    const StateChange change = run(importBmp);
    EXPECT_EQ(questions.fileQuestions,
              (std::vector<FileQuestion>{{folder.path().string(), "BMP files|*.bmp",
                                          "Select a BMP file as Graphics for the map", ""}}));
    EXPECT_EQ(questions.seen,
              (std::vector<std::string>{"open: Select a BMP file as Graphics for the map", "busy",
                                        "shown"}));
    EXPECT_EQ(state.document, before);
    EXPECT_FALSE(state.controls.convertEnabled);
    // Even a cancelled import asks for the file information to be refreshed.
    EXPECT_TRUE(change.fileInformation);
}

TEST_F(GraphicsCommands, ConversionWritesTheTilesAndLeadsToTheNewMap) {
    // A stale tile of number 12 that the new 1000*700 picture does not produce; the filesMatching
    // check below shows that the conversion removes it.
    test::writeTile(shpFolder() / "MAP1223.SHP", 10, 10, 1); // left from a larger picture
    import(bitmap("picture.bmp", 1000, 700));
    std::optional<ControlStates> shownWithReport;
    bool lockedWithReport = true;
    // Runs on every shown change, but records the controls and lock only at the first one that
    // carries messages, which is the report.
    questions.whenShown = [&](const StateChange& change) {
        if (shownWithReport || change.messages.empty()) return;
        shownWithReport = state.controls;
        lockedWithReport = state.editor.editLock;
        EXPECT_TRUE(change.conversionEnded) << "the window goes before the report shows";
    };
    // The answer for the New dialog that follows the report, so the test goes on to the new map.
    questions.open(tile("MAP1200.SHP"));
    const StateChange change = convertAs("12");

    const std::string report = "Your SHP files:\r\n\r\n" + tile("MAP1200.SHP") + "\r\n" +
                               tile("MAP1201.SHP") + "\r\n" + tile("MAP1210.SHP") + "\r\n" +
                               tile("MAP1211.SHP") +
                               "\r\n\r\nhas been saved as your new graphics files.\r\n\r\nSelect "
                               "the 'MAP1200.SHP',  to make the *.map file for this graphic.";
    // The tiles are written under the busy pointer, then the report is shown, then the New dialog
    // opens and builds the map under a second busy pointer.
    EXPECT_EQ(questions.seen, (std::vector<std::string>{"busy", "shown", "message: " + report,
                                                        "shown", newMapDialog, "busy", "shown"}))
        << "tiles written under the busy pointer, the report read, then the New dialog";
    ASSERT_TRUE(shownWithReport);
    EXPECT_FALSE(shownWithReport->slidersShown);
    EXPECT_FALSE(shownWithReport->convertEnabled);
    EXPECT_TRUE(shownWithReport->fileListShown) << "Reset Edit Map ran";
    EXPECT_TRUE(shownWithReport->terrainListShown) << "Reset Edit Map ran";
    // Reset Edit Map has cleared the lock before the report appears; it is set again only once the
    // new map is made.
    EXPECT_FALSE(lockedWithReport);
    // A 1000*700 picture gives four tiles, named 00, 01, 10 and 11, and MAP1223.SHP is gone.
    EXPECT_EQ(
        filesMatching(shpFolder(), "MAP12*.SHP"),
        (std::vector<std::string>{"MAP1200.SHP", "MAP1201.SHP", "MAP1210.SHP", "MAP1211.SHP"}));

    // The New dialog proposes tile 00 and makes map 12 of the new tiles.
    EXPECT_EQ(questions.fileQuestions,
              (std::vector<FileQuestion>{{shpFolder().string(), "Vornak-Graphics Files|MAP*00.SHP",
                                          "Select a MAPnnnxx.SHP as Graphics for the map",
                                          "MAP1200.SHP"}}));
    EXPECT_EQ(state.document.prelude.mapNumber, 12);
    EXPECT_EQ(mapSizeText(state.editor.pictureWidth, state.editor.pictureHeight),
              "MapSize: ( 1000 *  700)");
    // The bottom-right pixel matches the picture, so the whole picture reached the canvas of the
    // new map.
    EXPECT_EQ(state.canvas.line(699)[999], test::picturePixel(999, 699));
    EXPECT_TRUE(state.editor.editLock);
    EXPECT_FALSE(state.controls.fileListShown);
    EXPECT_TRUE(state.controls.terrainListShown) << "the new map is edited with the terrain list";
    EXPECT_FALSE(state.controls.convertEnabled);
    EXPECT_TRUE(change.wholeOverlay);
    EXPECT_TRUE(change.selectCurrentMapFile);

    // Saved, the new map is proposed under the name a map of number 12 has.
    questions.seen.clear();
    // An empty answer cancels the save; only the proposed folder, filter and name are checked.
    questions.save("");
    run(saveMap);
    EXPECT_EQ(questions.fileQuestions.back(),
              (FileQuestion{mapFolder().string(), "Vornak-mapfiles|*.map",
                            "Save Current MAP-file As", "MAP12.MAP"}));
}

TEST_F(GraphicsCommands, AnExistingTile00IsReplacedOnlyAfterYes) {
    const std::string question =
        "yes/no: The file " + tile("MAP0700.SHP") + " allready exists, do you want to overwrite?";
    bool windowDone = false;
    questions.whenShown = [&](const StateChange& change) {
        // Latches true once any shown change reports that the conversion window has closed.
        windowDone = windowDone || change.conversionEnded;
    };
    // Both passes use the same fixture, No first and then Yes; each pass imports again and
    // rewrites tile 00 with index 99, so the conversion's output differs from it.
    for (const bool overwrite : {false, true}) {
        SCOPED_TRACE(overwrite ? "Yes" : "No");
        import(bitmap("picture.bmp", 640, 480));
        test::writeTile(shpFolder() / "MAP0700.SHP", 640, 480, 99);
        const auto before = test::bytesOf(shpFolder() / "MAP0700.SHP");
        windowDone = false;
        if (overwrite)
            questions.yes().open(""); // and then the New dialog cancelled
        else
            questions.no();
        convertAs("07");

        if (overwrite) {
            EXPECT_EQ(questions.seen.front(), question);
            EXPECT_EQ(questions.seen.back(), "message: No graphics file selected");
            EXPECT_NE(test::bytesOf(shpFolder() / "MAP0700.SHP"), before);
            EXPECT_FALSE(state.controls.convertEnabled);
            EXPECT_FALSE(state.controls.fileListShown) << "the state of a cancelled New";
            EXPECT_TRUE(state.editor.editLock);
        } else {
            // On No, nothing is written: only the question and one redraw are recorded.
            EXPECT_EQ(questions.seen, (std::vector<std::string>{question, "shown"}));
            EXPECT_EQ(test::bytesOf(shpFolder() / "MAP0700.SHP"), before);
            EXPECT_TRUE(state.controls.convertEnabled) << "still on offer";
        }
        EXPECT_FALSE(state.controls.slidersShown);
        EXPECT_TRUE(windowDone);
    }
}

// A conversion of the number that a crash cut short is finished before
// anything else, the question about the earlier tiles included, and so is one
// into the tiles of a map being opened; the user is told either time.
TEST_F(GraphicsCommands, AnInterruptedConversionIsFinishedFirstAndTheUserIsTold) {
    // Builds a one-tile 640*480 SHP filled with a single palette index, so the three versions
    // differ and canvas pixel (0, 0) shows which one is in place.
    const auto tileBytes = [](std::uint8_t index) {
        const std::vector<std::uint8_t> pixels(640 * 480, index);
        return shpFileBytes(640, 480, encodeShpImage(pixels, 640, 480), ShpPalette{});
    };
    const std::string told = "message: A conversion into the tiles MAP07xx.SHP in " +
                             shpFolder().string() +
                             " was interrupted; its new tiles have now been put in place.";
    import(bitmap("picture.bmp", 640, 480));
    // Leaves a switch of the MAP07 tiles from index 1 to index 2 cut short in the SHP folder.
    test::layInterruptedSwitch(shpFolder(), "MAP07", {{"MAP0700.SHP", tileBytes(1)}},
                               {{"MAP0700.SHP", tileBytes(2)}});
    // No to the overwrite, so tile 00 ends up as the finished switch left it (index 2), not as
    // this conversion would write it.
    questions.no();
    convertAs("07");
    ASSERT_GE(questions.seen.size(), 2u);
    EXPECT_EQ(questions.seen[0], told);
    EXPECT_EQ(questions.seen[1], "yes/no: The file " + tile("MAP0700.SHP") +
                                     " allready exists, do you want to overwrite?");
    EXPECT_EQ(test::bytesOf(shpFolder() / "MAP0700.SHP"), tileBytes(2));

    MapDocument map;
    map.prelude.mapNumber = 7;
    test::writeMap(mapFolder() / "MAP07.MAP", map);
    test::layInterruptedSwitch(shpFolder(), "MAP07", {{"MAP0700.SHP", tileBytes(2)}},
                               {{"MAP0700.SHP", tileBytes(3)}});
    // Returns the editor to its starting state before the map is opened.
    resetEditMap(state);
    questions.seen.clear();
    run([this](ProgramState& current, UserQuestions& asked) {
        return openMapFile(current, asked, (mapFolder() / "MAP07.MAP").string());
    });
    // substr(9) drops the "message: " prefix, because messages() returns only the message texts.
    EXPECT_EQ(questions.messages(), std::vector<std::string>{told.substr(9)});
    // Index 3 at the first pixel shows that the second interrupted switch was completed before the
    // map's tiles were read.
    EXPECT_EQ(state.canvas.line(0)[0], 3);
}

TEST_F(GraphicsCommands, AFailedConversionSaysSoAndStaysOnOffer) {
    import(bitmap("picture.bmp", 640, 480));
    const auto gone = folder / "gone";
    // The SHP folder does not exist, so writing the first tile fails; "5" becomes the tile name
    // MAP0500.SHP.
    state.editor.folders.shpfolder = gone.string();
    const StateChange change = convertAs("5");

    // busy, a redraw, then the failure message.
    ASSERT_EQ(questions.seen.size(), 3u) << "no question and no New dialog";
    EXPECT_EQ(questions.seen[0], "busy");
    EXPECT_TRUE(questions.seen[2].starts_with(
        "message: The tile " + (gone / "MAP0500.SHP").string() + " could not be written"))
        << questions.seen[2];
    EXPECT_TRUE(state.controls.convertEnabled);
    EXPECT_FALSE(state.controls.slidersShown);
    EXPECT_TRUE(state.editor.editLock) << "the imported picture stays in work";
    EXPECT_TRUE(change.conversionEnded);
    // No new map was made, so the overlay is not rebuilt.
    EXPECT_FALSE(change.wholeOverlay);
}

// BigBmp.bmp must be a copy of the whole file: a longer file than the copy
// limit is turned away before anything changes.
TEST_F(GraphicsCommands, AFileTooLongToCopyWholeChangesNothing) {
    import(bitmap("first.bmp", 30, 20));
    // Snapshots of the picture file, its header and the canvas from the successful first import,
    // used to show that the rejected import touches none of them.
    const auto pictureBefore = test::bytesOf(composite());
    const auto headerBefore = compositeHeaderBytes(state.compositeHeader);
    const Canvas canvasBefore = state.canvas;
    std::vector<std::uint8_t> file = test::bmpBytes({.width = 100, .height = 100});
    // A valid 100*100 bitmap padded with zeros to one byte past the copy limit, so only the length
    // makes it too long.
    file.resize(largestBitmapFileSize + 1, 0);
    const auto path = folder / "long.bmp";
    test::writeBytes(path, file);
    questions.open(path.string());
    const StateChange change = run(importBmp);

    EXPECT_EQ(change.messages,
              std::vector<std::string>{"The file " + path.string() +
                                       " is longer than 64 MiB, far more than a bitmap of at "
                                       "most 1920*1920 pixels needs, and BigBmp.bmp must be a "
                                       "copy of the whole file; nothing was imported."});
    EXPECT_EQ(test::bytesOf(composite()), pictureBefore);
    EXPECT_EQ(compositeHeaderBytes(state.compositeHeader), headerBefore);
    EXPECT_EQ(state.canvas.pixels, canvasBefore.pixels);
    // The width is still that of the first, 30*20 import.
    EXPECT_EQ(state.editor.pictureWidth, 30);
    EXPECT_FALSE(change.wholeOverlay);
}

// Typed as 1, the tiles are named as opening map 1 reads them, and the map the
// New dialog makes of them has their picture.
TEST_F(GraphicsCommands, OneDigitNumberGivesTheTilesItsMapReads) {
    import(bitmap("picture.bmp", 1000, 700));
    // Answers the New dialog with tile 00, so the map is made from the new tiles.
    questions.open(tile("MAP0100.SHP"));
    convertAs("1");

    for (const char* name : {"MAP0100.SHP", "MAP0101.SHP", "MAP0110.SHP", "MAP0111.SHP"})
        EXPECT_TRUE(std::filesystem::is_regular_file(shpFolder() / name)) << name;
    ASSERT_EQ(questions.fileQuestions.size(), 1u);
    EXPECT_EQ(questions.fileQuestions[0].proposedName, "MAP0100.SHP");
    EXPECT_EQ(state.document.prelude.mapNumber, 1);
    // The base name pads the typed "1" to two digits, matching the tile names above.
    EXPECT_EQ(state.editor.graphicsBaseName, "MAP01");
    EXPECT_EQ(state.editor.pictureWidth, 1000);
    EXPECT_EQ(state.editor.pictureHeight, 700);
    EXPECT_EQ(state.canvas.line(699)[999], test::picturePixel(999, 699));
}

TEST_F(GraphicsCommands, ExportCopiesTheProgramsPicture) {
    // In a fresh program folder BigBmp.bmp does not exist yet, so the export refuses with a
    // message.
    run(exportBmp);
    EXPECT_EQ(questions.seen,
              (std::vector<std::string>{"message: Cannot find bitmap: " + composite().string() +
                                            ", You have to load a map into the Hexquill before "
                                            "saving the graphics.",
                                        "shown"}));

    const auto path = bitmap("picture.bmp", 333, 222);
    import(path);
    questions.save((folder / "copy.bmp").string());
    run(exportBmp);
    // In the BMP folder, under the picture's own name.
    EXPECT_EQ(questions.fileQuestions,
              (std::vector<FileQuestion>{{folder.path().string(), "BMP files|*.bmp",
                                          "Save Current BMP-file As", "picture.bmp"}}));
    EXPECT_EQ(questions.seen,
              (std::vector<std::string>{"save: Save Current BMP-file As", "busy", "shown"}));
    // The copy matches the imported file byte for byte, because BigBmp.bmp holds the whole file.
    EXPECT_EQ(test::bytesOf(folder / "copy.bmp"), test::bytesOf(path));

    MapDocument map;
    map.prelude.mapNumber = 7;
    test::writeMap(mapFolder() / "MAP07.MAP", map);
    loadMap(state, "MAP07.MAP");
    questions.save((folder / "map").string()); // a bare name gets ".bmp"
    run(exportBmp);
    // After a map is loaded, the proposed name follows the map file's name.
    EXPECT_EQ(questions.fileQuestions.back().proposedName, "MAP07.bmp");
    EXPECT_EQ(test::bytesOf(folder / "map.bmp").size(), 3687478u);

    // Cancelled, or onto the picture itself: both files stay as they are.
    const auto picture = test::bytesOf(composite());
    const auto entries = folder.entries();
    // An empty answer cancels the export. An answer naming BigBmp.bmp itself is declined without a
    // message, so neither file changes and no new file appears.
    for (const std::string& answer : {std::string(), composite().string()}) {
        questions.seen.clear();
        questions.save(answer);
        run(exportBmp);
        EXPECT_EQ(test::bytesOf(composite()), picture);
        EXPECT_EQ(folder.entries(), entries);
        EXPECT_TRUE(questions.messages().empty());
    }

    // A copy that cannot be written says so.
    questions.seen.clear();
    // The target folder does not exist; the message ends with the system's reason text for a
    // missing folder.
    questions.save((folder / "gone" / "copy.bmp").string());
    run(exportBmp);
    EXPECT_EQ(questions.messages(),
              std::vector<std::string>{"The bitmap could not be saved as " +
                                       (folder / "gone" / "copy.bmp").string() + " (" +
                                       test::noSuchFolderReason() + ")."});
}

} // namespace
} // namespace hq
