/*
 * Runs the tool's guess and learn commands against the demo scenario. A suite-wide setup writes
 * the demo files once and builds begun.map: the demo map with its overlay hexes blanked except 86
 * chosen examples, and with marked reserved bytes. It also writes the examples' list. The tests
 * guess from that map and check the result byte by byte, and against the demo document as truth.
 * GuessRefusal shares the setup and checks that bad command lines give an exit code and a message
 * and write no output file.
 */
#include "analysis/guess_evaluation.h"
#include "analysis/map_problems.h"
#include "common/temp_folder.h"
#include "demo/demo_files.h"
#include "demo/demo_scenario.h"
#include "document/map_file.h"
#include "tool/tool_run.h"

#include <cstdio>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

namespace hq {
namespace {

using test::runToolWith;
using test::ToolRun;

// Reads the whole file as bytes. A file that can't be opened gives an empty vector rather than an
// error.
std::vector<std::uint8_t> fileBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The same bytes as a string, for the report and style texts.
std::string fileText(const std::filesystem::path& path) {
    const std::vector<std::uint8_t> bytes = fileBytes(path);
    return {bytes.begin(), bytes.end()};
}

// The demo map's tiles, and a copy of its map in which only 86 hexes (chosen
// as a user would) keep their terrain and roads: the rest are blank, as on a
// map whose maker has only begun. Every record carries reserved bytes of its
// own, which a guess must leave alone.
class GuessCommand : public testing::Test {
  protected:
    // Runs once per suite. The heap objects, reached through static pointers, outlive the single
    // tests and are freed in TearDownTestSuite.
    static void SetUpTestSuite() {
        folder_ = new test::TempFolder;
        ASSERT_EQ(demo::writeDemoFiles(folder_->path() / "demo", true).error,
                  demo::DemoWriteError::None);
        // The full demo document, which guesses are scored against.
        truth_ = new MapDocument(demo::makeDemoScenario().document);
        examples_ =
            new std::vector<HexExample>(chooseExamples(*truth_, 86, ExampleSpread::Random, 11));
        MapDocument begun = *truth_;
        // Gives each record reserved bytes built from its index g: the low byte, the high byte,
        // then 5. For g = 300 that is {44, 1, 5}, so a guess that moved or cleared these bytes
        // would show.
        for (std::size_t g = 0; g < begun.grid.size(); ++g)
            begun.grid[g].reserved = {static_cast<std::uint8_t>(g),
                                      static_cast<std::uint8_t>(g >> 8), 5};
        // Blanks terrain and roads on every overlay hex. The loop below then puts the examples'
        // values back from the truth.
        for (int i = 0; i < overlayCount; ++i) {
            HexRecord& hex = begun.hex(overlayColumn(i), overlayRow(i));
            hex.terrain = 0;
            hex.roads = 0;
        }
        // The list starts with a comment and a blank line, which its reader must skip. Each
        // example adds one "column,row" line.
        std::string list = "# the hexes set so far\n\n";
        for (const HexExample& example : *examples_) {
            begun.hex(example.hex.column, example.hex.row).terrain = example.terrain;
            begun.hex(example.hex.column, example.hex.row).roads = example.roads;
            list +=
                std::to_string(example.hex.column) + "," + std::to_string(example.hex.row) + "\n";
        }
        // One hex gets terrain, roads and reserved values of its own, different from the pattern
        // above.
        begun.hex(44, 5) = {7, 3, {1, 2, 3}};
        test::writeBytes(*folder_ / "begun.map", encodeMapFile(begun));
        test::writeText(*folder_ / "examples.txt", list);
    }
    static void TearDownTestSuite() {
        delete examples_;
        delete truth_;
        delete folder_;
    }

    // Paths into the suite's folder. shp() is the tile folder that writeDemoFiles filled.
    static std::string path(const std::string& name) { return (*folder_ / name).string(); }
    static std::string shp() { return (folder_->path() / "demo" / "shp").string(); }
    // Uses EXPECT rather than ASSERT, because ASSERT can't return from a function that returns a
    // value. A read error is recorded and the test goes on.
    static MapDocument readMap(const std::string& name) {
        MapDocument document;
        EXPECT_EQ(readMapFile(*folder_ / name, document), MapReadError::None);
        return document;
    }
    // A linear search over the 86 examples.
    static bool isExample(int column, int row) {
        for (const HexExample& example : *examples_)
            if (example.hex == HexPosition{column, row}) return true;
        return false;
    }

    static test::TempFolder* folder_;
    static MapDocument* truth_;
    static std::vector<HexExample>* examples_;
};
test::TempFolder* GuessCommand::folder_ = nullptr;
MapDocument* GuessCommand::truth_ = nullptr;
std::vector<HexExample>* GuessCommand::examples_ = nullptr;

// 1630 hexes are guessed: the 1716 overlay hexes the style test guesses, less the 86 examples kept
// as given.
TEST_F(GuessCommand, GuessesTheRestAndChangesNothingElse) {
    const ToolRun run =
        runToolWith({"guess", "--map", path("begun.map"), "--shp-folder", shp(), "--output",
                     path("guessed.map"), "--examples", path("examples.txt"), "--roads", "--report",
                     path("report.csv")});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_TRUE(run.out.starts_with("guessed 1630 hexes from 86 examples, estimated accuracy "))
        << run.out;
    const std::vector<std::uint8_t> before = fileBytes(*folder_ / "begun.map");
    const std::vector<std::uint8_t> after = fileBytes(*folder_ / "guessed.map");
    // The offset checks below assume the format's size, so a different size stops the test.
    ASSERT_EQ(after.size(), mapFileSize);
    // Prelude and tail byte for byte; every record's reserved bytes; the hexes
    // off the overlay and the examples whole.
    EXPECT_TRUE(std::equal(before.begin(), before.begin() + 10, after.begin()));
    // Offset 12610 is 10 prelude bytes plus 45 x 40 records of 7 bytes. From there to the end is
    // the tail.
    EXPECT_TRUE(std::equal(before.begin() + 12610, before.end(), after.begin() + 12610));
    int right = 0;
    const MapDocument guessed = readMap("guessed.map");
    const MapDocument begun = readMap("begun.map");
    for (int row = 0; row < gridRows; ++row) {
        for (int column = 0; column < gridColumns; ++column) {
            // The record's offset. For column 2, row 1 it is 10 + 47 x 7 = 339, with the reserved
            // bytes at 343 to 345.
            const std::size_t at = 10 + static_cast<std::size_t>(row * gridColumns + column) * 7;
            EXPECT_TRUE(std::equal(before.begin() + static_cast<std::ptrdiff_t>(at) + 4,
                                   before.begin() + static_cast<std::ptrdiff_t>(at) + 7,
                                   after.begin() + static_cast<std::ptrdiff_t>(at) + 4));
            // Hexes off the overlay, and the examples, must come back whole. Only the guessed
            // hexes are scored.
            if (!isOverlayHex({column, row}) || isExample(column, row)) {
                EXPECT_EQ(guessed.hex(column, row), begun.hex(column, row)) << column << "," << row;
                continue;
            }
            right += guessed.hex(column, row).terrain == truth_->hex(column, row).terrain ? 1 : 0;
        }
    }
    // At least 95 percent must be right: 1630 * 95 / 100 is 1548 in integer arithmetic.
    EXPECT_GE(right, 1630 * 95 / 100);
    // Every road on both sides, no E or W.
    for (const MapProblem& problem : findMapProblems(guessed))
        ADD_FAILURE() << mapProblemLine(problem);
    // More than 40 hexes with roads shows that --roads drew roads.
    EXPECT_GT(std::count_if(guessed.grid.begin(), guessed.grid.end(),
                            [](const HexRecord& hex) { return hex.roads != 0; }),
              40);

    // The report: a header, then one line per guessed hex in overlay order.
    std::istringstream report(fileText(*folder_ / "report.csv"));
    std::string line;
    // The first line is the header.
    std::getline(report, line);
    EXPECT_EQ(line, "column,row,terrain,confidence,second");
    int lines = 0;
    while (std::getline(report, line)) {
        int column = 0, row = 0, terrain = 0, second = 0;
        double confidence = -1;
        // All five fields must parse; a line that doesn't stops the test.
        ASSERT_EQ(std::sscanf(line.c_str(), "%d,%d,%d,%lf,%d", &column, &row, &terrain, &confidence,
                              &second),
                  5)
            << line;
        // Examples are never reported, and each reported terrain matches the written map.
        EXPECT_FALSE(isExample(column, row));
        EXPECT_EQ(terrain, guessed.hex(column, row).terrain);
        EXPECT_GE(confidence, 0.0);
        EXPECT_LE(confidence, 1.0);
        ++lines;
    }
    // One line per guessed hex.
    EXPECT_EQ(lines, 1630);
}

// Without --roads only terrain may change, so every record's roads must come back as they were,
// including the blanked zeros.
TEST_F(GuessCommand, WithoutRoadsKeepsEveryRoadBit) {
    const ToolRun run =
        runToolWith({"guess", "--map", path("begun.map"), "--shp-folder", shp(), "--output",
                     path("terrain-only.map"), "--examples", path("examples.txt")});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const MapDocument guessed = readMap("terrain-only.map");
    const MapDocument begun = readMap("begun.map");
    for (std::size_t g = 0; g < guessed.grid.size(); ++g)
        EXPECT_EQ(guessed.grid[g].roads, begun.grid[g].roads);
}

// learn reads the complete demo map, so its count covers all 1716 overlay hexes. guess then uses
// only the style and guesses every overlay hex, the examples included.
TEST_F(GuessCommand, AStyleLearnedFromOneMapGuessesWithoutExamples) {
    const ToolRun learned = runToolWith({"learn", "--map", path("demo/maps/MAP01.MAP"),
                                         "--shp-folder", shp(), "--output", path("demo.style")});
    ASSERT_EQ(learned.exitCode, 0) << learned.err;
    EXPECT_TRUE(learned.out.starts_with("learned from 1716 hexes and ")) << learned.out;
    // A style file starts with a heading, version 1, and the name of the map it came from.
    EXPECT_TRUE(fileText(*folder_ / "demo.style")
                    .starts_with("hexquill-style 1\nsource MAP01.MAP\nfeatures "));

    const ToolRun run =
        runToolWith({"guess", "--map", path("begun.map"), "--shp-folder", shp(), "--output",
                     path("styled.map"), "--style", path("demo.style"), "--roads"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_TRUE(run.out.starts_with("guessed 1716 hexes from 0 examples and a style")) << run.out;
    const MapDocument guessed = readMap("styled.map");
    int right = 0;
    // Scores the whole overlay, since no hex was given as an example.
    for (int i = 0; i < overlayCount; ++i) {
        const HexRecord& hex = guessed.hex(overlayColumn(i), overlayRow(i));
        const HexRecord& actual = truth_->hex(overlayColumn(i), overlayRow(i));
        right += hex.terrain == actual.terrain && hex.roads == actual.roads ? 1 : 0;
    }
    EXPECT_GE(right, overlayCount * 95 / 100); // terrain and roads both right
}

// One refused command line: the words after guess, an optional list file's text, the expected exit
// code, and part of the expected message.
struct Refusal {
    const char* name;
    std::vector<std::string> words; // after "guess"; {F} is the test folder
    std::string listText;           // written as list.txt when not empty
    int exitCode;
    std::string err; // a part of what is said
};

// Shares GuessCommand's suite folder and files, and adds a Refusal parameter.
class GuessRefusal : public GuessCommand, public testing::WithParamInterface<Refusal> {};

TEST_P(GuessRefusal, SaysWhyAndWritesNothing) {
    const Refusal& refusal = GetParam();
    // list.txt is written only when the case gives text.
    if (!refusal.listText.empty()) test::writeText(*folder_ / "list.txt", refusal.listText);
    // bad.style holds text that isn't a style file, for the NotAStyle case.
    test::writeText(*folder_ / "bad.style", "P6\n1920 1920\n");
    std::vector<std::string> words{"guess"};
    // {F} is replaced once, inside a word. {SHP} is replaced only when it is the whole word.
    for (std::string word : refusal.words) {
        if (const std::size_t at = word.find("{F}"); at != std::string::npos)
            word.replace(at, 3, folder_->path().string());
        if (word == "{SHP}") word = shp();
        words.push_back(word);
    }
    // Removed first, so the final check sees only what this run wrote.
    std::filesystem::remove(*folder_ / "refused.map");
    const ToolRun run = runToolWith(words);
    EXPECT_EQ(run.exitCode, refusal.exitCode);
    EXPECT_NE(run.err.find(refusal.err), std::string::npos) << run.err;
    EXPECT_FALSE(std::filesystem::exists(*folder_ / "refused.map"));
}

const std::vector<std::string> mapAndPicture{"--map", "{F}/begun.map", "--shp-folder",
                                             "{SHP}", "--output",      "{F}/refused.map"};

// Appends extra options to the common map, tile folder and output words.
std::vector<std::string> with(std::vector<std::string> more) {
    std::vector<std::string> words = mapAndPicture;
    words.insert(words.end(), more.begin(), more.end());
    return words;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GuessRefusal,
    testing::Values(
        Refusal{"NothingToLearnFrom", with({}), "", 1, "nothing to learn from"},
        Refusal{"OnlyCommentsListed", with({"--examples", "{F}/list.txt"}), "# none yet\n\n", 1,
                "nothing to learn from"},
        Refusal{"NoSuchMap",
                {"--map", "{F}/none.map", "--shp-folder", "{SHP}", "--output", "{F}/refused.map",
                 "--examples", "{F}/examples.txt"},
                "",
                2,
                "none.map cannot be read"},
        Refusal{"NoSuchFolder",
                {"--map", "{F}/begun.map", "--shp-folder", "{F}/nowhere", "--output",
                 "{F}/refused.map", "--examples", "{F}/examples.txt"},
                "",
                2,
                "no such folder"},
        Refusal{"NoSuchList", with({"--examples", "{F}/missing.txt"}), "", 2, "cannot read"},
        Refusal{"ListLineNotAHex", with({"--examples", "{F}/list.txt"}), "3,4\n3;5\n", 2,
                "list.txt:2: not a hex"},
        Refusal{"ListHexOffTheOverlay", with({"--examples", "{F}/list.txt"}), "44,3\n", 2,
                "list.txt:1: not a hex"},
        Refusal{"NotAStyle", with({"--style", "{F}/bad.style"}), "", 2,
                "is not a Hexquill style file"},
        Refusal{"OutputInNoFolder",
                {"--map", "{F}/begun.map", "--shp-folder", "{SHP}", "--output",
                 "{F}/nowhere/out.map", "--examples", "{F}/examples.txt"},
                "",
                2,
                "cannot write"},
        Refusal{"UnknownOption", with({"--rivers"}), "", 2, "unknown option '--rivers'"},
        Refusal{"NoOutput",
                {"--map", "{F}/begun.map", "--shp-folder", "{SHP}"},
                "",
                2,
                "guess needs the option --output"}),
    [](const auto& info) { return std::string(info.param.name); });

// learn refuses a list holding only a comment with exit 1, as guess does, and writes no style
// file.
TEST_F(GuessCommand, LearnFromAnEmptyListHasNothingToLearnFrom) {
    test::writeText(*folder_ / "empty.txt", "# nothing\n");
    const ToolRun run =
        runToolWith({"learn", "--map", path("begun.map"), "--shp-folder", shp(), "--output",
                     path("empty.style"), "--examples", path("empty.txt")});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_FALSE(std::filesystem::exists(*folder_ / "empty.style"));
}

} // namespace
} // namespace hq
