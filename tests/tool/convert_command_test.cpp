/*
 * Runs the hexquill-tool convert command on a hand-made BMP, writing SHP tiles into a temporary
 * folder. The tiles are checked by composing the map back with the compose command and comparing
 * every pixel of the 1920 x 1920 composite, and by comparing bytes with convertToTiles. Further
 * tests cover replacing tiles only with --force, rejected option values, finishing an interrupted
 * conversion, a refused bitmap, a failed tile write that keeps the earlier tiles, and wrong
 * argument lists. Refusals exit with 1 and usage errors with 2.
 */
#include "common/temp_folder.h"
#include "graphics/bmp_import.h"
#include "graphics/bmp_test_files.h"
#include "graphics/shp_test_files.h"
#include "graphics/tile_conversion.h"
#include "graphics/tile_switch_files.h"
#include "tool/tool_run.h"

#include <gtest/gtest.h>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace hq {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;
using test::ToolRun;

// The bad-value cases show that width and height may not exceed these: 1002 and 701 are refused.
constexpr int pictureWidth = 1001;
constexpr int pictureHeight = 700;

class ConvertCommand : public testing::Test {
  protected:
    // Every test starts with this picture in place; a test may write another over it.
    void SetUp() override {
        test::HandMadeBmp bmp;
        bmp.width = pictureWidth;
        bmp.height = pictureHeight;
        test::writeBytes(bmpFile(), test::bmpBytes(bmp));
    }

    fs::path bmpFile() const { return files / "picture.bmp"; }

    // The options of a good run, each of which a test may change or drop.
    std::map<std::string, std::string> goodOptions() const {
        // std::map iterates by key, so convert passes the options sorted: --bmp, --height,
        // --map-number, --shp-folder, --width.
        return {{"--bmp", bmpFile().string()},
                {"--map-number", "12"},
                {"--width", "900"},
                {"--height", "600"},
                {"--shp-folder", shp.path().string()}};
    }
    // --force goes last when asked for; the test cases pass it to get past existing tiles.
    ToolRun convert(const std::map<std::string, std::string>& options, bool force = false) {
        std::vector<std::string> args = {"convert"};
        for (const auto& [name, value] : options) {
            args.push_back(name);
            args.push_back(value);
        }
        if (force) args.push_back("--force");
        return test::runToolWith(args);
    }
    // The expected stdout: one full tile path per line, in the order given.
    std::string lines(std::initializer_list<const char*> names) const {
        std::string text;
        for (const char* name : names)
            text += (shp / name).string() + "\n";
        return text;
    }

    // Composing the map of the number gives back the top left width x height
    // pixels of the picture and index 0 around them.
    void expectComposedPicture(const std::string& number, int width, int height) {
        const fs::path composed = files / "composed.bmp";
        // compose prints the width and height it put together, which must match the size chosen at
        // conversion.
        const ToolRun composeRun =
            test::runToolWith({"compose", "--shp-folder", shp.path().string(), "--map-number",
                               number, "--output", composed.string()});
        ASSERT_EQ(composeRun.exitCode, 0) << composeRun.err;
        EXPECT_EQ(composeRun.out, std::to_string(width) + " " + std::to_string(height) + "\n");

        // The composite stores its 1920 lines bottom-up from byte 1078 on.
        const Bytes file = test::bytesOf(composed);
        ASSERT_EQ(file.size(), 1078u + 1920u * 1920u);
        int wrongPixels = 0;
        for (int y = 0; y < 1920; ++y) {
            // Line y is stored at row 1919 - y, so y 0 starts at byte 1078 + 1919 * 1920.
            const std::uint8_t* line =
                file.data() + 1078 + static_cast<std::size_t>(1919 - y) * 1920;
            for (int x = 0; x < 1920; ++x) {
                const std::uint8_t expected =
                    x < width && y < height ? test::picturePixel(x, y) : 0;
                // Every wrong pixel is counted, but only the first is reported with its place, to
                // keep a failure short.
                if (line[x] != expected && wrongPixels++ == 0)
                    ADD_FAILURE() << "first wrong pixel at " << x << "," << y;
            }
        }
        EXPECT_EQ(wrongPixels, 0);
    }

    test::TempFolder files;
    test::TempFolder shp;
};

TEST_F(ConvertCommand, ComposeGivesBackThePictureInsideTheChosenSize) {
    const ToolRun converted = convert(goodOptions());
    ASSERT_EQ(converted.exitCode, 0) << converted.err;
    // A 900 x 600 picture under number 12 gives four tiles, listed in this order.
    EXPECT_EQ(converted.out, lines({"MAP1200.SHP", "MAP1201.SHP", "MAP1210.SHP", "MAP1211.SHP"}));
    EXPECT_EQ(converted.err, "");

    expectComposedPicture("12", 900, 600);
}

// A picture from a painting program (version 5 header, 16 colours) under map
// number 1: the tiles get the names map 1 reads, and composing map 1 gives it back.
TEST_F(ConvertCommand, PaintedPictureUnderOneDigitNumberComposesBack) {
    test::HandMadeBmp bmp;
    bmp.width = 700;
    bmp.height = 500;
    bmp.infoHeaderSize = 124;
    bmp.colorsUsed = 16;
    bmp.paletteEntries = 16;
    test::writeBytes(bmpFile(), test::bmpBytes(bmp));
    auto options = goodOptions();
    // Number 1 is padded to two digits in the names, so the tiles are MAP0100 to MAP0111.
    options["--map-number"] = "1";
    options["--width"] = "700";
    options["--height"] = "500";
    const ToolRun converted = convert(options);
    ASSERT_EQ(converted.exitCode, 0) << converted.err;
    EXPECT_EQ(converted.out, lines({"MAP0100.SHP", "MAP0101.SHP", "MAP0110.SHP", "MAP0111.SHP"}));

    expectComposedPicture("1", 700, 500);
}

TEST_F(ConvertCommand, WritesTheSameTilesAsTheWindowsConversion) {
    ASSERT_EQ(convert(goodOptions()).exitCode, 0);
    test::TempFolder windowFolder;
    const BmpImport picture = importBmpFile(bmpFile());
    // The same picture, size, number and imported palette passed directly to convertToTiles must
    // give byte-identical tiles, matched by file name.
    const TileConversion window = convertToTiles(picture.canvas, 900, 600, "12",
                                                 windowFolder.path(), picture.importedPalette);
    ASSERT_EQ(window.written.size(), 4u);
    for (const fs::path& tile : window.written)
        EXPECT_EQ(test::bytesOf(shp.path() / tile.filename()), test::bytesOf(tile)) << tile;
}

TEST_F(ConvertCommand, ReplacesExistingTilesOnlyWithForce) {
    // A tile of number 12 under a lower-case name still counts as existing; MAP1300 belongs to
    // another number.
    test::writeText(shp / "map1223.shp", "old tile");
    test::writeText(shp / "MAP1300.SHP", "other number");

    const ToolRun refused = convert(goodOptions());
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_EQ(refused.out, "");
    EXPECT_NE(refused.err.find("--force"), std::string::npos) << refused.err;
    // Without --force, nothing is written or removed.
    EXPECT_EQ(shp.entries(), (std::set<std::string>{"map1223.shp", "MAP1300.SHP"}));
    EXPECT_EQ(test::textOf(shp / "map1223.shp"), "old tile");

    const ToolRun forced = convert(goodOptions(), true);
    EXPECT_EQ(forced.exitCode, 0) << forced.err;
    EXPECT_EQ(forced.out, lines({"MAP1200.SHP", "MAP1201.SHP", "MAP1210.SHP", "MAP1211.SHP"}));
    // The forced run drops map1223.shp, a tile of number 12 that the new picture lacks, while the
    // other number's tile stays.
    EXPECT_EQ(shp.entries(), (std::set<std::string>{"MAP1200.SHP", "MAP1201.SHP", "MAP1210.SHP",
                                                    "MAP1211.SHP", "MAP1300.SHP"}));
}

struct BadValueCase {
    std::string name;
    std::string option;
    std::string value;
};

// Joins the fixture with the parameter, so each bad value starts from fresh folders and the
// picture.
class ConvertBadValue : public ConvertCommand, public testing::WithParamInterface<BadValueCase> {};

// --force is given so that the refusal can only come from the bad value, not from existing tiles;
// the shp folder must stay empty.
TEST_P(ConvertBadValue, ExitsWithOneAndWritesNothing) {
    auto options = goodOptions();
    options[GetParam().option] = GetParam().value;
    const ToolRun result = convert(options, true);
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.out, "");
    EXPECT_NE(result.err, "");
    EXPECT_TRUE(shp.entries().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Values, ConvertBadValue,
    testing::Values(BadValueCase{"NumberWithLetter", "--map-number", "1a"},
                    BadValueCase{"NumberAsPath", "--map-number", "../x"},
                    BadValueCase{"NegativeNumber", "--map-number", "-3"},
                    BadValueCase{"EmptyNumber", "--map-number", ""},
                    BadValueCase{"NumberNoMapCarries", "--map-number", "32768"},
                    BadValueCase{"WidthNotANumber", "--width", "wide"},
                    BadValueCase{"WidthZero", "--width", "0"},
                    BadValueCase{"WiderThanThePicture", "--width", "1002"},
                    BadValueCase{"HigherThanThePicture", "--height", "701"},
                    BadValueCase{"NegativeHeight", "--height", "-1"},
                    BadValueCase{"MissingFolder", "--shp-folder", "/nonexistent/hexquill/shp"},
                    BadValueCase{"MissingBmp", "--bmp", "/nonexistent/hexquill/picture.bmp"}),
    [](const auto& info) { return info.param.name; });

// A conversion cut short is finished by whatever comes next for the number,
// composing or converting, which says so before its own work.
TEST_F(ConvertCommand, AnInterruptedConversionIsFinishedFirstAndSaidSo) {
    const std::string finished = "hexquill-tool: A conversion into the tiles MAP12xx.SHP in " +
                                 shp.path().string() +
                                 " was interrupted; its new tiles have now been put in place.\n";
    // A solid 640 x 480 tile filled with the given index, so each set of tiles differs by its
    // bytes.
    const auto tile = [](std::uint8_t index) { return test::solidTile(640, 480, index, index); };
    test::layInterruptedSwitch(shp.path(), "MAP12", {{"MAP1200.SHP", tile(1)}},
                               {{"MAP1200.SHP", tile(2)}, {"MAP1201.SHP", tile(3)}});
    const ToolRun composed =
        test::runToolWith({"compose", "--shp-folder", shp.path().string(), "--map-number", "12",
                           "--output", (files / "composed.bmp").string()});
    EXPECT_EQ(composed.exitCode, 0);
    // 640 x 960 is the size of the two new tiles together, not of the single earlier one, so the
    // interrupted switch was completed before composing.
    EXPECT_EQ(composed.out, "640 960\n");
    EXPECT_EQ(composed.err, finished);

    test::layInterruptedSwitch(shp.path(), "MAP12", {{"MAP1200.SHP", tile(2)}},
                               {{"MAP1200.SHP", tile(4)}});
    const ToolRun refused = convert(goodOptions());
    EXPECT_EQ(refused.exitCode, 1);
    // rfind(finished, 0) == 0 means stderr starts with the finishing message; the refusal about
    // existing tiles follows it.
    EXPECT_EQ(refused.err.rfind(finished, 0), 0u) << refused.err;
    EXPECT_NE(refused.err.find("give --force to replace them"), std::string::npos);
    // The tile of the finished switch is in place, and the refused conversion wrote nothing over
    // it.
    EXPECT_EQ(test::bytesOf(shp / "MAP1200.SHP"), tile(4));
}

TEST_F(ConvertCommand, RejectedBitmapGivesTheImportMessage) {
    test::HandMadeBmp bmp;
    bmp.bitCount = 24;
    test::writeBytes(bmpFile(), test::bmpBytes(bmp));
    const ToolRun result = convert(goodOptions());
    EXPECT_EQ(result.exitCode, 1);
    // The import's own message is passed through whole, one line per sentence.
    EXPECT_EQ(result.err,
              "hexquill-tool: The Bitmap is NOT a 256 color uncompressed bitmap.\n"
              "You will have to convert to this format before importing it into this program.\n"
              "Try saving the bitmap from your graphics tool as Win3.x bitmap or 256 colors "
              "bitmap.\n");
    EXPECT_TRUE(shp.entries().empty());
}

TEST_F(ConvertCommand, AFailedWriteKeepsTheEarlierTilesAndSaysWhy) {
    test::writeText(shp / "MAP1200.SHP", "earlier tile 00");
    test::writeText(shp / "map1223.shp", "earlier tile 23");
    // A folder holding a file takes the name of one of the four tiles, so that tile cannot be
    // written.
    fs::create_directory(shp / "MAP1211.SHP");
    test::writeText(shp / "MAP1211.SHP" / "keep.txt", "mine");
    const ToolRun result = convert(goodOptions(), true);
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.out, "") << "no tile took its name";
    EXPECT_EQ(result.err, "hexquill-tool: The tile " + (shp / "MAP1211.SHP").string() +
                              " could not be written (Is a directory).\nNo tile was written; the "
                              "earlier tiles of the number are as they were.\n");
    // One tile that cannot be written fails the whole conversion: no new tile appears, the earlier
    // tiles keep their names and contents, and the folder in the way remains.
    EXPECT_EQ(shp.entries(), (std::set<std::string>{"MAP1200.SHP", "MAP1211.SHP", "map1223.shp"}));
    EXPECT_EQ(test::textOf(shp / "MAP1200.SHP"), "earlier tile 00");
    EXPECT_EQ(test::textOf(shp / "map1223.shp"), "earlier tile 23");
}

struct ConvertUsageCase {
    std::string name;
    std::vector<std::string> args;
};

class ConvertWrongUsage : public testing::TestWithParam<ConvertUsageCase> {};

// Each wrong list must print the convert synopsis on stderr and exit with 2, before any file is
// touched.
TEST_P(ConvertWrongUsage, ShowsUsageAndExitsWithTwo) {
    std::vector<std::string> args = {"convert"};
    args.insert(args.end(), GetParam().args.begin(), GetParam().args.end());
    const ToolRun result = test::runToolWith(args);
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_NE(result.err.find("hexquill-tool convert --bmp FILE.bmp"), std::string::npos);
    EXPECT_EQ(result.out, "");
}

// Rows: no options, --height missing, --shp-folder without a value, an unknown option, and --force
// followed by a word it does not take.
INSTANTIATE_TEST_SUITE_P(
    Arguments, ConvertWrongUsage,
    testing::Values(ConvertUsageCase{"NoOptions", {}},
                    ConvertUsageCase{"MissingHeight",
                                     {"--bmp", "a.bmp", "--map-number", "1", "--width", "5",
                                      "--shp-folder", "x"}},
                    ConvertUsageCase{"OptionWithoutValue",
                                     {"--bmp", "a.bmp", "--map-number", "1", "--width", "5",
                                      "--height", "5", "--shp-folder"}},
                    ConvertUsageCase{"UnknownOption",
                                     {"--bmp", "a.bmp", "--map-number", "1", "--width", "5",
                                      "--height", "5", "--shp-folder", "x", "--overwrite"}},
                    ConvertUsageCase{"ForceTakesNoValue",
                                     {"--force", "yes", "--bmp", "a.bmp", "--map-number", "1",
                                      "--width", "5", "--height", "5", "--shp-folder", "x"}}),
    [](const auto& info) { return info.param.name; });

} // namespace
} // namespace hq
