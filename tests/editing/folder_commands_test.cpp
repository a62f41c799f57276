/*
 * Tests saving the folder settings: saveFolderSettings trims the chosen paths and checks that the
 * MAP and SHP folders exist, with one message for each missing one. If both exist, it writes the
 * settings to hexquill.ini in the program folder. The fixture seeds that file with a single line,
 * so a refused or failed save can be seen to leave it untouched. save() passes the chosen settings
 * to the command through CommandTest's run, whose recorded questions tell what the user was shown.
 * The returned StateChange flags tell whether the settings were saved and the map folder changed.
 */
#include "command_fixture.h"
#include "common/system_reasons.h"
#include "editing/folder_commands.h"

#include <gtest/gtest.h>

namespace hq {
namespace {

using test::CommandTest;

const std::string noMapFolder = "You have to select a folder where you keep your '*.MAP' files";
const std::string noShpFolder =
    "You have to select a folder where you keep your 'MAPnnnxx.SHP' files";

class FolderCommands : public CommandTest {
  protected:
    // One known line, so a refused save can be seen to leave the file exactly as it was.
    FolderCommands() { test::writeText(settingsFile(), "mapfolder = old\r\n"); }
    std::filesystem::path settingsFile() const { return programFolder() / "hexquill.ini"; }
    StateChange save(const FolderSettings& chosen) {
        return run([&chosen](ProgramState& state, UserQuestions& questions) {
            return saveFolderSettings(state, questions, chosen);
        });
    }
};

TEST_F(FolderCommands, ExistingFoldersAreStoredTrimmedAndTheWindowGoes) {
    // The map folder holds no MAP file, and the BMP folder is not there: only
    // the MAP and SHP folders' existence counts.
    const auto bmpFolder = folder / "no-such-bmp-folder";
    // The spaces around these paths are trimmed both in the stored settings and in the written
    // file.
    const StateChange change =
        save({"  " + mapFolder().string() + " ", shpFolder().string() + "  ", bmpFolder.string()});

    EXPECT_TRUE(questions.messages().empty());
    EXPECT_EQ(state.editor.folders,
              (FolderSettings{mapFolder().string(), shpFolder().string(), bmpFolder.string()}));
    // The file is rewritten whole: one 'key = value' line per folder, each ending in CRLF, in the
    // order map, shp, bmp, and the seeded 'old' line is gone.
    EXPECT_EQ(test::textOf(settingsFile()), "mapfolder = " + mapFolder().string() +
                                                "\r\nshpfolder = " + shpFolder().string() +
                                                "\r\nbmpfolder = " + bmpFolder.string() + "\r\n");
    EXPECT_TRUE(change.mapFolderChanged);
    EXPECT_TRUE(change.foldersSaved);
}

TEST_F(FolderCommands, MissingFoldersAreRefusedAndNothingIsWritten) {
    struct Case {
        bool mapFolderGone;
        bool shpFolderGone;
        std::vector<std::string> messages;
    };
    const Case cases[] = {
        {true, false, {noMapFolder}},
        {false, true, {noShpFolder}},
        {true, true, {noMapFolder, noShpFolder}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.messages.size());
        // Cleared for each case, so the messages compared below hold only this case's.
        questions.seen.clear();
        // This folder is never created, so it stands for a missing MAP or SHP folder.
        const auto gone = folder / "gone";
        const FolderSettings chosen{c.mapFolderGone ? gone.string() : mapFolder().string(),
                                    c.shpFolderGone ? gone.string() : shpFolder().string(), ""};
        const StateChange change = save(chosen);
        EXPECT_EQ(questions.messages(), c.messages);
        EXPECT_EQ(test::textOf(settingsFile()), "mapfolder = old\r\n");
        // A refused save still puts the new paths into memory; only the file and the window stay
        // as they were.
        EXPECT_EQ(state.editor.folders, chosen) << "the settings in memory hold the new paths";
        EXPECT_FALSE(change.mapFolderChanged);
        EXPECT_FALSE(change.foldersSaved) << "the window stays open";
    }
}

TEST_F(FolderCommands, ASettingsFileThatCannotBeWrittenKeepsTheWindowOpen) {
    // The program folder does not exist, so hexquill.ini cannot be created there; the expected
    // message ends with the system's reason text for a missing folder.
    state.editor.programFolder = folder / "gone";
    const StateChange change = save({mapFolder().string(), shpFolder().string(), ""});
    EXPECT_EQ(questions.messages(),
              std::vector<std::string>{"The settings could not be written to " +
                                       (folder / "gone" / "hexquill.ini").string() + " (" +
                                       test::noSuchFolderReason() + ")."});
    EXPECT_FALSE(change.mapFolderChanged);
    EXPECT_FALSE(change.foldersSaved);
}

} // namespace
} // namespace hq
