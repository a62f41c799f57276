#include "common/temp_folder.h"
#include "graphics/composite_bitmap.h"
#include "graphics/map_graphics.h"
#include "graphics/shp_test_files.h"
#include "tool/tool_commands.h"

#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <vector>

namespace hq {
namespace {

using Bytes = std::vector<std::uint8_t>;

struct ToolRun {
    int exitCode;
    std::string out;
    std::string err;
};

ToolRun run(std::vector<std::string> args) {
    std::ostringstream out;
    std::ostringstream err;
    const int code = runTool(args, out, err);
    return {code, out.str(), err.str()};
}

class ComposeCommand : public testing::Test {
  protected:
    test::TempFolder shp;
    test::TempFolder output;
    std::string outputFile() const { return (output / "picture.bmp").string(); }
    ToolRun compose(const std::string& mapNumber) {
        return run({"compose", "--shp-folder", shp.path().string(), "--map-number", mapNumber,
                    "--output", outputFile()});
    }
};

TEST_F(ComposeCommand, WritesWhatTheWindowWritesAndPrintsTheSize) {
    test::writeBytes(shp / "MAP0700.SHP", test::solidTile(640, 480, 5, 6));
    test::writeBytes(shp / "map0701.shp", test::solidTile(640, 480, 7, 8));

    const ToolRun result = compose("7");
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.out, "640 960\n");
    EXPECT_EQ(result.err, "");

    Canvas canvas;
    clearCanvas(canvas);
    CompositeHeader header;
    setCompositeHeader(header);
    composeMapGraphics(shp.path(), "MAP07", canvas);
    EXPECT_EQ(test::bytesOf(outputFile()), compositeBitmapBytes(header, canvas));
}

TEST_F(ComposeCommand, NoTilesGiveABlackPictureAndAWarning) {
    const ToolRun result = compose("12");
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.out, "0 0\n");
    EXPECT_EQ(result.err, "warning: I haven't found ANY graphics files for this map, check your "
                          "FolderSettings.\n");
    const Bytes file = test::bytesOf(outputFile());
    ASSERT_EQ(file.size(), 3687478u);
    EXPECT_TRUE(std::all_of(file.begin() + 1078, file.end(), [](auto p) { return p == 0; }));
}

TEST_F(ComposeCommand, RejectedTileGivesAWarningLine) {
    test::HandMadeShp bad;
    bad.version = "1.20";
    test::writeBytes(shp / "MAP-500.SHP", test::shpBytes(bad));
    const ToolRun result = compose("-5");
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.out, "0 0\n");
    EXPECT_EQ(result.err, "warning: SHP-Header is missing on file: " +
                              (shp / "MAP-500.SHP").string() + " - file is not displayed.\n");
}

TEST_F(ComposeCommand, BadInputExitsWithOne) {
    for (const char* number : {"seven", "7x", "", "40000", "1.5"}) {
        const ToolRun result = compose(number);
        EXPECT_EQ(result.exitCode, 1) << number;
        EXPECT_NE(result.err, "") << number;
    }
    const ToolRun missingFolder =
        run({"compose", "--shp-folder", (output / "gone").string(), "--map-number", "7", "--output",
             (output / "x.bmp").string()});
    EXPECT_EQ(missingFolder.exitCode, 1);
    EXPECT_FALSE(std::filesystem::exists(output / "x.bmp"));
    const ToolRun unwritable = run({"compose", "--shp-folder", shp.path().string(), "--map-number",
                                    "7", "--output", (output / "missing" / "x.bmp").string()});
    EXPECT_EQ(unwritable.exitCode, 1);
    EXPECT_EQ(unwritable.out, "");
}

TEST(VersionOption, PrintsTheVersionTheBuildDefines) {
    // HEXQUILL_BUILD_VERSION is the project version as CMake writes it, e.g. "1.0.0".
    const ToolRun result = run({"--version"});
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.out, std::string("hexquill-tool ") + HEXQUILL_BUILD_VERSION + "\n");
    EXPECT_EQ(result.err, "");
}

struct UsageCase {
    std::string name;
    std::vector<std::string> args;
};

class WrongUsage : public testing::TestWithParam<UsageCase> {};

TEST_P(WrongUsage, ShowsUsageAndExitsWithTwo) {
    const ToolRun result = run(GetParam().args);
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_NE(result.err.find("usage:"), std::string::npos);
    EXPECT_EQ(result.out, "");
}

INSTANTIATE_TEST_SUITE_P(
    Arguments, WrongUsage,
    testing::Values(UsageCase{"NoCommand", {}}, UsageCase{"UnknownCommand", {"draw"}},
                    UsageCase{"MissingOutput",
                              {"compose", "--shp-folder", "x", "--map-number", "7"}},
                    UsageCase{"OptionWithoutValue",
                              {"compose", "--shp-folder", "x", "--map-number", "7", "--output"}},
                    UsageCase{"UnknownOption", {"compose", "--folder", "x"}},
                    UsageCase{"InfoWithoutFile", {"info"}},
                    UsageCase{"InfoWithTwoFiles", {"info", "a.map", "b.map"}}),
    [](const auto& info) { return info.param.name; });

// A MAP file put together by hand: 10 prelude bytes, 45 x 40 records of 7 bytes
// (terrain, roads, three carried bytes), 1761 tail bytes.
class MapFileBytes {
  public:
    MapFileBytes() : bytes_(14371, 0) {}
    void prelude(int mapNumber, int word1, int word2, Bytes carried) {
        put16(0, mapNumber);
        put16(2, word1);
        put16(4, word2);
        std::copy(carried.begin(), carried.end(), bytes_.begin() + 6);
    }
    void hex(int column, int row, int terrain, int roads) {
        const std::size_t offset = 10 + 7 * static_cast<std::size_t>(row * 45 + column);
        put16(offset, terrain);
        put16(offset + 2, roads);
    }
    const Bytes& bytes() const { return bytes_; }

  private:
    void put16(std::size_t offset, int value) {
        bytes_[offset] = static_cast<std::uint8_t>(value & 0xff);
        bytes_[offset + 1] = static_cast<std::uint8_t>((value >> 8) & 0xff);
    }
    Bytes bytes_;
};

TEST(InfoCommand, CountsTheShownHexesAndWarns) {
    test::TempFolder folder;
    MapFileBytes map;
    map.prelude(7, 3, -2, {0x01, 0x02, 0xA3, 0x04});
    map.hex(0, 0, 1, 0);   // City
    map.hex(43, 38, 1, 0); // City, last shown hex
    map.hex(5, 5, 40, 0);  // a value without a name
    map.hex(44, 0, 40, 4); // column 44 and row 39 are never shown
    map.hex(0, 39, 40, 64);
    map.hex(2, 2, 0, 17); // N-S
    map.hex(3, 3, 0, 4);  // E
    map.hex(4, 4, 0, 65); // N and W
    test::writeBytes(folder / "MAP07.MAP", map.bytes());

    const ToolRun result = run({"info", (folder / "MAP07.MAP").string()});
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.out, "map number: 7\n"
                          "prelude words: 3 -2\n"
                          "prelude bytes: 01 02 A3 04\n"
                          "terrain (hexes of 1716):\n"
                          "  Clear: 1713\n"
                          "  City: 2\n"
                          "  unnamed terrain 40: 1\n"
                          "roads (hexes of 1716):\n"
                          "  NONE: 1713\n"
                          "  Error - Roads West or East has been used: 2\n"
                          "  N-S: 1\n");
    EXPECT_EQ(result.err, "warning: 1 hexes have a terrain value without a name\n"
                          "warning: 2 hexes use the road bits E or W\n");
}

TEST(InfoCommand, MissingOrShortFileExitsWithOne) {
    test::TempFolder folder;
    test::writeBytes(folder / "SHORT.MAP", Bytes(14370, 0));
    for (const auto& path : {folder / "SHORT.MAP", folder / "NONE.MAP", folder.path()}) {
        const ToolRun result = run({"info", path.string()});
        EXPECT_EQ(result.exitCode, 1) << path;
        EXPECT_NE(result.err.find(path.string()), std::string::npos);
        EXPECT_EQ(result.out, "");
    }
}

} // namespace
} // namespace hq
