// Switching a map's tiles as a whole: a switch found part-way, at any point,
// is finished forward when its new tiles are whole, else back.
#include "common/temp_folder.h"
#include "graphics/tile_conversion.h"
#include "graphics/tile_switch.h"
#include "tile_switch_files.h"

#include <functional>
#include <gtest/gtest.h>

namespace hq {
namespace {

namespace fs = std::filesystem;
using test::TileFiles;

std::vector<std::uint8_t> bytesOf(const std::string& text) {
    return {text.begin(), text.end()};
}

std::uint64_t checksumOf(std::initializer_list<std::string> pieces) {
    std::vector<std::vector<std::uint8_t>> bytes;
    for (const std::string& piece : pieces)
        bytes.push_back(bytesOf(piece));
    std::vector<std::span<const std::uint8_t>> spans(bytes.begin(), bytes.end());
    return tileChecksum(spans);
}

// Published values of 64-bit FNV-1a.
TEST(TileChecksum, IsFnv1aOverAllPieces) {
    EXPECT_EQ(checksumOf({}), 0xcbf29ce484222325ull);
    EXPECT_EQ(checksumOf({"a"}), 0xaf63dc4c8601ec8cull);
    EXPECT_EQ(checksumOf({"foobar"}), 0x85944171f73967e8ull);
    EXPECT_EQ(checksumOf({"foo", "", "bar"}), 0x85944171f73967e8ull);
}

class TileSwitch : public testing::Test {
  protected:
    // Map 12 had three tiles, one under a lower-case name; the new picture
    // has two.
    const TileFiles earlier = {{"MAP1200.SHP", bytesOf("earlier 00")},
                               {"MAP1223.SHP", bytesOf("earlier 23")},
                               {"map1201.shp", bytesOf("earlier 01, lower case")}};
    const TileFiles newTiles = {{"MAP1200.SHP", bytesOf("new 00, longer")},
                                {"MAP1201.SHP", bytesOf("new 01")}};

    TileFiles contents() const {
        TileFiles files;
        for (const fs::path& path : fs::directory_iterator(folder.path()))
            files[path.filename().string()] = test::bytesOf(path);
        return files;
    }

    test::TempFolder folder;
};

void move(const fs::path& folder, const std::string& from, const std::string& to) {
    fs::rename(folder / from, folder / to);
}

// The steps of a switch in their order; a kill may come after any of them.
const std::vector<std::function<void(const fs::path&)>> stepsOfASwitch = {
    [](const fs::path&) {}, // the record written, nothing moved
    [](const fs::path& f) { move(f, "MAP1200.SHP", ".MAP1200.SHP.old"); },
    [](const fs::path& f) {
        move(f, "MAP1223.SHP", ".MAP1223.SHP.old");
        move(f, "map1201.shp", ".map1201.shp.old");
    },
    [](const fs::path& f) { move(f, ".MAP1200.SHP.new", "MAP1200.SHP"); },
    [](const fs::path& f) { move(f, ".MAP1201.SHP.new", "MAP1201.SHP"); },
    [](const fs::path& f) {
        for (const char* name : {".MAP1200.SHP.old", ".MAP1223.SHP.old", ".map1201.shp.old"})
            fs::remove(f / name);
    },
};

class StoppedSwitch : public TileSwitch {
  protected:
    // The switch as a kill after the step left it; with the second new tile
    // cut short, when asked.
    void layStoppedSwitch(std::size_t stopped, bool cutShort) {
        for (const fs::path& path : fs::directory_iterator(folder.path()))
            fs::remove(path);
        test::layInterruptedSwitch(folder.path(), "MAP12", earlier, newTiles);
        if (cutShort) test::writeText(folder / ".MAP1201.SHP.new", "new 0");
        for (std::size_t step = 1; step <= stopped; ++step)
            stepsOfASwitch[step](folder.path());
    }
};

// Forward when every new tile is whole, else back (a new tile cut short can
// only be met before it was moved), and nothing left to do afterwards.
TEST_F(StoppedSwitch, AnInterruptedSwitchIsFinishedFromWhereverItStopped) {
    const std::string what =
        "A conversion into the tiles MAP12xx.SHP in " + folder.path().string() + " was interrupted";
    struct Case {
        bool cutShort;
        std::size_t steps;
        SwitchRecovery::Outcome outcome;
        const TileFiles& after;
        std::string told;
    };
    const Case cases[] = {
        {false, stepsOfASwitch.size(), SwitchRecovery::Outcome::Completed, newTiles,
         what + "; its new tiles have now been put in place."},
        {true, 4, SwitchRecovery::Outcome::RolledBack, earlier,
         what + " before its new tiles were whole; the earlier tiles have been put back."},
    };
    for (const Case& c : cases) {
        for (std::size_t stopped = 0; stopped < c.steps; ++stopped) {
            SCOPED_TRACE("stopped after step " + std::to_string(stopped) +
                         (c.cutShort ? ", a new tile cut short" : ""));
            layStoppedSwitch(stopped, c.cutShort);
            const SwitchRecovery recovery = finishTileSwitch(folder.path(), "MAP12");
            EXPECT_EQ(recovery.outcome, c.outcome);
            EXPECT_EQ(contents(), c.after);
            EXPECT_EQ(switchRecoveryText(folder.path(), "MAP12", recovery), c.told);
            EXPECT_EQ(finishTileSwitch(folder.path(), "MAP12").outcome,
                      SwitchRecovery::Outcome::None);
        }
    }
}

// What a record names is moved and removed: only this map's tiles, each once.
TEST_F(TileSwitch, ARecordThatNamesAnythingElseMovesNothing) {
    const std::string header = "Hexquill tile switch 1\n";
    const std::string good = test::recordLine("MAP1200.SHP", bytesOf("new 00, longer"));
    const std::vector<std::string> records = {
        header + good + "old ../MAP1200.SHP\nend\n",
        header + good + "old MAP1300.SHP\nend\n",
        header + test::recordLine("map1201.shp", bytesOf("new")) + "end\n",
        header + good + good + "end\n",
        header + good + "old map1201.shp\n",
        header + good + "end\nold map1201.shp\nend\n",
        "Hexquill tile switch 2\n" + good + "end\n",
        header + "new MAP1200.SHP 14 12345\nend\n",
        header + good + "old  map1201.shp\nend\n",
    };
    for (const std::string& record : records) {
        SCOPED_TRACE(record);
        for (const fs::path& path : fs::directory_iterator(folder.path()))
            fs::remove(path);
        test::layInterruptedSwitch(folder.path(), "MAP12", earlier, newTiles);
        test::writeText(folder / ".MAP12.switch", record);
        const TileFiles before = contents();
        const SwitchRecovery recovery = finishTileSwitch(folder.path(), "MAP12");
        EXPECT_EQ(recovery.outcome, SwitchRecovery::Outcome::Failed);
        EXPECT_EQ(recovery.failed, folder / ".MAP12.switch");
        EXPECT_EQ(contents(), before);
    }
}

// A switch that fails part-way goes back to the earlier tiles at once.
TEST_F(TileSwitch, ASwitchThatFailsPartWayIsUndone) {
    for (const auto& [name, bytes] : earlier)
        test::writeBytes(folder / name, bytes);
    // A third new tile, which had no earlier one in any case of its name.
    TileFiles tiles = newTiles;
    tiles["MAP1202.SHP"] = bytesOf("new 02");
    std::vector<StagedTile> staged;
    for (const auto& [name, bytes] : tiles) {
        test::writeBytes(folder / stagedTileName(name), bytes);
        const std::span<const std::uint8_t> whole(bytes);
        staged.push_back({name, bytes.size(), tileChecksum(std::span(&whole, 1))});
    }
    // A folder, not empty, where the last new tile would go.
    fs::create_directories(folder / "MAP1202.SHP" / "inside");
    const TileSwitchResult result = switchTiles(folder.path(), "MAP12", staged);
    EXPECT_TRUE(result.error);
    EXPECT_EQ(result.failed, folder / "MAP1202.SHP");
    EXPECT_TRUE(result.undone);
    fs::remove_all(folder / "MAP1202.SHP");
    EXPECT_EQ(contents(), earlier);
}

// A conversion finishes an interrupted one of its number first, and clears
// away new tiles a conversion killed before its record left.
TEST_F(TileSwitch, AConversionFinishesAnInterruptedOneFirst) {
    test::layInterruptedSwitch(folder.path(), "MAP12", earlier, newTiles);
    test::writeText(folder / ".MAP1322.SHP.new", "another map's: left alone");
    EXPECT_EQ(finishInterruptedConversion(folder.path(), "012"),
              "A conversion into the tiles MAP12xx.SHP in " + folder.path().string() +
                  " was interrupted; its new tiles have now been put in place.");
    EXPECT_EQ(finishInterruptedConversion(folder.path(), "12"), "");

    test::layInterruptedSwitch(folder.path(), "MAP12", earlier, newTiles);
    Canvas canvas;
    canvas.width = canvas.height = canvas.stride = 8;
    canvas.pixels.assign(64, 3);
    const TileConversion conversion = convertToTiles(canvas, 8, 8, "12", folder.path(), {});
    EXPECT_EQ(conversion.error, TileConversionError::None);
    EXPECT_EQ(conversion.recovery.outcome, SwitchRecovery::Outcome::Completed);
    const TileFiles files = contents();
    EXPECT_EQ(files.size(), 2u);
    EXPECT_TRUE(files.contains("MAP1200.SHP"));
    EXPECT_TRUE(files.contains(".MAP1322.SHP.new"));

    // Killed before its record: nothing of it is in place; the next one clears it.
    test::writeText(folder / ".MAP1201.SHP.new", "left by a conversion killed early");
    EXPECT_EQ(finishInterruptedConversion(folder.path(), "12"), "");
    EXPECT_FALSE(fs::exists(folder / ".MAP1201.SHP.new"));
}

} // namespace
} // namespace hq
