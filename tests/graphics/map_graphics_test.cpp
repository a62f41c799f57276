/*
 * Checks how map tiles are found, placed and measured. graphicsBaseName turns a map number into a
 * name stem, and composeMapGraphics searches a folder for that stem's tile files, draws each one
 * onto a shared canvas, and reports how many it found, the picture's size and anything it could
 * not load. Each fixture test starts with a cleared canvas and an empty temporary folder, writes
 * tiles named stem plus column digit plus row digit plus .SHP, composes them, then reads single
 * canvas pixels back. Tiles sit on a fixed grid of 640 by 480 cells, but the reported width sums
 * only the top row's tiles and the height only the left column's. Tiles that fail to load count as
 * found, are never drawn, and are listed with their reason.
 */
#include "common/file_io.h"
#include "common/permission_bits.h"
#include "common/temp_folder.h"
#include "graphics/map_graphics.h"
#include "graphics/shp_test_files.h"

#include <cerrno>
#include <cstring>
#include <gtest/gtest.h>
#include <iterator>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace hq {
namespace {

using Bytes = std::vector<std::uint8_t>;

// One parameter row: a map number and the stem expected for it.
struct BaseNameCase {
    int mapNumber;
    std::string expected;
};

class GraphicsBaseName : public testing::TestWithParam<BaseNameCase> {};

// Numbers 0 to 9 get a leading zero so at least two characters follow MAP. A minus sign counts as
// one of those two, so -5 gives MAP-5 rather than MAP-05.
TEST_P(GraphicsBaseName, PadsSingleCharacterNumbers) {
    EXPECT_EQ(graphicsBaseName(GetParam().mapNumber), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Numbers, GraphicsBaseName,
                         testing::Values(BaseNameCase{0, "MAP00"}, BaseNameCase{5, "MAP05"},
                                         BaseNameCase{7, "MAP07"}, BaseNameCase{12, "MAP12"},
                                         BaseNameCase{123, "MAP123"}, BaseNameCase{-5, "MAP-5"},
                                         BaseNameCase{-12, "MAP-12"},
                                         BaseNameCase{32767, "MAP32767"}));

class ComposeMapGraphics : public testing::Test {
  protected:
    // Every test draws into the same fixture canvas, so it starts cleared; any pixel no tile
    // reached then reads 0.
    void SetUp() override { clearCanvas(canvas); }

    // Writes a tile of the given size filled with one palette index, so a pixel read back shows
    // which tile drew it.
    void addTile(const std::string& name, int width, int height, std::uint8_t index) {
        test::writeBytes(folder / name, test::solidTile(width, height, index, index));
    }
    MapGraphicsResult compose(const std::string& baseName) {
        return composeMapGraphics(folder.path(), baseName, canvas);
    }
    std::uint8_t at(int x, int y) const { return canvas.line(y)[x]; }

    test::TempFolder folder;
    Canvas canvas;
};

TEST_F(ComposeMapGraphics, MapSevenFindsItsTwelveTilesAtTheirPlaces) {
    const char* suffixes[] = {"00", "01", "02", "03", "10", "11",
                              "12", "13", "20", "21", "22", "23"};
    // Suffix digits are column then row, so this order gives column 0 rows 0 to 3 the indices 1 to
    // 4, column 1 gets 5 to 8, and column 2 gets 9 to 12.
    for (int i = 0; i < 12; ++i)
        addTile(std::string("MAP07") + suffixes[i] + ".SHP", 640, 480,
                static_cast<std::uint8_t>(i + 1));
    // This name starts with MAP7 followed by 00 but not with MAP07, so it must be neither counted
    // nor drawn; tilesFound stays 12.
    addTile("MAP700.SHP", 640, 480, 99); // another map's name

    const MapGraphicsResult result = compose("MAP07");
    EXPECT_EQ(result.tilesFound, 12);
    // Three columns of 640 make 1920 wide; four rows of 480 make 1920 high.
    EXPECT_EQ(result.pictureWidth, 1920);
    EXPECT_EQ(result.pictureHeight, 1920);
    EXPECT_TRUE(result.problems.empty());
    // Tile XY covers x 640X.., y 480Y..; tile i was written with index i + 1.
    EXPECT_EQ(at(0, 0), 1);
    EXPECT_EQ(at(639, 479), 1);
    EXPECT_EQ(at(0, 480), 2);
    EXPECT_EQ(at(0, 1919), 4);
    EXPECT_EQ(at(640, 0), 5);
    // x 1279 lies in column 1 and y 1439 in row 2 (960 to 1439), so this is tile 12, written with
    // index 7.
    EXPECT_EQ(at(1279, 1439), 7);
    EXPECT_EQ(at(1280, 0), 9);
    EXPECT_EQ(at(1919, 1919), 12);
}

TEST_F(ComposeMapGraphics, ATileReachingPastItsCellIsDrawnBeforeTheTilesAfterIt) {
    // Tile 00's one line runs on 120 pixels past its cell into tile 10's; tile
    // 10, drawn later, skips its first 60 pixels and covers the rest.
    test::HandMadeShp wide;
    wide.width = 640;
    wide.height = 1;
    test::appendSolidRow(wide.stream, 760, 3);
    test::writeBytes(folder / "MAP0700.SHP", test::shpBytes(wide));
    test::HandMadeShp skipping;
    skipping.width = 640;
    skipping.height = 1;
    // The assertions below fix what these stream bytes draw: x 640 to 699 are left alone and x 700
    // to 826 are set to 8.
    skipping.stream = {0x01, 60, 0xFE, 8, 0x00};
    test::writeBytes(folder / "MAP0710.SHP", test::shpBytes(skipping));

    compose("MAP07");
    // x 640 to 699 still hold tile 00's 3 because tile 10 skips them. Had tile 10 been drawn
    // first, tile 00 would also have overwritten x 700 to 759.
    EXPECT_EQ(at(639, 0), 3);
    EXPECT_EQ(at(640, 0), 3);
    EXPECT_EQ(at(699, 0), 3);
    EXPECT_EQ(at(700, 0), 8);
    EXPECT_EQ(at(826, 0), 8);
    // Beyond both tile 10's run and tile 00's 760 pixels, so the pixel is still clear.
    EXPECT_EQ(at(827, 0), 0);
}

TEST_F(ComposeMapGraphics, FindsNamesInAnyCase) {
    // Lower-case and mixed-case names must match the upper-case stem.
    addTile("map0700.shp", 640, 480, 5);
    addTile("Map0701.Shp", 640, 480, 6);
    const MapGraphicsResult result = compose("MAP07");
    EXPECT_EQ(result.tilesFound, 2);
    EXPECT_EQ(at(0, 0), 5);
    EXPECT_EQ(at(0, 480), 6);
}

TEST_F(ComposeMapGraphics, LeftColumnTilesGiveTheHeight) {
    addTile("MAP0700.SHP", 640, 480, 5);
    addTile("MAP0701.SHP", 640, 480, 6);
    const MapGraphicsResult result = compose("MAP07");
    EXPECT_EQ(result.pictureWidth, 640);
    // The two left-column tiles stack to 960; nothing is drawn right of x 639 or below y 959.
    EXPECT_EQ(result.pictureHeight, 960);
    EXPECT_EQ(at(640, 0), 0);
    EXPECT_EQ(at(0, 960), 0);
}

TEST_F(ComposeMapGraphics, OnlyTopRowAndLeftColumnCountForTheSize) {
    addTile("MAP0710.SHP", 640, 480, 5);
    addTile("MAP0711.SHP", 640, 480, 6);
    const MapGraphicsResult result = compose("MAP07");
    EXPECT_EQ(result.tilesFound, 2);
    EXPECT_EQ(result.pictureWidth, 640);
    // With no tile in column 0 the height stays 0, yet tiles 10 and 11 are still drawn in their
    // cells, starting at x 640 and, for row 1, at y 480.
    EXPECT_EQ(result.pictureHeight, 0);
    EXPECT_EQ(at(639, 0), 0);
    EXPECT_EQ(at(640, 0), 5);
    EXPECT_EQ(at(640, 480), 6);
}

TEST_F(ComposeMapGraphics, SmallEdgeTilesAddTheirOwnSizes) {
    addTile("MAP1200.SHP", 640, 480, 1);
    addTile("MAP1210.SHP", 100, 480, 2);
    addTile("MAP1201.SHP", 640, 33, 3);
    const MapGraphicsResult result = compose("MAP12");
    // Top row 640 + 100 = 740 and left column 480 + 33 = 513: an edge tile adds its own size, not
    // a full cell's.
    EXPECT_EQ(result.pictureWidth, 740);
    EXPECT_EQ(result.pictureHeight, 513);
}

TEST_F(ComposeMapGraphics, RejectedTileCountsAsFoundButIsNotDrawn) {
    test::HandMadeShp bad;
    // The loader refuses this version, so the tile's header counts as missing.
    bad.version = "1.20";
    bad.width = 640;
    bad.height = 480;
    bad.stream = test::solidStream(640, 480, 9, 9);
    test::writeBytes(folder / "MAP0700.SHP", test::shpBytes(bad));
    addTile("MAP0701.SHP", 640, 480, 6);

    const MapGraphicsResult result = compose("MAP07");
    EXPECT_EQ(result.tilesFound, 2);
    // The refused tile 00 adds to neither sum, so the width is 0 and the height comes from tile 01
    // alone.
    EXPECT_EQ(result.pictureWidth, 0);
    EXPECT_EQ(result.pictureHeight, 480);
    EXPECT_EQ(at(0, 0), 0);
    EXPECT_EQ(at(0, 480), 6);
    ASSERT_EQ(result.problems.size(), 1u);
    EXPECT_EQ(result.problems[0].kind, TileLoadProblem::Kind::MissingHeader);
    EXPECT_EQ(result.problems[0].path, folder / "MAP0700.SHP");
    EXPECT_EQ(tileProblemText(result.problems[0]),
              "SHP-Header is missing on file: " + (folder / "MAP0700.SHP").string() +
                  " - file is not displayed.");
}

TEST_F(ComposeMapGraphics, NegativeSizesInAHeaderAddNothing) {
    test::HandMadeShp hostile;
    hostile.width = -40; // widthMinus1 -41
    hostile.height = -7; // heightMinus1 -8, lastRow -8: nothing is decoded
    hostile.stream = test::solidStream(8, 2, 9, 9);
    test::writeBytes(folder / "MAP0700.SHP", test::shpBytes(hostile));
    addTile("MAP0710.SHP", 640, 480, 6);

    const MapGraphicsResult result = compose("MAP07");
    EXPECT_EQ(result.tilesFound, 2);
    // The tile with negative sizes adds to neither the width nor the height; only tile 10's 640
    // counts.
    EXPECT_EQ(result.pictureWidth, 640);
    EXPECT_EQ(result.pictureHeight, 0);
    EXPECT_EQ(at(0, 0), 0);
}

// Headers may claim up to 32767 x 32767 pixels; the picture never grows past
// the canvas, whatever the tiles claim.
TEST_F(ComposeMapGraphics, HostileSizesInHeadersAreKeptToTheCanvas) {
    test::HandMadeShp huge;
    huge.width = 32767;
    huge.height = 32767;
    huge.stream = {0};
    for (const char* name :
         {"MAP0700.SHP", "MAP0701.SHP", "MAP0702.SHP", "MAP0703.SHP", "MAP0710.SHP", "MAP0720.SHP"})
        test::writeBytes(folder / name, test::shpBytes(huge));
    const MapGraphicsResult all = compose("MAP07");
    EXPECT_EQ(all.tilesFound, 6);
    // Each side stops at 1920, however much the claimed sizes add up to.
    EXPECT_EQ(all.pictureWidth, 1920);
    EXPECT_EQ(all.pictureHeight, 1920);

    addTile("MAP0800.SHP", 640, 480, 5);
    test::writeBytes(folder / "MAP0810.SHP", test::shpBytes(huge));
    const MapGraphicsResult one = compose("MAP08");
    // 640 plus a claimed 32767 still stops at 1920, while the height keeps tile 00's real 480.
    EXPECT_EQ(one.pictureWidth, 1920);
    EXPECT_EQ(one.pictureHeight, 480);
}

#ifndef _WIN32 // permission bits, FIFOs and links are POSIX's
TEST_F(ComposeMapGraphics, AFolderThatCannotBeListedIsReportedAsSuch) {
    // Lets the unprivileged identity used below reach the temporary folder, so only the shp
    // folder's own rights decide the result.
    test::PermissionBitsApply::openToEveryone(folder.path());
    std::filesystem::create_directory(folder / "shp");
    addTile("shp/MAP0700.SHP", 640, 480, 5);

    // Removes the rights from shp, so its contents can no longer be listed.
    const test::NoAccess unlistable(folder / "shp");
    const test::PermissionBitsApply asUser;
    // Privileges that ignore permission bits would list the folder anyway, so the test skips when
    // they cannot be dropped.
    if (!asUser.active()) GTEST_SKIP() << "cannot leave root's privileges here";
    const MapGraphicsResult result = composeMapGraphics(folder / "shp", "MAP07", canvas);

    // The listing failure arrives as folderError, not as a tile problem, and nothing is counted or
    // drawn.
    EXPECT_EQ(result.folderError, std::errc::permission_denied);
    EXPECT_EQ(result.tilesFound, 0);
    EXPECT_EQ(at(0, 0), 0);
    EXPECT_EQ(folderListingProblemText(folder / "shp", result.folderError),
              "cannot list the folder " + (folder / "shp").string() + ": " + std::strerror(EACCES));
}
#endif

TEST(TileProblemText, NamesTheReasonAFileCouldNotBeRead) {
    const TileLoadProblem problem{"/maps/MAP0700.SHP", TileLoadProblem::Kind::CannotOpen,
                                  FileError::NotRegularFile};
    EXPECT_EQ(tileProblemText(problem), "Can't open file: /maps/MAP0700.SHP (not a regular file) - "
                                        "file is not displayed.");
}

#ifndef _WIN32 // permission bits, FIFOs and links are POSIX's
// What lies under a tile's name but can't be read as a file is a tile the user
// is told about, with the system's reason, instead of no tile at all.
TEST_F(ComposeMapGraphics, WhatIsNoFileUnderATilesNameIsReportedWithTheReason) {
    namespace fs = std::filesystem;
    // Four non-files under the names of tiles 00 to 03: a folder, a FIFO named in lower case, a
    // link to itself and a link to a missing target.
    fs::create_directory(folder / "MAP0700.SHP");
    ASSERT_EQ(::mkfifo((folder / "map0701.shp").c_str(), 0600), 0);
    fs::create_symlink("MAP0702.SHP", folder / "MAP0702.SHP");
    fs::create_symlink("nowhere", folder / "MAP0703.SHP");
    // A file of the name in another case wins over a folder of the exact name.
    fs::create_directory(folder / "MAP0710.SHP");
    addTile("map0710.shp", 640, 480, 6);

    const MapGraphicsResult result = compose("MAP07");
    // The four entries that cannot be read, plus tile 10, make five.
    EXPECT_EQ(result.tilesFound, 5);
    const std::error_code causes[] = {
        std::make_error_code(std::errc::is_a_directory), FileError::NotRegularFile,
        std::make_error_code(std::errc::too_many_symbolic_link_levels),
        std::make_error_code(std::errc::no_such_file_or_directory)};
    ASSERT_EQ(result.problems.size(), std::size(causes));
    for (std::size_t i = 0; i < std::size(causes); ++i) {
        const std::string name = "MAP070" + std::to_string(i) + ".SHP";
        // Every path is expected in the upper-case spelling, including the FIFO's, although the
        // FIFO was created as map0701.shp.
        EXPECT_EQ(result.problems[i].path, folder / name);
        EXPECT_EQ(result.problems[i].kind, TileLoadProblem::Kind::CannotOpen) << name;
        EXPECT_EQ(result.problems[i].cause, causes[i]) << name;
    }
    EXPECT_EQ(tileProblemText(result.problems[0]),
              "Can't open file: " + (folder / "MAP0700.SHP").string() + " (" +
                  std::strerror(EISDIR) + ") - file is not displayed.");
    EXPECT_EQ(at(0, 0), 0);
    EXPECT_EQ(at(640, 0), 6);
    // Tile 10 is the only tile drawn; every left-column tile failed, so the height stays 0.
    EXPECT_EQ(result.pictureWidth, 640);
    EXPECT_EQ(result.pictureHeight, 0);
}
#endif

TEST_F(ComposeMapGraphics, NothingFoundLeavesTheCanvasBlack) {
    addTile("MAP0800.SHP", 640, 480, 5);
    // MAP0800 belongs to map 8, so map 7 finds nothing.
    const MapGraphicsResult result = compose("MAP07");
    EXPECT_EQ(result.tilesFound, 0);
    EXPECT_EQ(result.pictureWidth, 0);
    EXPECT_EQ(result.pictureHeight, 0);
    EXPECT_EQ(at(0, 0), 0);

    const MapGraphicsResult missingFolder =
        composeMapGraphics(folder / "no such folder", "MAP08", canvas);
    EXPECT_EQ(missingFolder.tilesFound, 0);
    // A folder that does not exist gives no folderError, only zero tiles.
    EXPECT_FALSE(missingFolder.folderError);
}

} // namespace
} // namespace hq
