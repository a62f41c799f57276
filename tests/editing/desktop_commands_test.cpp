// What users of desktop editors take for granted: File > Open, the map's name
// in the title, a notice after a save, the picture export's choices, and a
// reason where a click is refused.
#include "command_fixture.h"
#include "common/system_reasons.h"
#include "editing/changed_map.h"
#include "editing/document_commands.h"
#include "editing/edit_commands.h"
#include "editing/edit_lock.h"
#include "editing/graphics_commands.h"
#include "editing/hex_selection.h"
#include "editing/load_map.h"
#include "editing/map_title.h"
#include "editing/picture_export.h"
#include "editing/view_commands.h"
#include "graphics/bmp_test_files.h"
#include "map_files.h"

#include <gtest/gtest.h>

namespace hq {
namespace {

namespace fs = std::filesystem;

// MAP05.MAP in the map folder with its tile; MAP07.MAP in a folder elsewhere.
class DesktopCommands : public test::CommandTest {
  protected:
    // MAP05.MAP and a tile for it go into the map and graphics folders. The same document,
    // renumbered to 7 and given terrain 9 at (2, 2), is written outside them, so a read of
    // MAP07.MAP can be told apart from MAP05.
    void SetUp() override {
        MapDocument map;
        map.prelude.mapNumber = 5;
        test::writeMap(mapFolder() / "MAP05.MAP", map);
        test::writeTile(shpFolder() / "MAP0500.SHP", 64, 48, 30);
        // Map 7 gets a tile in the graphics folder as map 5 does, though its map file lies
        // elsewhere.
        test::writeTile(shpFolder() / "MAP0700.SHP", 64, 48, 40);
        map.prelude.mapNumber = 7;
        map.hex(2, 2).terrain = 9;
        fs::create_directories(folder / "elsewhere");
        test::writeMap(elsewhere(), map);
    }
    // A folder that is neither the map folder nor the graphics folder.
    fs::path elsewhere() const { return folder / "elsewhere" / "MAP07.MAP"; }
    // Selects hex (3, 3) through the flat index 3 * gridColumns + 3 and assigns terrain 4, the way
    // a user's edit changes the map.
    void edit() {
        state.selection.selected[3 * gridColumns + 3] = true;
        state.selection.selectionCount = 1;
        assignTerrain(state, 4);
        ASSERT_TRUE(mapChanged(state));
    }
};

// The Open dialog starts in the map folder, but the file may come from any folder.
TEST_F(DesktopCommands, OpenChoosesAMapAnywhereStartingInTheMapFolder) {
    questions.open(elsewhere().string());
    const StateChange change = run(openMapFromDialog);
    // The fields are the start folder, the filter, the title and the proposed name, which is empty
    // for Open.
    EXPECT_EQ(questions.fileQuestions,
              (std::vector<FileQuestion>{
                  {mapFolder().string(), "Vornak-mapfiles|*.map", "Open MAP-file", ""}}));
    EXPECT_EQ(questions.seen, (std::vector<std::string>{"open: Open MAP-file", "busy", "shown"}));
    EXPECT_EQ(state.document.prelude.mapNumber, 7);
    EXPECT_EQ(state.document.hex(2, 2).terrain, 9);
    // Both the full path and the recent-maps entry are kept, the latter in lexically normal form.
    EXPECT_EQ(state.editor.mapFilePath, elsewhere());
    EXPECT_EQ(state.editor.recentMaps.front(), elsewhere().lexically_normal());
    EXPECT_TRUE(change.selectCurrentMapFile);

    // Cancelled: the map stays.
    questions.seen.clear();
    // An empty answer is a cancelled dialog.
    questions.open("");
    run(openMapFromDialog);
    EXPECT_EQ(questions.seen, (std::vector<std::string>{"open: Open MAP-file", "shown"}));
    EXPECT_EQ(state.document.prelude.mapNumber, 7);

    // A file that cannot be read: the map stays too, and the user is told.
    questions.seen.clear();
    // A path that was never written, so the read fails after the dialog.
    questions.open((folder / "missing.MAP").string());
    run(openMapFromDialog);
    // messages() keeps only the records that are messages.
    ASSERT_EQ(questions.messages().size(), 1u);
    EXPECT_TRUE(
        questions.messages()[0].starts_with("The map file " + (folder / "missing.MAP").string()));
    EXPECT_EQ(state.document.prelude.mapNumber, 7);
}

// A locked, changed map: Cancel keeps it, and No lets Open replace it and drop its lock.
TEST_F(DesktopCommands, OpenAsksAboutAChangedMapAndReleasesTheLockOfTheMapLeft) {
    loadMap(state, "MAP05.MAP");
    edit();
    lockForEditing(state);
    // One Cancel for the changed-map question, so the dialog is never shown.
    questions.choose(Answer::Cancel);
    run(openMapFromDialog);
    EXPECT_EQ(questions.seen,
              (std::vector<std::string>{
                  "yes/no/cancel: Your *.MAP has changed, do you want to save it?", "shown"}));
    EXPECT_TRUE(mapChanged(state));

    // No, then the path of MAP07.MAP for the Open dialog.
    questions.choose(Answer::No).open(elsewhere().string());
    run(openMapFromDialog);
    EXPECT_EQ(state.document.prelude.mapNumber, 7);
    EXPECT_FALSE(mapChanged(state));
    // No edits were carried over, so no lock should be left behind.
    EXPECT_FALSE(state.editor.editLock) << "the map the lock kept is gone by the user's choice";
    EXPECT_TRUE(state.controls.fileListShown);
}

TEST_F(DesktopCommands, TheTitleNamesTheMapFileThePictureOrUntitled) {
    // No map has been loaded, so the title is empty.
    EXPECT_EQ(mapTitleName(state), "") << "nothing shown yet";
    loadMap(state, "MAP05.MAP");
    EXPECT_EQ(mapTitleName(state), "MAP05.MAP");

    // Read BMP: the bitmap's name until a map is made.
    test::HandMadeBmp bmp;
    // A 64 by 48 bitmap, written to coast.bmp for Read BMP to read.
    bmp.width = 64;
    bmp.height = 48;
    test::writeBytes(folder / "coast.bmp", test::bmpBytes(bmp));
    questions.open((folder / "coast.bmp").string());
    run(importBmp);
    EXPECT_EQ(mapTitleName(state), "coast.bmp");

    // New: a map without a file.
    questions.seen.clear();
    // The dialog answer is the tile of map 5, so New can take its number from the name.
    questions.open((shpFolder() / "MAP0500.SHP").string());
    run(newMap);
    EXPECT_EQ(mapTitleName(state), "Untitled");

    // Saved: its file's name, upper-cased as written.
    questions.save((mapFolder() / "new.map").string());
    // Answered with a lower-case name that is written upper-cased.
    run(saveMap);
    EXPECT_EQ(mapTitleName(state), "NEW.MAP");
}

// "Saved NAME at HH:MM", a time of the day in hours and minutes.
bool isSavedNotice(const std::string& text, const std::string& name) {
    // The fixed text before the time. The name is as given, with no folder.
    const std::string head = "Saved " + name + " at ";
    // Exactly five characters must follow the head, as "HH:MM". For example, "Saved MAP05.MAP at
    // 09:41" passes and "... at 9:41" fails.
    if (text.size() != head.size() + 5 || !text.starts_with(head)) return false;
    const std::string time = text.substr(head.size());
    const auto digit = [](char c) { return c >= '0' && c <= '9'; };
    // Both strings have two digits, so "24" compares greater than "23" and is refused. A tens
    // digit above '5' refuses minutes from 60 on.
    return digit(time[0]) && digit(time[1]) && time[2] == ':' && digit(time[3]) && digit(time[4]) &&
           time.substr(0, 2) <= "23" && time[3] <= '5';
}

// The save writes back to the file's own name, so the notice names MAP05.MAP.
TEST_F(DesktopCommands, ASaveLeavesANoticeWithTheNameAndTheTime) {
    loadMap(state, "MAP05.MAP");
    edit();
    const StateChange change = run(saveMapToItsFile);
    ASSERT_TRUE(change.notice);
    EXPECT_TRUE(isSavedNotice(*change.notice, "MAP05.MAP")) << *change.notice;

    // The time is the local one, hours and minutes, as localTimeText gives it.
    const std::int64_t noon = 1'797'249'600; // a day of December 2026 at 12:00 UTC
    // Only the file name is taken from the path given, so "/maps/MAP01.MAP" becomes MAP01.MAP.
    const std::string text = savedNoticeText("/maps/MAP01.MAP", noon);
    EXPECT_TRUE(isSavedNotice(text, "MAP01.MAP")) << text;
    // The last two characters are the minutes.
    const std::string minutes = text.substr(text.size() - 2);
    // A time on the full hour, shifted by any zone offset of whole quarter hours, ends in one of
    // these four minute values.
    EXPECT_TRUE(minutes == "00" || minutes == "15" || minutes == "30" || minutes == "45")
        << "a zone is whole quarters of an hour off: " << text;
}

TEST_F(DesktopCommands, ThePictureExportOffersTheViewsLayersAndTheMapsName) {
    // Nothing is loaded, so there is no picture to export.
    EXPECT_FALSE(hasMapPicture(state));
    loadMap(state, "MAP05.MAP");
    ASSERT_TRUE(hasMapPicture(state));
    // Sets the view up so the five layer flags can be compared with what the view shows.
    state.view.hexGridShown = true;
    toggleRoads(state);
    EXPECT_EQ(exportLayersFromView(state), (MapPictureLayers{true, false, true, false, false}));
    selectHexAlone(state, 4, 4);
    // Selecting a hex turns on the selection flag of the layers.
    EXPECT_TRUE(exportLayersFromView(state).selection);
    toggleStrategicView(state);
    // The strategic view changes the flags too, as its message says.
    EXPECT_EQ(exportLayersFromView(state), (MapPictureLayers{true, false, true, true, true}))
        << "the roads the strategic view hid, and its square";

    // The picture sizes exportSizes works out for this map.
    const ExportSizes sizes = exportSizes(state);
    EXPECT_EQ(sizes.width, 1920);
    EXPECT_EQ(sizes.height, 1920);
    EXPECT_EQ(sizes.strategicSide, 384);
    // The map file's name without its extension, used to propose the picture's name.
    EXPECT_EQ(exportBaseName(state), "MAP05");
}

TEST_F(DesktopCommands, ExportPictureAsksInTheBmpFolderAndAddsTheExtension) {
    loadMap(state, "MAP05.MAP");
    std::vector<fs::path> written;
    // Records each path it is handed and writes a small file there, so the next export meets an
    // existing file.
    const PictureWriter write = [&](const fs::path& file) {
        written.push_back(file);
        test::writeText(file, "png");
        return FileOutcome{};
    };
    const auto exportIt = [&](ProgramState& state, UserQuestions& asked) {
        return exportPicture(state, asked, write);
    };

    // A name without an extension, which the export completes with .png.
    questions.save((folder / "coast").string());
    run(exportIt);
    EXPECT_EQ(questions.fileQuestions,
              (std::vector<FileQuestion>{
                  {folder.path().string(), "PNG pictures|*.png", "Export Picture", "MAP05.png"}}));
    EXPECT_EQ(written, std::vector<fs::path>{folder / "coast.png"});
    EXPECT_EQ(questions.seen, (std::vector<std::string>{"save: Export Picture", "busy", "shown"}));

    // An existing file: replaced after Yes; No shows the dialog again.
    questions.seen.clear();
    // The existing file: No brings the dialog back, and its empty answer cancels, so nothing more
    // is written.
    questions.save((folder / "coast.png").string()).no().save("");
    run(exportIt);
    EXPECT_EQ(written.size(), 1u);
    // The dialog that comes back proposes the full path just typed.
    EXPECT_EQ(questions.fileQuestions.back().proposedName, (folder / "coast.png").string());
    // Yes replaces the existing file, so the writer is called a second time.
    questions.save((folder / "coast.png").string()).yes();
    run(exportIt);
    EXPECT_EQ(written.size(), 2u);

    // A failure says so.
    questions.seen.clear();
    questions.save((folder / "other.png").string());
    // The writer fails with a no-space error code. Its text should follow the path in brackets.
    run([&](ProgramState& state, UserQuestions& asked) {
        return exportPicture(state, asked, [](const fs::path&) {
            return FileOutcome{std::make_error_code(std::errc::no_space_on_device)};
        });
    });
    ASSERT_EQ(questions.messages().size(), 1u);
    EXPECT_TRUE(questions.messages()[0].starts_with("The picture could not be saved as " +
                                                    (folder / "other.png").string() + " ("));
}

TEST_F(DesktopCommands, ARefusedClickSaysWhy) {
    loadMap(state, "MAP05.MAP");
    toggleRoads(state);
    selectHexAlone(state, 2, 2);
    // A Ctrl press on a road picture asks for a block selection. That is refused while the road
    // pictures are shown, but the press still selects the hex alone.
    StateChange change =
        pressOnRoadPicture(state, overlayIndex(6, 6), PressButton::Left, PressModifier::Ctrl);
    EXPECT_EQ(change.status, "Block selection works with the road pictures hidden (Ctrl+R)");
    EXPECT_TRUE(state.selection.isSelected(6, 6)) << "the hex alone, as before";
    EXPECT_FALSE(state.selection.isSelected(2, 2));
    // A plain press is not refused, so there is no status text.
    change = pressOnRoadPicture(state, overlayIndex(6, 6), PressButton::Left, PressModifier::None);
    EXPECT_FALSE(change.status);

    // The map list: hidden by the lock, the click says why and how to get it back.
    resetEditMap(state);
    // The list is visible, so clicking where it would be needs no explanation.
    EXPECT_FALSE(clickOnHiddenMapList(state).status) << "the list shows: nothing to say";
    // The lock hides the list, so the click now gets a reason.
    lockForEditing(state);
    const auto reason = clickOnHiddenMapList(state).status;
    ASSERT_TRUE(reason);
    // The reason names the lock and both ways to get the list back.
    EXPECT_NE(reason->find("hidden while this map is being edited"), std::string::npos);
    EXPECT_NE(reason->find("Ctrl+S"), std::string::npos);
    EXPECT_NE(reason->find("Reset Edit Map"), std::string::npos);
}

} // namespace
} // namespace hq
