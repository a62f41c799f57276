/*
 * Tests the recent-maps list: reading and writing its versioned text file, the newest-first list
 * of at most eight paths, and the commands that keep it. Loading a map puts it first and rewrites
 * the file, and opening a listed map that is gone drops it with a message. Before each test the
 * fixture writes two empty maps into the map folder and loads the list file from the config
 * folder.
 */
#include "command_fixture.h"
#include "common/file_io.h"
#include "editing/load_map.h"
#include "editing/recent_maps.h"
#include "map_files.h"

#include <gtest/gtest.h>
#include <string>

namespace hq {
namespace {

namespace fs = std::filesystem;
using Paths = std::vector<fs::path>;

std::vector<std::uint8_t> bytes(const std::string& text) {
    return {text.begin(), text.end()};
}

TEST(RecentMapsFile, ReadsTheVersionedListAndSkipsWhatIsOdd) {
    struct Case {
        const char* name;
        std::string text;
        Paths maps;
    };
    // A list is read only after the exact version-1 header line. Empty lines, repeats and lines
    // holding a control character (a tab, 0x01 or a lone CR) are dropped, CR LF ends are accepted,
    // and only the first eight paths are kept.
    const Case cases[] = {
        {"two paths",
         "Hexquill recent maps 1\n/maps/MAP05.MAP\n/b/MAP06.MAP\n",
         {"/maps/MAP05.MAP", "/b/MAP06.MAP"}},
        {"no final line break", "Hexquill recent maps 1\n/a.MAP", {"/a.MAP"}},
        // As an editor on Windows saves it.
        {"CR LF line ends",
         "Hexquill recent maps 1\r\n/maps/MAP05.MAP\r\n\r\n/b/MAP06.MAP\r\n",
         {"/maps/MAP05.MAP", "/b/MAP06.MAP"}},
        {"empty, repeated and control lines",
         "Hexquill recent maps 1\n\n/a.MAP\n/a.MAP\n/b\t.MAP\n/c\x01.MAP\n/e\rf.MAP\n/d.MAP\n",
         {"/a.MAP", "/d.MAP"}},
        {"another version", "Hexquill recent maps 2\n/a.MAP\n", {}},
        {"no header", "/a.MAP\n/b.MAP\n", {}},
        {"empty file", "", {}},
        {"more than eight",
         "Hexquill recent maps 1\n/1\n/2\n/3\n/4\n/5\n/6\n/7\n/8\n/9\n",
         {"/1", "/2", "/3", "/4", "/5", "/6", "/7", "/8"}},
#ifndef _WIN32 // the list keeps the system's bytes, which on Windows are no UTF-8
        {"UTF-8 names",
         "Hexquill recent maps 1\n/k\xc3\xa4rten/MAP05.MAP\n",
         {fs::path(u8"/k\u00e4rten/MAP05.MAP")}},
#endif
    };
    for (const Case& c : cases)
        EXPECT_EQ(parseRecentMaps(bytes(c.text)), c.maps) << c.name;
}

// The header is written even for an empty list, and every path ends with a newline.
TEST(RecentMapsFile, WritesTheHeaderAndOnePathALine) {
    EXPECT_EQ(recentMapsText({"/maps/MAP05.MAP", fs::path(u8"/k\u00e4rten/A.MAP")}),
              "Hexquill recent maps 1\n/maps/MAP05.MAP\n/k\xc3\xa4rten/A.MAP\n");
    EXPECT_EQ(recentMapsText({}), "Hexquill recent maps 1\n");
}

TEST(RecentMapsList, NewestFirstWithoutRepeatsAtMostEight) {
    Paths maps;
    // Nine pushes leave eight, so the oldest, /m1, falls off.
    for (int i = 1; i <= 9; ++i)
        putFirst(maps, "/m" + std::to_string(i));
    EXPECT_EQ(maps, (Paths{"/m9", "/m8", "/m7", "/m6", "/m5", "/m4", "/m3", "/m2"}));
    // An existing path moves to the front rather than being added twice.
    putFirst(maps, "/m5");
    EXPECT_EQ(maps, (Paths{"/m5", "/m9", "/m8", "/m7", "/m6", "/m4", "/m3", "/m2"}));
    // A path holding a line break is not taken, so the front stays /m5.
    putFirst(maps, "/line\nbreak.MAP");
    EXPECT_EQ(maps.front(), "/m5") << "a name no line can hold is left out";
}

using test::CommandTest;

class RecentMaps : public CommandTest {
  protected:
    void SetUp() override {
        test::writeMap(mapFolder() / "MAP05.MAP", MapDocument{});
        test::writeMap(mapFolder() / "MAP06.MAP", MapDocument{});
        loadRecentMaps(state, listFile());
    }
    fs::path listFile() const { return folder / "config" / recentMapsFileName; }
};

TEST_F(RecentMaps, OpeningAndSavingPutTheMapFirstInTheFile) {
    // Opening MAP05 a second time moves it back in front of MAP06.
    loadMap(state, "MAP05.MAP");
    loadMap(state, "MAP06.MAP");
    loadMap(state, "MAP05.MAP");
    EXPECT_EQ(state.editor.recentMaps,
              (Paths{mapFolder() / "MAP05.MAP", mapFolder() / "MAP06.MAP"}));
    EXPECT_EQ(test::bytesOf(listFile()), bytes(recentMapsText(state.editor.recentMaps)));

    // A fresh state reading the written file gets the same list back.
    ProgramState next; // the next run reads them back
    loadRecentMaps(next, listFile());
    EXPECT_EQ(next.editor.recentMaps, state.editor.recentMaps);
}

TEST_F(RecentMaps, AMapThatIsGoneIsRemovedWithAMessage) {
    loadMap(state, "MAP05.MAP");
    loadMap(state, "MAP06.MAP");
    fs::remove(mapFolder() / "MAP05.MAP");
    const auto gone = mapFolder() / "MAP05.MAP";
    const StateChange change =
        run([&](ProgramState& s, UserQuestions& q) { return openRecentMap(s, q, gone); });
    EXPECT_EQ(
        questions.messages(),
        std::vector<std::string>{"The map file " + gone.string() +
                                 " is no longer there; it was removed from the recent maps."});
    EXPECT_EQ(state.editor.recentMaps, Paths{mapFolder() / "MAP06.MAP"});
    EXPECT_EQ(test::bytesOf(listFile()), bytes(recentMapsText(state.editor.recentMaps)));
    // MAP06, the map that is open, stays open; only the list changes.
    EXPECT_EQ(state.editor.currentMapFile, "MAP06.MAP") << "the open map stays";
    EXPECT_TRUE(change.recentMapsChanged);
}

TEST_F(RecentMaps, AChosenMapOpensAsFromTheListAskingForAChangedMap) {
    loadMap(state, "MAP05.MAP");
    // Cancel at the changed-map question leaves MAP05 open.
    state.history.markUnsaved(); // differs from its file
    questions.choose(Answer::Cancel);
    run([this](ProgramState& s, UserQuestions& q) {
        return openRecentMap(s, q, mapFolder() / "MAP06.MAP");
    });
    EXPECT_EQ(state.editor.currentMapFile, "MAP05.MAP");

    // No discards the changes and opens MAP06, which then matches its file.
    questions.choose(Answer::No);
    run([this](ProgramState& s, UserQuestions& q) {
        return openRecentMap(s, q, mapFolder() / "MAP06.MAP");
    });
    EXPECT_EQ(state.editor.mapFilePath, mapFolder() / "MAP06.MAP");
    EXPECT_FALSE(mapChanged(state));
}

} // namespace
} // namespace hq
