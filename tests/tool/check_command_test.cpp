/*
 * Runs the hexquill-tool check command on MAP files built with MapFileBytes and compares its
 * stdout, stderr and exit code through test::runToolWith. The parameterised cases each set a few
 * hexes and expect one line per problem, prefixed with the file's path. Other fixtures check
 * several files in one run, wrong argument lists, and the --fix option, which writes a copy with
 * completed roads. The exit codes seen are 0 when nothing is found, 1 when problems are printed,
 * and 2 for usage errors or an unreadable file, with 2 winning over 1.
 */
#include "common/system_reasons.h"
#include "common/temp_folder.h"
#include "tool/map_file_bytes.h"
#include "tool/tool_run.h"

#include <cerrno>
#include <cstring>
#include <gtest/gtest.h>
#include <set>
#include <string>
#include <vector>

namespace hq {
namespace {

using test::MapFileBytes;
using test::ToolRun;

// One hex of a hand-made map: column, row, terrain, road mask.
struct HexValues {
    int column;
    int row;
    // In the cases, 0, 3, 9 and 16 pass, while 17, 23, 40, 255, -2 and 300 are each reported as
    // unknown terrain.
    int terrain;
    // The bits used are N 1, NE 2, E 4, SE 8, S 16, SW 32, W 64 and NW 128. E and W are reported
    // as invalid, and 256 is reported as an invalid mask.
    int roads;
};

struct CheckCase {
    std::string name;
    std::vector<HexValues> hexes; // every other hex is Clear without roads
    std::string lines;            // after "MAP07.MAP:" on each line
    // 0 when lines is empty, else 1, the exit code of a check that found problems.
    int exitCode;
};

// The neighbours below are worked out from the lattice's boxes by hand: odd
// columns sit half a hex lower, so hex (5,5) has its centre at y 275 and (6,5)
// at y 250; the NE neighbour of (5,5) is the column-6 hex whose centre is 25
// pixels higher, (6,5), and that of (6,5) is (7,4).
const CheckCase checkCases[] = {
    {"CleanMap", {}, "", 0},
    {"OddColumnN", {{5, 5, 0, 1}}, "5,5: road N has no partner in 5,4\n", 1},
    {"OddColumnNE", {{5, 5, 0, 2}}, "5,5: road NE has no partner in 6,5\n", 1},
    {"OddColumnSE", {{5, 5, 0, 8}}, "5,5: road SE has no partner in 6,6\n", 1},
    {"OddColumnS", {{5, 5, 0, 16}}, "5,5: road S has no partner in 5,6\n", 1},
    {"OddColumnSW", {{5, 5, 0, 32}}, "5,5: road SW has no partner in 4,6\n", 1},
    {"OddColumnNW", {{5, 5, 0, 128}}, "5,5: road NW has no partner in 4,5\n", 1},
    {"EvenColumnN", {{6, 5, 0, 1}}, "6,5: road N has no partner in 6,4\n", 1},
    {"EvenColumnNE", {{6, 5, 0, 2}}, "6,5: road NE has no partner in 7,4\n", 1},
    {"EvenColumnSE", {{6, 5, 0, 8}}, "6,5: road SE has no partner in 7,5\n", 1},
    {"EvenColumnS", {{6, 5, 0, 16}}, "6,5: road S has no partner in 6,6\n", 1},
    {"EvenColumnSW", {{6, 5, 0, 32}}, "6,5: road SW has no partner in 5,5\n", 1},
    {"EvenColumnNW", {{6, 5, 0, 128}}, "6,5: road NW has no partner in 5,4\n", 1},
    {"IssueExample", {{12, 7, 0, 2}}, "12,7: road NE has no partner in 13,6\n", 1},
    {"RoadsWithPartnersOnEverySide",
     {{5, 5, 0, 1 | 2 | 8 | 16 | 32 | 128},
      {5, 4, 0, 16},
      {6, 5, 0, 32},
      {6, 6, 0, 128},
      {5, 6, 0, 1},
      {4, 6, 0, 2},
      {4, 5, 0, 8}},
     "",
     0},
    {"BothEndsReportedWhenEachPointsElsewhere",
     {{5, 5, 0, 2}, {6, 5, 0, 2}},
     "5,5: road NE has no partner in 6,5\n6,5: road NE has no partner in 7,4\n",
     1},
    {"RoadsOffTheTopLeftCorner", {{0, 0, 0, 1 | 32 | 128}, {1, 0, 0, 1}}, "", 0},
    {"RoadsOffTheBottomRightCorner", {{43, 38, 0, 2 | 8 | 16}}, "", 0},
    {"RoadsIntoColumn44AndRow39LeadOffTheMap",
     {{43, 5, 0, 2 | 8}, {7, 38, 0, 16}, {2, 0, 0, 1 | 2}},
     "",
     0},
    {"EdgeHexesStillHaveNeighboursInside",
     {{3, 0, 0, 2}, {42, 38, 0, 8}, {0, 20, 0, 2}},
     "0,20: road NE has no partner in 1,19\n"
     "3,0: road NE has no partner in 4,0\n"
     "42,38: road SE has no partner in 43,38\n",
     1},
    {"EastAndWestBits",
     {{3, 3, 0, 4}, {3, 4, 0, 64}, {3, 5, 0, 4 | 64}},
     "3,3: invalid road bits (E or W)\n"
     "3,4: invalid road bits (E or W)\n"
     "3,5: invalid road bits (E or W)\n",
     1},
    {"UnknownTerrain",
     {{8, 1, 16, 0}, {8, 2, 17, 0}, {8, 3, 23, 0}, {8, 4, 255, 0}, {8, 5, -2, 0}, {8, 6, 300, 0}},
     "8,2: unknown terrain 17\n"
     "8,3: unknown terrain 23\n"
     "8,4: unknown terrain 255\n"
     "8,5: unknown terrain -2\n"
     "8,6: unknown terrain 300\n",
     1},
    {"MaskBeyondTheCatalogue", {{9, 9, 0, 256}}, "9,9: invalid road mask 256\n", 1},
    {"ColumnThenRowOrderAndEachHexsProblemsInOrder",
     {{4, 2, 20, 0}, {3, 10, 0, 4}, {3, 2, 40, 1 | 64 | 16}, {3, 1, 0, 16}},
     "3,2: road S has no partner in 3,3\n"
     "3,2: invalid road bits (E or W)\n"
     "3,2: unknown terrain 40\n"
     "3,10: invalid road bits (E or W)\n"
     "4,2: unknown terrain 20\n",
     1},
    {"RecordsOutsideTheOverlayAreNotChecked",
     {{44, 3, 40, 1 | 4}, {10, 39, 99, 64 | 1}, {44, 39, 17, 300}, {44, 10, 0, 128}},
     "",
     0},
};

// Each parameter gets its own TempFolder, so every case writes MAP07.MAP afresh.
class CheckCommand : public testing::TestWithParam<CheckCase> {
  protected:
    test::TempFolder folder;
};

// Hexes are laid on an otherwise clear map, and the expected stdout is built from the case's lines
// with the real path put in front.
TEST_P(CheckCommand, PrintsEveryProblemHexByHex) {
    MapFileBytes map;
    for (const HexValues& hex : GetParam().hexes)
        map.hex(hex.column, hex.row, hex.terrain, hex.roads);
    const std::string path = (folder / "MAP07.MAP").string();
    test::writeBytes(path, map.bytes());

    const ToolRun result = test::runToolWith({"check", path});

    std::string expected;
    std::size_t start = 0;
    const std::string& lines = GetParam().lines;
    // Each piece runs up to and including its newline (end - start + 1), so "5,5: road N …\n"
    // becomes "<path>:5,5: road N …\n". An empty lines value gives an empty expectation, and any
    // text after the last newline would be dropped.
    for (std::size_t end; (end = lines.find('\n', start)) != std::string::npos; start = end + 1)
        expected += path + ":" + lines.substr(start, end - start + 1);
    EXPECT_EQ(result.out, expected);
    // Problems go to stdout only; stderr stays empty even when the exit code is 1.
    EXPECT_EQ(result.err, "");
    EXPECT_EQ(result.exitCode, GetParam().exitCode);
}

// The case names become the test names, so each must be unique and made of identifier characters.
INSTANTIATE_TEST_SUITE_P(HandMadeMaps, CheckCommand, testing::ValuesIn(checkCases),
                         [](const auto& info) { return info.param.name; });

class CheckSeveralFiles : public testing::Test {
  protected:
    // Writes the map under the given name in the fixture's folder and returns the path string the
    // tool will print.
    std::string write(const std::string& name, const MapFileBytes& map) {
        const std::filesystem::path path = folder / name;
        test::writeBytes(path, map.bytes());
        return path.string();
    }
    test::TempFolder folder;
};

TEST_F(CheckSeveralFiles, EachFileNamesItsOwnLinesAndTheWorstOutcomeCounts) {
    MapFileBytes clean;
    MapFileBytes roadless;
    roadless.hex(2, 2, 0, 8);
    const std::string a = write("A.MAP", clean);
    const std::string b = write("B.MAP", roadless);
    const std::string c = write("C.MAP", clean);
    const std::string shortFile = (folder / "SHORT.MAP").string();
    // All zeros, and too short for the tool to read as a MAP file, which the stderr check below
    // expects.
    test::writeBytes(shortFile, std::vector<std::uint8_t>(14370, 0));
    const std::string missing = (folder / "NONE.MAP").string();

    const ToolRun cleanOnes = test::runToolWith({"check", a, c});
    EXPECT_EQ(cleanOnes.exitCode, 0);
    EXPECT_EQ(cleanOnes.out, "");

    const ToolRun mixed = test::runToolWith({"check", a, b, c});
    EXPECT_EQ(mixed.exitCode, 1);
    // Clean files print nothing; only B's problem appears, prefixed with B's own path.
    EXPECT_EQ(mixed.out, b + ":2,2: road SE has no partner in 3,2\n");

    // An unreadable file is reported and the others are still checked.
    const ToolRun unreadable = test::runToolWith({"check", shortFile, b, missing});
    // The unreadable files give 2, which outranks B's 1. B is still checked between them, and
    // stderr lists the two failures in argument order.
    EXPECT_EQ(unreadable.exitCode, 2);
    EXPECT_EQ(unreadable.out, b + ":2,2: road SE has no partner in 3,2\n");
    EXPECT_EQ(unreadable.err, "hexquill-tool: " + shortFile +
                                  " is too short for a MAP file\n"
                                  "hexquill-tool: " +
                                  missing + " cannot be read: " + test::noSuchFileReason() + "\n");
}

TEST(CheckUsage, WrongWordsShowTheUsageAndExitWithTwo) {
    // Each list misuses the command: no file, --fix without a map or without its value, two maps
    // with --fix, --fix given twice, or an unknown option.
    const std::vector<std::vector<std::string>> wrong = {
        {"check"},
        {"check", "--fix", "OUT.MAP"},
        {"check", "A.MAP", "--fix"},
        {"check", "--fix", "OUT.MAP", "A.MAP", "B.MAP"},
        {"check", "--fix", "X.MAP", "--fix", "Y.MAP", "A.MAP"},
        {"check", "--all", "A.MAP"},
    };
    for (const auto& args : wrong) {
        const ToolRun result = test::runToolWith(args);
        // The argument count is printed on failure to tell the rows apart.
        EXPECT_EQ(result.exitCode, 2) << args.size();
        EXPECT_NE(result.err.find("usage:"), std::string::npos);
        EXPECT_EQ(result.out, "");
    }
}

class CheckFix : public testing::Test {
  protected:
    // A map whose carried bytes are all set, so that any byte the fix should
    // leave alone but does not shows.
    static MapFileBytes framedMap() {
        // Prelude, tail and reserved bytes are all filled, so comparing whole byte images catches
        // any change the fix should not make.
        MapFileBytes map;
        map.prelude(7, 3, -2, {0xa1, 0xa2, 0xa3, 0xa4});
        for (std::size_t i = 0; i < 1761; ++i)
            map.tail(i, static_cast<std::uint8_t>(i * 7 + 1));
        // (6,5) is a hex whose roads the fix changes, so its reserved bytes must survive; (44,39)
        // lies outside the checked area.
        map.reserved(6, 5, 0x51, 0x52, 0x53);
        map.reserved(44, 39, 0xe1, 0xe2, 0xe3);
        return map;
    }
    std::filesystem::path input() const { return folder / "MAP07.MAP"; }
    std::filesystem::path output() const { return folder / "fixed.map"; }
    test::TempFolder folder;
};

// Traced: (5,5) NE gives (6,5) SW 32 and SE gives (6,6) NW 128; (7,5) SW gives (6,6) NE 2 and NW
// gives (6,5) SE 8; (6,6) N gives (6,5) S 16. So (6,5) becomes 64|32|16|8 and (6,6) becomes
// 1|128|2.
TEST_F(CheckFix, CompletesEveryOneSidedRoadAndChangesNothingElse) {
    MapFileBytes given = framedMap();
    given.hex(5, 5, 3, 2 | 8);    // NE to (6,5), SE to (6,6)
    given.hex(6, 5, 9, 64);       // W bit, no road back yet
    given.hex(7, 5, 0, 32 | 128); // SW to (6,6), NW to (6,5)
    given.hex(6, 6, 23, 1);       // N to (6,5), which lacks S
    given.hex(20, 20, 0, 16 | 1); // S to (20,21), N to (20,19)
    given.hex(20, 21, 0, 1);      // the S road's partner is there
    // Column 44 is off the map, so this NE road has no partner to complete.
    given.hex(43, 10, 0, 2);      // leads off the map: left alone
    given.hex(44, 10, 0, 128);    // not checked, not fixed
    test::writeBytes(input(), given.bytes());

    // Each partner gets the bit of the side facing the hex; (6,5) is pointed
    // at from three sides and (6,6) from two.
    MapFileBytes expected = framedMap();
    expected.hex(5, 5, 3, 2 | 8);
    expected.hex(6, 5, 9, 64 | 32 | 16 | 8); // SW to (5,5), S to (6,6), SE to (7,5)
    expected.hex(7, 5, 0, 32 | 128);
    expected.hex(6, 6, 23, 1 | 128 | 2); // NW to (5,5), NE to (7,5)
    expected.hex(20, 20, 0, 16 | 1);
    expected.hex(20, 21, 0, 1);
    // The N road of (20,20) gains its S partner at (20,19); only the road mask there is set.
    expected.roads(20, 19, 16);
    expected.hex(43, 10, 0, 2);
    expected.hex(44, 10, 0, 128);

    // --fix is followed by the copy's path, then the map to check; the input file is only read.
    const ToolRun result =
        test::runToolWith({"check", "--fix", output().string(), input().string()});
    EXPECT_EQ(test::bytesOf(output()), expected.bytes());
    EXPECT_EQ(test::bytesOf(input()), given.bytes()) << "the original stays as it was";
    // What is left is what a fix of roads cannot mend.
    EXPECT_EQ(result.out, output().string() + ":6,5: invalid road bits (E or W)\n" +
                              output().string() + ":6,6: unknown terrain 23\n");
    EXPECT_EQ(result.err, "");
    EXPECT_EQ(result.exitCode, 1);
}

TEST_F(CheckFix, ACopyWithoutProblemsLeftExitsWithZero) {
    MapFileBytes given = framedMap();
    given.hex(12, 7, 0, 2);
    test::writeBytes(input(), given.bytes());
    MapFileBytes expected = framedMap();
    expected.hex(12, 7, 0, 2);
    // (12,7) NE points to (13,6), which gains SW 32, the same pairing as the IssueExample case.
    expected.roads(13, 6, 32);

    // The option may follow the file; fixing in place is allowed.
    const ToolRun result =
        test::runToolWith({"check", input().string(), "--fix", input().string()});
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(test::bytesOf(input()), expected.bytes());
    EXPECT_EQ(folder.entries(), (std::set<std::string>{"MAP07.MAP"})) << "no temporary file left";
}

// Both failures leave no copy: a map too short to read stops the run before any write, and a
// missing target folder fails the write.
TEST_F(CheckFix, AnUnreadableMapOrUnwritableCopyExitsWithTwoAndWritesNothing) {
    test::writeBytes(input(), std::vector<std::uint8_t>(100, 0));
    const ToolRun shortMap =
        test::runToolWith({"check", "--fix", output().string(), input().string()});
    EXPECT_EQ(shortMap.exitCode, 2);
    EXPECT_EQ(shortMap.err,
              "hexquill-tool: " + input().string() + " is too short for a MAP file\n");
    EXPECT_FALSE(std::filesystem::exists(output()));

    // A full map this time, so the write of the copy is the only thing that fails.
    test::writeBytes(input(), framedMap().bytes());
    const std::filesystem::path nowhere = folder / "missing" / "fixed.map";
    const ToolRun unwritable =
        test::runToolWith({"check", "--fix", nowhere.string(), input().string()});
    EXPECT_EQ(unwritable.exitCode, 2);
    EXPECT_EQ(unwritable.out, "");
    EXPECT_EQ(unwritable.err, "hexquill-tool: cannot write " + nowhere.string() + ": " +
                                  test::noSuchFolderReason() + "\n");
}

} // namespace
} // namespace hq
