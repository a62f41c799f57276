/*
 * Tests turning an imported BMP picture into SHP tile files for a typed map number. It covers each
 * stage: checking the number, naming the tiles, planning the 640x480 grid, cutting pixels out of
 * the canvas, writing the tiles into a folder, and the texts shown to the user. The ConvertToTiles
 * fixture imports one hand-made 1920x1920 BMP once per suite and shares it through a static
 * pointer, while each test gets its own TempFolder. Written tiles are checked by decoding them
 * again with readShpTile and comparing against test::picturePixel. Folder effects are checked by
 * comparing snapshots of names, contents and permission bits taken before and after. Cases that
 * rely on POSIX permission bits or a file-size limit are compiled only where those exist.
 */
#include "common/file_size_limit.h"
#include "common/temp_folder.h"
#include "graphics/bmp_import.h"
#include "graphics/bmp_test_files.h"
#include "graphics/map_graphics.h"
#include "graphics/tile_conversion.h"

#include <cerrno>
#include <cstring>
#include <gtest/gtest.h>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace hq {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

// One typed map number and what mapNumberText must return for it, with nullopt where the text must
// be refused.
struct NumberCase {
    std::string typed;
    std::optional<std::string> expected;
};

class MapNumberText : public testing::TestWithParam<NumberCase> {};

TEST_P(MapNumberText, KeepsOnlyDigitsBetweenBlanks) {
    EXPECT_EQ(mapNumberText(GetParam().typed), GetParam().expected);
}

// Surrounding spaces are trimmed (" 12 " gives "12") but a tab is not. Leading zeros are kept
// ("05"). Signs, a decimal point, an inner space, empty text and blank text are all refused.
INSTANTIATE_TEST_SUITE_P(
    Typed, MapNumberText,
    testing::Values(NumberCase{"12", "12"}, NumberCase{" 12 ", "12"}, NumberCase{"05", "05"},
                    NumberCase{"007", "007"}, NumberCase{"1a", std::nullopt},
                    NumberCase{"../x", std::nullopt}, NumberCase{"-3", std::nullopt},
                    NumberCase{"+3", std::nullopt}, NumberCase{"1.5", std::nullopt},
                    NumberCase{"1 2", std::nullopt}, NumberCase{"\t12", std::nullopt},
                    NumberCase{"", std::nullopt}, NumberCase{"  ", std::nullopt}));

// One typed number and the tile base name tileBaseName must give, or nullopt where no map can
// carry it.
struct BaseNameCase {
    std::string typed;
    std::optional<std::string> expected;
};

class TileBaseName : public testing::TestWithParam<BaseNameCase> {};

// The stem the map of the number reads: "MAP0" + a one-digit number, else "MAP" +
// the number, leading zeros of the typed text dropped.
TEST_P(TileBaseName, IsTheStemTheMapOfTheNumberReads) {
    EXPECT_EQ(tileBaseName(GetParam().typed), GetParam().expected);
}

// 32767 is the largest number accepted and 32768 is refused. Leading zeros are dropped before that
// check, so "0000032767" still passes. A 30-digit number is refused rather than wrapping around.
// Unlike mapNumberText, a leading space (" 1") is refused here.
INSTANTIATE_TEST_SUITE_P(
    Typed, TileBaseName,
    testing::Values(BaseNameCase{"0", "MAP00"}, BaseNameCase{"00", "MAP00"},
                    BaseNameCase{"1", "MAP01"}, BaseNameCase{"01", "MAP01"},
                    BaseNameCase{"007", "MAP07"}, BaseNameCase{"12", "MAP12"},
                    BaseNameCase{"012", "MAP12"}, BaseNameCase{"123", "MAP123"},
                    BaseNameCase{"32767", "MAP32767"}, BaseNameCase{"0000032767", "MAP32767"},
                    BaseNameCase{"32768", std::nullopt}, BaseNameCase{"100000", std::nullopt},
                    BaseNameCase{"123456789012345678901234567890", std::nullopt},
                    BaseNameCase{"1a", std::nullopt}, BaseNameCase{" 1", std::nullopt},
                    BaseNameCase{"", std::nullopt}));

// The file name is the base name, the two-character column-row suffix and ".SHP". For example, "1"
// with "23" gives MAP01 + 23 + .SHP = MAP0123.SHP. tilePath puts that name inside the given
// folder.
TEST(TileFileName, NamesTheTilesTheMapOfTheNumberReads) {
    EXPECT_EQ(tileFileName("1", "00"), "MAP0100.SHP");
    EXPECT_EQ(tileFileName("1", "23"), "MAP0123.SHP");
    EXPECT_EQ(tileFileName("007", "12"), "MAP0712.SHP");
    EXPECT_EQ(tileFileName("05", "00"), "MAP0500.SHP");
    EXPECT_EQ(tileFileName("12", "01"), "MAP1201.SHP");
    EXPECT_EQ(tileFileName("123", "00"), "MAP12300.SHP");
    EXPECT_EQ(tilePath("/shp", "1", "10"), fs::path("/shp") / "MAP0110.SHP");
}

struct PlanCase {
    std::string name;
    int width;
    int height;
    // Each expected entry is a PlannedTile, listed in the field order noted above.
    std::vector<PlannedTile> expected; // column, row, left, top, width, height
};

class PlanTiles : public testing::TestWithParam<PlanCase> {};

// The plan runs column by column, with rows inner, and that is the order tiles are written and
// reported in.
TEST_P(PlanTiles, CoverThePictureColumnByColumn) {
    EXPECT_EQ(planTiles(GetParam().width, GetParam().height), GetParam().expected);
}

// For 1000x700 the columns start at 0 and 640, and the second is 1000-640 = 360 wide. The rows
// start at 0 and 480, and the second is 700-480 = 220 high. A zero or negative size plans nothing.
// A 5000-wide picture still gets only three columns, so pixels past 1920 are left out.
INSTANTIATE_TEST_SUITE_P(Sizes, PlanTiles,
                         testing::Values(PlanCase{"Full",
                                                  1920,
                                                  1920,
                                                  {{0, 0, 0, 0, 640, 480},
                                                   {0, 1, 0, 480, 640, 480},
                                                   {0, 2, 0, 960, 640, 480},
                                                   {0, 3, 0, 1440, 640, 480},
                                                   {1, 0, 640, 0, 640, 480},
                                                   {1, 1, 640, 480, 640, 480},
                                                   {1, 2, 640, 960, 640, 480},
                                                   {1, 3, 640, 1440, 640, 480},
                                                   {2, 0, 1280, 0, 640, 480},
                                                   {2, 1, 1280, 480, 640, 480},
                                                   {2, 2, 1280, 960, 640, 480},
                                                   {2, 3, 1280, 1440, 640, 480}}},
                                         PlanCase{"ThousandBySevenHundred",
                                                  1000,
                                                  700,
                                                  {{0, 0, 0, 0, 640, 480},
                                                   {0, 1, 0, 480, 640, 220},
                                                   {1, 0, 640, 0, 360, 480},
                                                   {1, 1, 640, 480, 360, 220}}},
                                         PlanCase{"OneTile", 640, 480, {{0, 0, 0, 0, 640, 480}}},
                                         PlanCase{"OnePixelOver",
                                                  641,
                                                  481,
                                                  {{0, 0, 0, 0, 640, 480},
                                                   {0, 1, 0, 480, 640, 1},
                                                   {1, 0, 640, 0, 1, 480},
                                                   {1, 1, 640, 480, 1, 1}}},
                                         PlanCase{"ZeroWidth", 0, 700, {}},
                                         PlanCase{"ZeroHeight", 1000, 0, {}},
                                         PlanCase{"Negative", -640, 480, {}},
                                         PlanCase{"WiderThanTheGrid",
                                                  5000,
                                                  100,
                                                  {{0, 0, 0, 0, 640, 100},
                                                   {1, 0, 640, 0, 640, 100},
                                                   {2, 0, 1280, 0, 640, 100}}}),
                         [](const auto& info) { return info.param.name; });

// Builds the canvas through the real BMP importer, so cutTile is tested on the same storage layout
// a conversion reads.
Canvas importedCanvas(int width, int height) {
    test::HandMadeBmp bmp;
    bmp.width = width;
    bmp.height = height;
    return importBmpBytes(test::bmpBytes(bmp)).canvas;
}

// The expected tile: picture pixels where (x, y) is inside width x height, else 0.
Bytes expectedTile(const PlannedTile& tile, int pictureWidth, int pictureHeight) {
    // Bytes are produced row by row, left to right, the order cutTile returns them in.
    Bytes pixels;
    for (int y = tile.top; y < tile.top + tile.height; ++y)
        for (int x = tile.left; x < tile.left + tile.width; ++x)
            pixels.push_back(x >= 0 && y >= 0 && x < pictureWidth && y < pictureHeight
                                 ? test::picturePixel(x, y)
                                 : 0);
    return pixels;
}

TEST(CutTile, ReadsPictureLinesFromTheBottomUpStorage) {
    const Canvas canvas = importedCanvas(7, 5);
    const PlannedTile tile{0, 0, 2, 1, 3, 2};
    EXPECT_EQ(cutTile(canvas, tile), (Bytes{test::picturePixel(2, 1), test::picturePixel(3, 1),
                                            test::picturePixel(4, 1), test::picturePixel(2, 2),
                                            test::picturePixel(3, 2), test::picturePixel(4, 2)}));
}

TEST(CutTile, PixelsOutsideTheCanvasReadZero) {
    // Width 7 is stored with one padding byte per line; it is not picture.
    const Canvas canvas = importedCanvas(7, 5);
    // Three tiles: one overhanging the right and bottom edges of the 7x5 picture, one starting at
    // negative coordinates, and one lying wholly outside at 640,480. Every pixel outside the
    // picture must read 0.
    for (const PlannedTile& tile : {PlannedTile{0, 0, 0, 0, 10, 7}, PlannedTile{0, 0, -2, -1, 4, 3},
                                    PlannedTile{0, 0, 640, 480, 4, 3}})
        EXPECT_EQ(cutTile(canvas, tile), expectedTile(tile, 7, 5));
}

TEST(CutTile, TrustsOnlyTheRowsTheBufferHolds) {
    Canvas canvas = importedCanvas(7, 5);
    // Each storage row is 8 bytes (7 pixels plus one padding byte), so keeping 2 * 8 bytes leaves
    // only two rows in the buffer.
    canvas.pixels.resize(2 * 8); // storage rows 0 and 1: picture lines 4 and 3
    const PlannedTile tile{0, 0, 0, 0, 7, 5};
    Bytes expected = expectedTile(tile, 7, 5);
    std::fill(expected.begin(), expected.begin() + 3 * 7, 0);
    EXPECT_EQ(cutTile(canvas, tile), expected);
}

class ConvertToTiles : public testing::Test {
  protected:
    // The 1920x1920 import runs once for the whole suite, since every conversion here reads the
    // same picture. TearDownTestSuite frees it.
    static void SetUpTestSuite() {
        test::HandMadeBmp bmp;
        bmp.width = 1920;
        bmp.height = 1920;
        picture = new BmpImport(importBmpBytes(test::bmpBytes(bmp)));
    }
    static void TearDownTestSuite() { delete picture; }

    // Converts the shared picture into this test's folder with its imported palette. The number
    // defaults to "12", so tiles are named MAP12xx.SHP.
    TileConversion convert(int width, int height, const std::string& number = "12") {
        return convertToTiles(picture->canvas, width, height, number, folder.path(),
                              picture->importedPalette);
    }
    // Joins bare names onto the temp folder, so they compare equal to the full paths reported in
    // TileConversion::written.
    std::vector<fs::path> paths(std::initializer_list<const char*> names) const {
        std::vector<fs::path> result;
        for (const char* name : names)
            result.push_back(folder / name);
        return result;
    }
    // The expected paths of number 12 in plan order. The suffix is the column digit followed by
    // the row digit, so column 1, row 3 gives MAP1213.SHP. Single characters are enough because
    // columns and rows stay below 10.
    std::vector<fs::path> planPaths(int width, int height) const {
        std::vector<fs::path> result;
        for (const PlannedTile& tile : planTiles(width, height))
            result.push_back(tilePath(folder.path(), "12",
                                      std::string{static_cast<char>('0' + tile.column),
                                                  static_cast<char>('0' + tile.row)}));
        return result;
    }
    void addFile(const std::string& name) { test::writeText(folder / name, "old tile"); }

    // Every entry of the folder with its bytes (a folder's marked so) and its
    // permission bits.
    std::map<std::string, std::pair<std::string, unsigned>> snapshot() const {
        std::map<std::string, std::pair<std::string, unsigned>> entries;
        for (const std::string& name : folder.entries()) {
            const auto bits = static_cast<unsigned>(fs::status(folder / name).permissions());
            entries[name] = {
                fs::is_directory(folder / name) ? "folder" : test::textOf(folder / name), bits};
        }
        return entries;
    }
    // An earlier picture of the number, its tiles named in the cases a user may
    // have left, each private to its owner.
    void addEarlierPicture() {
        // The names map to the suffixes 00, 01, 10 and 23 of number 12, spelled in three different
        // letter cases.
        for (const char* name : {"MAP1200.SHP", "map1201.shp", "Map1210.Shp", "MAP1223.SHP"}) {
            test::writeText(folder / name, std::string("earlier tile ") + name);
            fs::permissions(folder / name, fs::perms::owner_read | fs::perms::owner_write);
        }
    }

    // Each written tile has its planned size, carries the imported palette and
    // decodes, at its place in the tile grid, to the picture's pixels.
    void expectTilesOf(const std::vector<fs::path>& written, int width, int height) {
        // written must list the tiles in the same order as planTiles, because each path is paired
        // with the plan entry at the same index.
        const std::vector<PlannedTile> plan = planTiles(width, height);
        ASSERT_EQ(written.size(), plan.size());
        for (std::size_t i = 0; i < plan.size(); ++i) {
            const PlannedTile& tile = plan[i];
            Canvas decoded;
            clearCanvas(decoded);
            // Decodes the tile file into the canvas at its own left and top, so its pixels land
            // where the picture had them.
            const ShpTileResult read = readShpTile(written[i], tile.left, tile.top, decoded);
            ASSERT_EQ(read.error, ShpError::None) << written[i];
            // The header stores each size minus one, so 1 is added back before comparing with the
            // plan.
            EXPECT_EQ(read.imageHeader.widthMinus1 + 1, tile.width) << written[i];
            EXPECT_EQ(read.imageHeader.heightMinus1 + 1, tile.height) << written[i];
            Bytes pixels;
            for (int y = tile.top; y < tile.top + tile.height; ++y)
                pixels.insert(pixels.end(), decoded.line(y) + tile.left,
                              decoded.line(y) + tile.left + tile.width);
            EXPECT_EQ(pixels, expectedTile(tile, width, height)) << written[i];

            const Bytes file = test::bytesOf(written[i]);
            // The file must be longer than the palette block, or the iterator arithmetic below
            // would step before the file's first byte.
            ASSERT_GT(file.size(), shpPaletteSize);
            // The imported palette must be the last shpPaletteSize bytes of every tile.
            EXPECT_EQ(Bytes(file.end() - shpPaletteSize, file.end()),
                      test::expectedShpPaletteBlock())
                << written[i];
        }
    }

    // Owning raw pointer, created in SetUpTestSuite and deleted in TearDownTestSuite. Tests only
    // read through it.
    static BmpImport* picture;
    test::TempFolder folder;
};

BmpImport* ConvertToTiles::picture = nullptr;

// 1920 / 640 = 3 columns and 1920 / 480 = 4 rows gives 12 tiles. Afterwards the folder holds just
// those twelve entries.
TEST_F(ConvertToTiles, FullPictureGivesTwelveTilesInGridOrder) {
    const TileConversion result = convert(1920, 1920);
    EXPECT_EQ(result.error, TileConversionError::None);
    const auto expected = paths({"MAP1200.SHP", "MAP1201.SHP", "MAP1202.SHP", "MAP1203.SHP",
                                 "MAP1210.SHP", "MAP1211.SHP", "MAP1212.SHP", "MAP1213.SHP",
                                 "MAP1220.SHP", "MAP1221.SHP", "MAP1222.SHP", "MAP1223.SHP"});
    EXPECT_EQ(result.written, expected);
    EXPECT_EQ(folder.entries().size(), 12u);
    expectTilesOf(result.written, 1920, 1920);
}

#ifndef _WIN32 // permission bits and names of one spelling in several cases are POSIX's
// Tiles of number 12 in any letter case are removed, including ones outside the new 2x2 plan and
// the second spelling map1223.shp. MAP1300 belongs to number 13, and MAP120 and MAP12000 have the
// wrong length for a tile name, so all three stay.
TEST_F(ConvertToTiles, SmallerPictureRemovesEveryOlderTileOfTheNumber) {
    for (const char* name :
         {"MAP1200.SHP", "Map1201.shp", "MAP1202.SHP", "MAP1203.SHP", "MAP1212.SHP", "MAP1213.SHP",
          "MAP1220.SHP", "MAP1221.SHP", "MAP1222.SHP", "MAP1223.SHP", "map1223.shp", "MAP1300.SHP",
          "MAP120.SHP", "MAP12000.SHP"})
        addFile(name);

    const TileConversion result = convert(1000, 700);
    EXPECT_EQ(result.error, TileConversionError::None);
    EXPECT_EQ(result.written, paths({"MAP1200.SHP", "MAP1201.SHP", "MAP1210.SHP", "MAP1211.SHP"}));
    EXPECT_EQ(folder.entries(),
              (std::set<std::string>{"MAP1200.SHP", "MAP1201.SHP", "MAP1210.SHP", "MAP1211.SHP",
                                     "MAP1300.SHP", "MAP120.SHP", "MAP12000.SHP"}));
    expectTilesOf(result.written, 1000, 700);
}
#endif

// A zero width plans no tiles, yet the old tiles of number 05 are still removed in any case.
// MAP0600 belongs to number 06 and stays.
TEST_F(ConvertToTiles, SizeZeroWritesNothingButStillRemovesTheOldTiles) {
    for (const char* name : {"MAP0500.SHP", "map0501.shp", "MAP0600.SHP"})
        addFile(name);
    const TileConversion result = convert(0, 700, "05");
    EXPECT_EQ(result.error, TileConversionError::None);
    EXPECT_TRUE(result.written.empty());
    EXPECT_EQ(folder.entries(), (std::set<std::string>{"MAP0600.SHP"}));
}

#ifndef _WIN32 // permission bits and names of one spelling in several cases are POSIX's
TEST_F(ConvertToTiles, NewTilesTakeThePlacesAndBitsOfTheEarlierOnes) {
    addEarlierPicture();
    ::chmod((folder / "map1201.shp").c_str(), 0640);
    // umask can only be read by setting it, so the old mask is put back at once.
    const mode_t mask = ::umask(0);
    ::umask(mask);

    const TileConversion result = convert(1000, 700);
    EXPECT_EQ(result.error, TileConversionError::None);
    EXPECT_EQ(result.written, paths({"MAP1200.SHP", "MAP1201.SHP", "MAP1210.SHP", "MAP1211.SHP"}));
    expectTilesOf(result.written, 1000, 700);
    const auto entries = snapshot();
    ASSERT_EQ(entries.size(), 4u);
    // MAP1200 and MAP1210 keep the 0600 of their earlier tiles. MAP1211 had no earlier tile, so it
    // gets the default 0666 minus the umask. The earlier MAP1223 lies outside the plan, so only
    // four entries remain.
    EXPECT_EQ(entries.at("MAP1200.SHP").second, 0600u);
    EXPECT_EQ(entries.at("MAP1201.SHP").second, 0640u);
    EXPECT_EQ(entries.at("MAP1210.SHP").second, 0600u);
    EXPECT_EQ(entries.at("MAP1211.SHP").second, 0666u & ~mask) << "a new tile";
}
#endif

TEST_F(ConvertToTiles, AFailedWriteLeavesTheEarlierPictureWholeAndNamesWhatWasNotWritten) {
    addEarlierPicture();
    // A folder in the place of tile 12 (not empty, so nothing can remove it).
    fs::create_directory(folder / "MAP1212.SHP");
    test::writeText(folder / "MAP1212.SHP" / "keep.txt", "mine");
    const auto before = snapshot();

    // The whole conversion stops. error is CannotWrite, failedFile is the directory, written is
    // empty, notWritten lists all twelve planned paths in plan order, and the snapshot is
    // unchanged.
    const TileConversion result = convert(1920, 1920);
    EXPECT_EQ(result.error, TileConversionError::CannotWrite);
    EXPECT_EQ(result.failedFile, folder / "MAP1212.SHP");
    // The reason is the system's own message for EISDIR, the error from writing over a directory.
    EXPECT_EQ(result.reason, std::strerror(EISDIR));
    EXPECT_TRUE(result.written.empty());
    EXPECT_EQ(result.notWritten, planPaths(1920, 1920));
    EXPECT_EQ(snapshot(), before) << "no earlier tile touched, no temporary file left";
    EXPECT_TRUE(fs::exists(folder / "MAP1212.SHP" / "keep.txt"));
}

#ifdef HEXQUILL_HAS_FILE_SIZE_LIMIT
TEST_F(ConvertToTiles, AFullDiskLeavesTheEarlierPictureWhole) {
    addEarlierPicture();
    const auto before = snapshot();
    TileConversion result;
    {
        test::FileSizeLimit limit(1000); // smaller than any tile file (1068 bytes and more)
        // Assigned inside the block so the size limit is lifted before the snapshot is read and
        // the results are checked.
        result = convert(1920, 1920);
    }
    EXPECT_EQ(result.error, TileConversionError::CannotWrite);
    // EFBIG is what a write past the process's file-size limit reports.
    EXPECT_EQ(result.reason, std::strerror(EFBIG));
    EXPECT_TRUE(result.written.empty());
    EXPECT_EQ(snapshot(), before);
}
#endif

// Each number is refused with NotANumber, and the old MAP1200.SHP keeps its "old tile" text.
TEST_F(ConvertToTiles, NumberThatIsNotDigitsTouchesNothing) {
    addFile("MAP1200.SHP");
    for (const char* number : {"../12", " 12", "", "1a"}) {
        const TileConversion result = convert(640, 480, number);
        EXPECT_EQ(result.error, TileConversionError::NotANumber) << number;
        EXPECT_TRUE(result.written.empty());
    }
    EXPECT_EQ(folder.entries(), (std::set<std::string>{"MAP1200.SHP"}));
    EXPECT_EQ(test::textOf(folder / "MAP1200.SHP"), "old tile");
}

// Typed as 1, the tiles get the names map number 1 reads (MAP01..), not
// MAP100.SHP.., which no map reads; files of those other names stay.
TEST_F(ConvertToTiles, OneDigitNumberWritesTheNamesItsMapReads) {
    // MAP0123 is tile 23 of number 1 and lies outside the 2x2 plan, so it is removed.
    for (const char* name : {"MAP0123.SHP", "MAP100.SHP", "MAP123.SHP"})
        addFile(name);
    const TileConversion result = convert(1000, 700, "1");
    EXPECT_EQ(result.error, TileConversionError::None);
    EXPECT_EQ(result.written, paths({"MAP0100.SHP", "MAP0101.SHP", "MAP0110.SHP", "MAP0111.SHP"}));
    EXPECT_EQ(folder.entries(), (std::set<std::string>{"MAP0100.SHP", "MAP0101.SHP", "MAP0110.SHP",
                                                       "MAP0111.SHP", "MAP100.SHP", "MAP123.SHP"}));
    expectTilesOf(result.written, 1000, 700);

    // What opening map 1 reads is the converted picture.
    Canvas composed;
    clearCanvas(composed);
    // Reads the folder the way opening map 1 does. The pixel at (999, 699) is the bottom-right
    // corner of the last tile, so matching it shows the tiles were placed right.
    const MapGraphicsResult read = composeMapGraphics(folder.path(), "MAP01", composed);
    EXPECT_EQ(read.tilesFound, 4);
    EXPECT_EQ(read.pictureWidth, 1000);
    EXPECT_EQ(read.pictureHeight, 700);
    EXPECT_EQ(composed.line(699)[999], test::picturePixel(999, 699));
}

// "007" gives MAP07 and "0012" gives MAP12. The second conversion leaves the first one's tile
// alone because the numbers differ.
TEST_F(ConvertToTiles, LeadingZerosAreDropped) {
    EXPECT_EQ(convert(640, 480, "007").written, paths({"MAP0700.SHP"}));
    EXPECT_EQ(convert(640, 480, "0012").written, paths({"MAP1200.SHP"}));
    EXPECT_EQ(folder.entries(), (std::set<std::string>{"MAP0700.SHP", "MAP1200.SHP"}));
}

// MAP3276800.SHP would be tile 00 of 32768. It is neither removed nor reported, because that
// number is refused before anything happens in the folder.
TEST_F(ConvertToTiles, NumberNoMapCanCarryTouchesNothing) {
    addFile("MAP3276800.SHP");
    for (const char* number : {"32768", "99999", "1000000000000"}) {
        const TileConversion result = convert(640, 480, number);
        EXPECT_EQ(result.error, TileConversionError::NumberTooLarge) << number;
        EXPECT_TRUE(result.written.empty());
        EXPECT_FALSE(anyTileExists(folder.path(), number));
    }
    EXPECT_EQ(folder.entries(), (std::set<std::string>{"MAP3276800.SHP"}));
    // 32767 is the largest number a conversion accepts.
    EXPECT_EQ(convert(640, 480, "32767").written, paths({"MAP3276700.SHP"}));
}

// MAP120.SHP is one character too short to be a tile of 12. The lower-case map1213.shp is still
// found, and tileExists checks just one column-row suffix.
TEST(TileExists, FindsTheNumbersTilesIgnoringCase) {
    test::TempFolder folder;
    EXPECT_FALSE(anyTileExists(folder.path(), "12"));
    test::writeText(folder / "MAP1300.SHP", "other number");
    test::writeText(folder / "MAP120.SHP", "not a tile name");
    EXPECT_FALSE(anyTileExists(folder.path(), "12"));

    test::writeText(folder / "map1213.shp", "tile");
    EXPECT_TRUE(anyTileExists(folder.path(), "12"));
    EXPECT_TRUE(tileExists(folder.path(), "12", "13"));
    EXPECT_FALSE(tileExists(folder.path(), "12", "00"));
}

// Lines are split by CRLF and each written path ends in CRLF. The closing sentence names tile 00
// of the typed number even when nothing was written: "05" gives MAP0500.SHP.
TEST(ConversionTexts, ReportListsTheWrittenFiles) {
    const std::vector<fs::path> written = {"/shp/MAP1200.SHP", "/shp/MAP1201.SHP"};
    EXPECT_EQ(conversionReportText("12", written),
              "Your SHP files:\r\n\r\n/shp/MAP1200.SHP\r\n/shp/MAP1201.SHP\r\n\r\n"
              "has been saved as your new graphics files.\r\n\r\n"
              "Select the 'MAP1200.SHP',  to make the *.map file for this graphic.");
    EXPECT_EQ(conversionReportText("05", {}),
              "Your SHP files:\r\n\r\n\r\nhas been saved as your new graphics files.\r\n\r\n"
              "Select the 'MAP0500.SHP',  to make the *.map file for this graphic.");
    EXPECT_EQ(conversionReportText("1", {"/shp/MAP0100.SHP"}),
              "Your SHP files:\r\n\r\n/shp/MAP0100.SHP\r\n\r\n"
              "has been saved as your new graphics files.\r\n\r\n"
              "Select the 'MAP0100.SHP',  to make the *.map file for this graphic.");
}

TEST(ConversionTexts, OverwriteQuestionNamesTileZeroZero) {
    const std::string tile = (fs::path("/shp") / "MAP1200.SHP").string(); // "/shp/MAP1200.SHP"
    // The question always names tile 00, with the base name built as the map of that number reads
    // it.
    EXPECT_EQ(overwriteQuestionText("/shp", "12"),
              "The file " + tile + " allready exists, do you want to overwrite?");
    // The tiles are named by the number as the map of that number reads them.
    EXPECT_EQ(overwriteQuestionText("/shp", "007"),
              "The file " + (fs::path("/shp") / "MAP0700.SHP").string() +
                  " allready exists, do you want to overwrite?");
}

TEST(ConversionTexts, FailureNamesTheFileTheReasonAndWhatWasAndWasNotWritten) {
    TileConversion stopped;
    stopped.error = TileConversionError::CannotWrite;
    stopped.failedFile = "/shp/MAP1210.SHP";
    stopped.notWritten = {"/shp/MAP1200.SHP", "/shp/MAP1210.SHP"};
    stopped.reason = "No space left on device";
    // With a reason and nothing written, the reason is given in parentheses and the text says the
    // earlier tiles are unchanged.
    EXPECT_EQ(conversionFailureText(stopped),
              "The tile /shp/MAP1210.SHP could not be written (No space left on device).\r\n"
              "No tile was written; the earlier tiles of the number are as they were.");

    // Stopped while the tiles took their names.
    stopped.reason.clear();
    stopped.written = {"/shp/MAP1200.SHP", "/shp/MAP1201.SHP"};
    stopped.notWritten = {"/shp/MAP1210.SHP", "/shp/MAP1211.SHP"};
    // With no reason the parentheses are dropped. Once some tiles were written, both the written
    // and the not-written paths are listed, one per CRLF line.
    EXPECT_EQ(conversionFailureText(stopped),
              "The tile /shp/MAP1210.SHP could not be written.\r\n"
              "The tiles written before it:\r\n/shp/MAP1200.SHP\r\n/shp/MAP1201.SHP\r\n"
              "The tiles not written:\r\n/shp/MAP1210.SHP\r\n/shp/MAP1211.SHP\r\n");

    TileConversion tooLarge;
    tooLarge.error = TileConversionError::NumberTooLarge;
    // NumberTooLarge needs no file or reason. The text gives the limit of 32767.
    EXPECT_EQ(conversionFailureText(tooLarge),
              "The mapnumber must be 32767 or less: a map file holds no larger number. No tile "
              "was written.");

    TileConversion notRemoved;
    notRemoved.error = TileConversionError::CannotRemove;
    notRemoved.failedFile = "/shp/map1223.shp";
    notRemoved.reason = "Permission denied";
    notRemoved.written = {"/shp/MAP1200.SHP"};
    // CannotRemove names the old tile that stayed, with its reason, and lists the new tiles that
    // were already written.
    EXPECT_EQ(conversionFailureText(notRemoved),
              "The old tile /shp/map1223.shp could not be removed (Permission denied).\r\n"
              "The new tiles written:\r\n/shp/MAP1200.SHP\r\n");
}

} // namespace
} // namespace hq
