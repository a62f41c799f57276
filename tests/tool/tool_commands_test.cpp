/*
 * Runs hexquill-tool's commands through test::runToolWith and checks each exit code together with
 * the exact text on standard output and standard error. The cases cover compose, --version, the
 * Qt-less Windows build, usage errors, info, demo and the runToolAndFlush entry point. Failures
 * while reading or writing files end with 1 and usage errors with 2; the exit-code checks show
 * that the runs checked for 1 or 2 leave standard output empty where they check it. The demo tests
 * share one demo run, made once for the whole suite and removed after it.
 */
#include "common/file_io.h"
#include "common/no_hang.h"
#include "common/permission_bits.h"
#include "common/system_reasons.h"
#include "common/temp_folder.h"
#include "demo/demo_scenario.h"
#include "document/catalogues.h"
#include "graphics/composite_bitmap.h"
#include "graphics/map_graphics.h"
#include "graphics/shp_test_files.h"
#include "tool/map_file_bytes.h"
#include "tool/tool_run.h"

#include <array>
#include <cerrno>
#include <cstring>
#include <gtest/gtest.h>
#include <set>
#include <sstream>
#include <streambuf>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace hq {
namespace {

using Bytes = std::vector<std::uint8_t>;

using test::MapFileBytes;
using test::ToolRun;

// This only shortens the calls below; the arguments reach the tool unchanged.
ToolRun run(const std::vector<std::string>& args) {
    return test::runToolWith(args);
}

// Tiles go into shp and the picture into output, so output.entries() sees only what the tool
// wrote.
class ComposeCommand : public testing::Test {
  protected:
    test::TempFolder shp;
    test::TempFolder output;
    std::string outputFile() const { return (output / "picture.bmp").string(); }
    // Writes a 640 x 480 tile built by test::solidTile under the given name.
    void addTileTo(const std::string& name) {
        test::writeBytes(shp / name, test::solidTile(640, 480, 5, 6));
    }
    // Most tests write to the fixture's one picture path; the second overload takes any file name.
    ToolRun compose(const std::string& mapNumber) { return compose(mapNumber, outputFile()); }
    ToolRun compose(const std::string& mapNumber, const std::string& file) {
        return run({"compose", "--shp-folder", shp.path().string(), "--map-number", mapNumber,
                    "--output", file});
    }
};

// The second tile is named in lower case and is still used. Its tile sits below the first, which
// gives the 640 x 960 size line.
TEST_F(ComposeCommand, WritesWhatTheWindowWritesAndPrintsTheSize) {
    test::writeBytes(shp / "MAP0700.SHP", test::solidTile(640, 480, 5, 6));
    test::writeBytes(shp / "map0701.shp", test::solidTile(640, 480, 7, 8));

    const ToolRun result = compose("7");
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.out, "640 960\n");
    EXPECT_EQ(result.err, "");

    // The expected bytes come from the same in-process compose steps with the prefix MAP07, so the
    // command must match them byte for byte.
    Canvas canvas;
    clearCanvas(canvas);
    CompositeHeader header;
    setCompositeHeader(header);
    composeMapGraphics(shp.path(), "MAP07", canvas);
    EXPECT_EQ(test::bytesOf(outputFile()), compositeBitmapBytes(header, canvas));
}

// Names come as text (UTF-8 where the system's names are wide) and reach the
// file system whole, whatever their letters.
TEST_F(ComposeCommand, WritesUnderANameOfAnyLetters) {
    addTileTo("MAP0700.SHP");
    // The name is UTF-8 bytes outside ASCII. pathFromText turns it into a path, and the folder
    // must then list exactly this one name.
    const std::string name = "Karte-\xe5\x9c\xb0\xe5\x9b\xb3-\xc3\xa9t\xc3\xa9.bmp";
    const ToolRun result = compose("7", (output.path() / pathFromText(name)).string());
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(output.entries(), std::set<std::string>{name});
}

// With no tiles the picture is still written at full size: 1078 + 1920 * 1920 = 3687478 bytes,
// with every pixel byte 0.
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

// A tile whose header carries version "1.20" is skipped with a warning naming the file, and the
// run still ends with 0. Map number -5 looks for names starting MAP-5.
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
    // The map number must be a whole number. Letters, trailing characters, an empty value, 40000
    // and a fraction all end with 1 and some text on standard error.
    for (const char* number : {"seven", "7x", "", "40000", "1.5"}) {
        const ToolRun result = compose(number);
        EXPECT_EQ(result.exitCode, 1) << number;
        EXPECT_NE(result.err, "") << number;
    }
    // With the tile folder missing, no output file may appear.
    const ToolRun missingFolder =
        run({"compose", "--shp-folder", (output / "gone").string(), "--map-number", "7", "--output",
             (output / "x.bmp").string()});
    EXPECT_EQ(missingFolder.exitCode, 1);
    EXPECT_FALSE(std::filesystem::exists(output / "x.bmp"));
    // The reason for an output in a missing folder is the system's own words, as
    // test::noSuchFolderReason gives them.
    const ToolRun unwritable = run({"compose", "--shp-folder", shp.path().string(), "--map-number",
                                    "7", "--output", (output / "missing" / "x.bmp").string()});
    EXPECT_EQ(unwritable.exitCode, 1);
    EXPECT_EQ(unwritable.out, "");
    EXPECT_NE(unwritable.err.find("cannot write " + (output / "missing" / "x.bmp").string() + ": " +
                                  test::noSuchFolderReason()),
              std::string::npos)
        << unwritable.err;
}

#ifndef _WIN32 // permission bits and FIFOs are POSIX's
// The tile folder is made unreadable first, then the process tries to give up root's privileges.
// If that fails, root would list the folder anyway, so the test is skipped.
TEST_F(ComposeCommand, AFolderThatCannotBeListedIsReportedAndExitsWithOne) {
    addTileTo("MAP0700.SHP");

    const test::NoAccess unlistable(shp.path());
    const test::PermissionBitsApply asUser;
    if (!asUser.active()) GTEST_SKIP() << "cannot leave root's privileges here";
    const ToolRun result = compose("7");

    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err, "hexquill-tool: cannot list the folder " + shp.path().string() + ": " +
                              std::strerror(EACCES) + "\n");
}
#endif

// The whole output must be the program name, one space and the version, ending in a newline.
TEST(VersionOption, PrintsTheVersionTheBuildDefines) {
    // HEXQUILL_BUILD_VERSION is the project version as CMake writes it, e.g. "1.0.0".
    const ToolRun result = run({"--version"});
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.out, std::string("hexquill-tool ") + HEXQUILL_BUILD_VERSION + "\n");
    EXPECT_EQ(result.err, "");
}

#if defined(HEXQUILL_TOOL_WITHOUT_QT) && defined(_WIN32)
// The Windows build, which has no Qt, says what each Qt command would need and
// what it can do instead, and ends with 1.
TEST(CommandsWithoutQt, SayWhatTheyNeedAndWhatTheBuildCanDoInstead) {
    // Each command needing Qt names itself in the message and offers what this build can do
    // instead.
    const struct {
        std::vector<std::string> args;
        std::string message;
    } cases[] = {
        {{"render", "--map", "m.map", "--output", "m.png"},
         "hexquill-tool: render needs Qt, which this build does not have; compose writes the "
         "map's picture without its layers\n"},
        {{"remap", "--input", "p.png", "--output", "p.bmp"},
         "hexquill-tool: remap needs Qt, which this build does not have; convert without "
         "--remap cuts an 8-bit BMP into tiles\n"},
        {{"convert", "--remap", "--bmp", "p.png", "--map-number", "3", "--width", "640", "--height",
          "480", "--shp-folder", "s"},
         "hexquill-tool: convert needs Qt, which this build does not have; convert without "
         "--remap cuts an 8-bit BMP into tiles\n"},
    };
    for (const auto& c : cases) {
        const ToolRun result = run(c.args);
        EXPECT_EQ(result.exitCode, 1) << c.args[0];
        EXPECT_EQ(result.err, c.message);
        EXPECT_EQ(result.out, "");
    }
}
#endif

// The name becomes the test's name in the instantiation below, so every name must be unique.
struct UsageCase {
    std::string name;
    std::vector<std::string> args;
};

class WrongUsage : public testing::TestWithParam<UsageCase> {};

TEST_P(WrongUsage, ShowsUsageAndExitsWithTwo) {
#ifdef HEXQUILL_TOOL_WITHOUT_QT
    // In a build without Qt, render cases are skipped here, because render's options are parsed by
    // hexquill-tool-qt.
    if (!GetParam().args.empty() && GetParam().args[0] == "render")
        GTEST_SKIP() << "render's words are read by hexquill-tool-qt, which this build has not";
#endif
    const ToolRun result = run(GetParam().args);
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_NE(result.err.find("usage:"), std::string::npos);
    EXPECT_EQ(result.out, "");
}

// Each case must end with 2, mention "usage:" and leave standard output empty.
INSTANTIATE_TEST_SUITE_P(
    Arguments, WrongUsage,
    testing::Values(
        UsageCase{"NoCommand", {}}, UsageCase{"UnknownCommand", {"draw"}},
        UsageCase{"MissingOutput", {"compose", "--shp-folder", "x", "--map-number", "7"}},
        UsageCase{"OptionWithoutValue",
                  {"compose", "--shp-folder", "x", "--map-number", "7", "--output"}},
        UsageCase{"UnknownOption", {"compose", "--folder", "x"}},
        UsageCase{"InfoWithoutFile", {"info"}},
        UsageCase{"InfoWithTwoFiles", {"info", "a.map", "b.map"}},
        UsageCase{"DemoWithoutOutput", {"demo"}}, UsageCase{"DemoForceOnly", {"demo", "--force"}},
        UsageCase{"DemoOutputWithoutValue", {"demo", "--force", "--output"}},
        UsageCase{"DemoUnknownOption", {"demo", "--output", "x", "--map-number", "2"}},
        UsageCase{"RenderWithoutOutput", {"render", "--map", "a.map", "--shp-folder", "x"}},
        UsageCase{
            "RenderUnknownLayer",
            {"render", "--map", "a.map", "--shp-folder", "x", "--output", "a.png", "--rivers"}}),
    [](const auto& info) { return info.param.name; });

// Only columns 0 to 43 and rows 0 to 38 are counted: 44 * 39 = 1716 hexes. The hexes at column 44
// and row 39 are left out, so Clear is 1716 - 3 = 1713. Roads 4 and 65 both use E or W, giving the
// count of 2 in both the table and the warning.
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

#ifndef _WIN32 // permission bits and FIFOs are POSIX's
// The four cases are a 14370-byte file of zeros, a missing file, a folder and a FIFO. Each must
// end with 1 and the exact reason after the path.
TEST(InfoCommand, AFileThatCannotBeReadExitsWithOneAndTheReason) {
    test::TempFolder folder;
    test::writeBytes(folder / "SHORT.MAP", Bytes(14370, 0));
    ASSERT_EQ(::mkfifo((folder / "FIFO.MAP").c_str(), 0600), 0);
    struct Case {
        std::filesystem::path path;
        std::string reason;
    };
    const Case cases[] = {
        {folder / "SHORT.MAP", "is too short for a MAP file"},
        {folder / "NONE.MAP", std::string("cannot be read: ") + std::strerror(ENOENT)},
        {folder.path(), std::string("cannot be read: ") + std::strerror(EISDIR)},
        {folder / "FIFO.MAP", "cannot be read: not a regular file"},
    };
    for (const Case& c : cases) {
        // Run apart, so that a FIFO that is waited on fails instead of hanging.
        EXPECT_TRUE(test::passesWithoutHanging([&] {
            const ToolRun result = run({"info", c.path.string()});
            return result.exitCode == 1 && result.out.empty() &&
                   result.err == "hexquill-tool: " + c.path.string() + " " + c.reason + "\n";
        })) << c.path;
    }
}
#endif

// The thirteen files of the demo map, in the order the command lists them.
const std::vector<std::string> demoFileNames = {
    "maps/MAP01.MAP",  "shp/MAP0100.SHP", "shp/MAP0101.SHP", "shp/MAP0102.SHP", "shp/MAP0103.SHP",
    "shp/MAP0110.SHP", "shp/MAP0111.SHP", "shp/MAP0112.SHP", "shp/MAP0113.SHP", "shp/MAP0120.SHP",
    "shp/MAP0121.SHP", "shp/MAP0122.SHP", "shp/MAP0123.SHP"};

// make_preferred turns the slashes into the system's own separator, as the tool prints the paths.
std::string listing(const std::filesystem::path& folder) {
    std::string lines;
    for (const std::string& name : demoFileNames)
        lines += (folder / std::filesystem::path(name).make_preferred()).string() + "\n";
    return lines;
}

// One demo run shared by the tests below: making the map takes a moment.
class DemoCommand : public testing::Test {
  protected:
    // The demo is made once for the whole suite into one folder. Both objects are created here and
    // deleted in TearDownTestSuite.
    static void SetUpTestSuite() {
        folder_ = new test::TempFolder;
        firstRun_ = new ToolRun(run({"demo", "--output", folder_->path().string()}));
    }
    static void TearDownTestSuite() {
        delete firstRun_;
        delete folder_;
    }
    static const test::TempFolder& folder() { return *folder_; }
    static const ToolRun& firstRun() { return *firstRun_; }

  private:
    // These are null until SetUpTestSuite runs, so folder() and firstRun() are only valid inside
    // the suite's tests.
    static inline test::TempFolder* folder_ = nullptr;
    static inline ToolRun* firstRun_ = nullptr;
};

TEST_F(DemoCommand, WritesTheThirteenFilesAndListsThem) {
    EXPECT_EQ(firstRun().exitCode, 0);
    EXPECT_EQ(firstRun().out, listing(folder().path()));
    EXPECT_EQ(firstRun().err, "");
}

// The second run writes into folders that do not exist yet. Its thirteen files must match the
// first run's byte for byte.
TEST_F(DemoCommand, WritesTheSameBytesEveryRun) {
    test::TempFolder other;
    const std::filesystem::path nested = other / "new" / "place";
    const ToolRun second = run({"demo", "--force", "--output", nested.string()});
    EXPECT_EQ(second.exitCode, 0);
    EXPECT_EQ(second.out, listing(nested));
    for (const std::string& name : demoFileNames)
        EXPECT_TRUE(test::bytesOf(nested / name) == test::bytesOf(folder() / name)) << name;
}

TEST_F(DemoCommand, InfoListsEveryTerrainTypeWithoutWarnings) {
    const ToolRun info = run({"info", (folder() / "maps" / "MAP01.MAP").string()});
    EXPECT_EQ(info.exitCode, 0);
    EXPECT_EQ(info.err, "");
    EXPECT_NE(info.out.find("map number: 1\n"), std::string::npos);
    const TerrainCatalogue catalogue = fillTerrainCatalogue();
    std::vector<std::string> names = {"Clear", "City", "Forest", "Hill", "Ocean", "River"};
    // Each entry of demoTerrains indexes the catalogue's names; those must appear too, beyond the
    // six fixed ones.
    for (std::int16_t terrain : demo::demoTerrains)
        names.push_back(catalogue.terrainNames[static_cast<std::size_t>(terrain)]);
    for (const std::string& name : names)
        EXPECT_NE(info.out.find("\n  " + name + ": "), std::string::npos) << name;
}

TEST_F(DemoCommand, HasNoMapProblems) {
    const ToolRun check = run({"check", (folder() / "maps" / "MAP01.MAP").string()});
    EXPECT_EQ(check.exitCode, 0);
    EXPECT_EQ(check.out, "");
    EXPECT_EQ(check.err, "");
}

// One existing tile blocks the whole run without --force. The tile keeps its text and no other
// file or folder appears.
TEST_F(DemoCommand, RefusesToOverwriteWithoutForce) {
    test::TempFolder target;
    std::filesystem::create_directories(target / "shp");
    const std::filesystem::path existing = target / "shp" / "MAP0123.SHP";
    test::writeText(existing, "mine");

    const ToolRun refused = run({"demo", "--output", target.path().string()});
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_EQ(refused.out, "");
    EXPECT_NE(refused.err.find(existing.string()), std::string::npos);
    EXPECT_EQ(test::textOf(existing), "mine");
    EXPECT_EQ(target.entries(), (std::set<std::string>{"shp"}));

    const ToolRun forced = run({"demo", "--output", target.path().string(), "--force"});
    EXPECT_EQ(forced.exitCode, 0);
    EXPECT_EQ(forced.out, listing(target.path()));
    // With --force the tile is replaced by the same bytes the shared demo run wrote.
    EXPECT_TRUE(test::bytesOf(existing) == test::bytesOf(folder() / "shp" / "MAP0123.SHP"));
}

TEST_F(DemoCommand, UnwritableFolderExitsWithOne) {
    test::TempFolder target;
    test::writeText(target / "taken", "a file, not a folder");
    // The output names a file where a folder is needed, so writing fails with exit code 1.
    const ToolRun result = run({"demo", "--output", (target / "taken").string()});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.out, "");
    EXPECT_NE(result.err.find("cannot write"), std::string::npos);
}

// Keeps what is written in its buffer and fails when it must pass it on, as a
// full disk does for a program's buffered standard output.
class FullDevice : public std::streambuf {
  public:
    // Writes land in a 64 KiB buffer. When it is full, overflow reports end-of-file, and sync
    // returns -1 whenever the stream is flushed.
    FullDevice() { setp(buffer_.data(), buffer_.data() + buffer_.size()); }

  protected:
    int_type overflow(int_type) override { return traits_type::eof(); }
    int sync() override { return -1; }

  private:
    std::array<char, 65536> buffer_{};
};

TEST(RunToolAndFlush, OutputThatCannotBeWrittenFailsTheCommand) {
    FullDevice device;
    std::ostream full(&device);
    std::ostringstream err;
    const std::vector<std::string> help = {"help"};
    // The help text only fails when it is passed on, so the failure comes from the flush.
    // runToolAndFlush turns that into exit code 1 and its own message.
    EXPECT_EQ(runToolAndFlush(help, full, err, test::qtCommands), 1);
    EXPECT_EQ(err.str(), "hexquill-tool: cannot write the results to the output\n");

    std::ostringstream out;
    // An ordinary string stream takes the same help text and the result is 0.
    EXPECT_EQ(runToolAndFlush(help, out, err, test::qtCommands), 0);
    EXPECT_NE(out.str().find("usage:"), std::string::npos);

    // A new stream on the same failing device shows that the unknown command still returns 2 with
    // this device.
    std::ostream fullAgain(&device);
    EXPECT_EQ(runToolAndFlush(std::vector<std::string>{"draw"}, fullAgain, err, test::qtCommands),
              2);
}

} // namespace
} // namespace hq
