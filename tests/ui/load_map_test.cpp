/*
 * Opens a map through the main window's file list over tile files in the graphics folder, then
 * checks the information lines, the composed picture both as shown and as written to BigBmp.bmp in
 * the program folder, the loaded document with its road overlay, and the messages for missing or
 * broken files. SetUp writes MAP07.MAP and the settings file. Each test adds tiles with tile() or
 * writeTile(), then calls openMap(), which needs start() to succeed before loadMap() reads the
 * highlighted list entry. Later loads reuse the same window, so a second map or a refused file
 * must leave the earlier state consistent.
 */
#include "editing/map_files.h"
#include "graphics/composite_bitmap.h"
#include "graphics/map_graphics.h"
#include "main_window_fixture.h"
#include "tool/tool_commands.h"
#include "windows/map_area.h"

#include <QGuiApplication>
#include <QScrollBar>
#include <QTest>
#include <sstream>

namespace hq::test {
namespace {

class LoadMapTest : public MainWindowTest {
  protected:
    void SetUp() override {
        document.prelude.mapNumber = 7;
        document.prelude.preludeBytes = {9, 8, 7, 6};
        document.hex(12, 7) = {3, 17, {1, 2, 3}};
        document.hex(1, 0).roads = 4; // an east road: shown as the error entry
        // The map and the settings file naming the map and graphics folders must exist before
        // openMap() calls start() with the program folder.
        writeMap(mapFolder() / "MAP07.MAP", document);
        writeSettingsFile();
    }

    // Writes MAP07<suffix>.SHP that the tests read back as one palette index throughout. An index
    // of 0 means 16 plus the suffix as a number, so "11" gives 27, and a tile of index 0 itself
    // can't be asked for here. The first digit is the 640-pixel column and the second the
    // 480-pixel row.
    void tile(const char* suffix, int width = 640, int height = 480, std::uint8_t index = 0) {
        writeTile(shpFolder() / ("MAP07" + std::string(suffix) + ".SHP"), width, height,
                  index ? index : std::uint8_t(16 + std::stoi(suffix)));
    }

    // A failed ASSERT here returns only from this helper, so the calling test goes on. The count
    // check makes sure the name is listed exactly once before it is highlighted.
    void openMap(const char* name = "MAP07.MAP") {
        ASSERT_TRUE(start());
        auto* list = control<QListWidget>("File1");
        const auto items = list->findItems(name, Qt::MatchExactly);
        ASSERT_EQ(items.size(), 1);
        list->setCurrentItem(items.first());
        window->loadMap();
    }

    QRgb shownPixel(int x, int y) const { return window->mapArea()->mapPictureImage().pixel(x, y); }
    // The palette entry with its alpha byte set to opaque, so it compares equal to QImage::pixel
    // of the shown picture.
    static QRgb paletteColour(int index) { return compositePalette[index] | 0xff000000u; }

    // The map SetUp writes; tests compare the loaded state->document with it.
    MapDocument document;
};

TEST_F(LoadMapTest, FullMapShowsPictureSizeAndFileInformation) {
    for (const char* suffix : tileSuffixes)
        tile(suffix);
    openMap();

    EXPECT_TRUE(platform.messages.isEmpty()) << platform.messages.join("\n").toStdString();
    // The E road of (1, 0) and the roads N and S of (12, 7), whose neighbours
    // have none back, are the map's problems.
    EXPECT_EQ(text("Text3"), "Number of *.MAP files:  1 - Current graphicsfiles: MAP07xx.SHP - "
                             "Current Mapfile: MAP07.MAP - Map Problems: 3");
    // Three 640-wide columns and four 480-high rows of tiles give 1920 by 1920.
    EXPECT_EQ(text("Text1"), "MapSize: ( 1920 *  1920)");
    EXPECT_TRUE(action("mnu_save_map")->isEnabled());
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr) << "busy pointer restored";

    const MapArea* area = window->mapArea();
    EXPECT_TRUE(area->pointerSurfaceShown());
    // The pointer surface is one pixel wider and taller than the picture, as 641 by 961 is in the
    // next test.
    EXPECT_EQ(area->pointerSurfaceSize(), QSize(1921, 1921));
    EXPECT_EQ(area->mapPictureSize(), QSize(1920, 1920));
    // Tile XY lies at (640 X, 480 Y) and shows its own index.
    EXPECT_EQ(shownPixel(0, 0), paletteColour(16 + 0));
    // (700, 500) falls in column 1, row 1: tile "11", index 16 + 11.
    EXPECT_EQ(shownPixel(700, 500), paletteColour(16 + 11));
    EXPECT_EQ(shownPixel(1919, 1919), paletteColour(16 + 23));

    const auto composite = bytesOf(programFolder() / "BigBmp.bmp");
    // 1920 × 1920 one-byte pixels after a 1078-byte header (14 + 40 + 256 four-byte palette
    // entries) give 3687478. Rows run bottom up, so byte 1078 is tile "03" and the last byte is
    // tile "20".
    ASSERT_EQ(composite.size(), 3687478u);
    EXPECT_EQ(composite[1078], 16 + 3) << "the bottom left pixel comes first";
    EXPECT_EQ(composite.back(), 16 + 20) << "the top right pixel comes last";

    // The document read back equals the one written, prelude bytes included.
    EXPECT_EQ(state->document, document);
    EXPECT_EQ(state->editor.graphicsBaseName, "MAP07");
    // The outline colour of (12, 7) is terrain colour 3, matching the 3 written for that hex in
    // SetUp.
    EXPECT_EQ(state->overlay.outlineColour[overlayIndex(12, 7)], state->terrain.terrainColours[3]);
    EXPECT_EQ(state->overlay.roadToolTip[overlayIndex(12, 7)], "N-S");
    EXPECT_EQ(state->overlay.roadToolTip[overlayIndex(1, 0)],
              "Error - Roads West or East has been used");
}

TEST_F(LoadMapTest, LeftColumnTilesOnly) {
    tile("00");
    tile("01");
    openMap();
    EXPECT_EQ(text("Text1"), "MapSize: ( 640 *  960)");
    EXPECT_EQ(window->mapArea()->pointerSurfaceSize(), QSize(641, 961));
    EXPECT_EQ(shownPixel(639, 959), paletteColour(16 + 1));
    // Outside tiles 00 and 01 the picture stays at palette index 0, both right of and below them.
    EXPECT_EQ(shownPixel(640, 0), paletteColour(0));
    EXPECT_EQ(shownPixel(0, 960), paletteColour(0));
}

TEST_F(LoadMapTest, TilesWithoutTheTopLeftOneCountOnlyTheTopRow) {
    // Without tile 00 the size comes out 640 by 0, yet tile 10 is still drawn at x 640.
    tile("10");
    tile("11");
    openMap();
    EXPECT_EQ(text("Text1"), "MapSize: ( 640 *  0)");
    EXPECT_EQ(shownPixel(640, 0), paletteColour(16 + 10));
    EXPECT_EQ(shownPixel(0, 0), paletteColour(0));
}

TEST_F(LoadMapTest, NoGraphicsGivesAMessageAndABlackPicture) {
    // With no tile at all there is one message, a 0 by 0 size and palette index 0 where the
    // picture is shown.
    openMap();
    EXPECT_EQ(
        platform.messages,
        QStringList{"I haven't found ANY graphics files for this map, check your FolderSettings."});
    EXPECT_EQ(text("Text1"), "MapSize: ( 0 *  0)");
    EXPECT_EQ(shownPixel(5, 5), paletteColour(0));
    EXPECT_TRUE(action("mnu_save_map")->isEnabled()) << "the map can still be edited and saved";
}

TEST_F(LoadMapTest, TileNamesMatchInAnyCaseAndBadHeadersAreReported) {
    // A lower-case tile name is still found, and its index 40 shows at (10, 10).
    writeTile(shpFolder() / "map0700.shp", 640, 480, 40);
    // Bytes that are no valid SHP header: the message names the file and the tile adds nothing to
    // the picture or the size.
    writeText(shpFolder() / "MAP0710.SHP", std::string("1.20") + std::string(60, '\0'));
    openMap();
    EXPECT_EQ(platform.messages,
              QStringList{"SHP-Header is missing on file: " +
                          toQString(shpFolder() / "MAP0710.SHP") + " - file is not displayed."});
    EXPECT_EQ(shownPixel(10, 10), paletteColour(40));
    EXPECT_EQ(text("Text1"), "MapSize: ( 640 *  480)") << "a rejected tile adds nothing";
}

TEST_F(LoadMapTest, ClickingAMapInTheListOpensIt) {
    // MAP07.MAP is the only map, so item 0 is it; a real click, not setCurrentItem, must open it.
    tile("00");
    ASSERT_TRUE(start());
    auto* list = control<QListWidget>("File1");
    const QRect entry = list->visualItemRect(list->item(0));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, entry.center());
    EXPECT_EQ(state->editor.currentMapFile, "MAP07.MAP");
    EXPECT_EQ(text("Text1"), "MapSize: ( 640 *  480)");
}

TEST_F(LoadMapTest, UnreadableMapFilesAreRefusedBeforeAnythingChanges) {
    tile("00");
    openMap();
    const MapDocument before = state->document;
    const QString information = text("Text3");
    const std::vector<std::uint8_t> pictureBefore = bytesOf(programFolder() / "BigBmp.bmp");
    // One byte below the 14371 the message gives as the least a map file can have.
    writeBytes(mapFolder() / "SHORT.MAP", std::vector<std::uint8_t>(14370, 1));
    // Full length, but deleted below after showMapFolder() has listed it, so opening it fails.
    writeBytes(mapFolder() / "GONE.MAP", std::vector<std::uint8_t>(14371, 1));
    // The name holds %1 and %2 as QString::arg would replace them; the expected message keeps them
    // literally.
    writeBytes(mapFolder() / "%2 AND %1.MAP", std::vector<std::uint8_t>(10, 1));
    // Refreshes File1 so the new files are listed before one of them is removed.
    window->showMapFolder();
    std::filesystem::remove(mapFolder() / "GONE.MAP"); // vanishes after it was listed

    struct Case {
        const char* name;
        QString message;
    };
    const Case cases[] = {
        {"SHORT.MAP", "The map file " + toQString(mapFolder() / "SHORT.MAP") +
                          " is shorter than 14371 bytes and can't be read. Nothing was changed."},
        {"GONE.MAP", "The map file " + toQString(mapFolder() / "GONE.MAP") +
                         " can't be opened (No such file or directory). Nothing was changed."},
        {"%2 AND %1.MAP", "The map file " + toQString(mapFolder() / "%2 AND %1.MAP") +
                              " is shorter than 14371 bytes and can't be read. Nothing was "
                              "changed."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* list = control<QListWidget>("File1");
        list->setCurrentItem(list->findItems(c.name, Qt::MatchExactly).first());
        // Cleared for each case so that each expects exactly its own message.
        platform.messages.clear();
        window->loadMap();
        EXPECT_EQ(platform.messages, QStringList{c.message});
        EXPECT_EQ(list->currentItem()->text(), "MAP07.MAP")
            << "the highlight goes back to the map that stays open";
        EXPECT_EQ(state->document, before);
        EXPECT_EQ(state->editor.currentMapFile, "MAP07.MAP");
        // Compared byte for byte: a refused load must not rewrite the composite file.
        EXPECT_EQ(bytesOf(programFolder() / "BigBmp.bmp"), pictureBefore);
        EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    }
}

TEST_F(LoadMapTest, CommandLineComposesTheSamePictureFile) {
    tile("00");
    // A 200 by 100 tile at 12 leaves the reported size at 640 by 480.
    tile("12", 200, 100);
    openMap();
    const auto output = folder / "composed.bmp";
    // The tool gets the same graphics folder and map number and runs without the window.
    const std::vector<std::string> args = {
        "compose", "--shp-folder", shpFolder().string(), "--map-number",
        "7",       "--output",     output.string()};
    std::ostringstream out;
    std::ostringstream err;
    ASSERT_EQ(runTool(args, out, err), toolSucceeded) << err.str();
    EXPECT_EQ(out.str(), "640 480\n");
    // Its output must match the window's BigBmp.bmp byte for byte.
    EXPECT_EQ(bytesOf(output), bytesOf(programFolder() / "BigBmp.bmp"));
}

// The picture is shown from memory, not read back from BigBmp.bmp: it must be
// that file pixel for pixel, every line in its place, also after a second map.
TEST_F(LoadMapTest, TheShownPictureIsTheCompositeFile) {
    for (const char* suffix : tileSuffixes) {
        // Each pixel's index mixes its column, three times its row and the suffix's first
        // character, wrapping at 256 in the cast, so any tile or line out of place changes the
        // picture.
        std::vector<std::uint8_t> pixels(std::size_t(tileWidth) * tileHeight);
        for (std::size_t i = 0; i < pixels.size(); ++i)
            pixels[i] = static_cast<std::uint8_t>(i % tileWidth + 3 * (i / tileWidth) + suffix[0]);
        const auto stream = encodeShpImage(pixels, tileWidth, tileHeight);
        writeBytes(shpFolder() / ("MAP07" + std::string(suffix) + ".SHP"),
                   shpFileBytes(tileWidth, tileHeight, stream, ShpPalette{}));
    }
    openMap();
    const auto shownIsFile = [&] {
        // The isNull check keeps an unreadable file from passing as equal to an empty picture.
        const QImage file(toQString(programFolder() / "BigBmp.bmp"));
        const QImage shown = window->mapArea()->mapPictureImage();
        return !file.isNull() && file.convertToFormat(QImage::Format_RGB32) ==
                                     shown.convertToFormat(QImage::Format_RGB32);
    };
    EXPECT_TRUE(shownIsFile());
    // (641, 2) is column 1, row 2 of tile 10: 1 + 3 × 2 + '1'.
    EXPECT_EQ(shownPixel(641, 2), paletteColour((1 + 3 * 2 + '1') % 256));

    // Tile 13 gets index 99 and the same highlighted map loads again; its row starts at 3 × 480 =
    // 1440.
    tile("13", 640, 480, 99);
    window->loadMap();
    EXPECT_TRUE(shownIsFile());
    EXPECT_EQ(shownPixel(640, 1440), paletteColour(99));
}

TEST_F(LoadMapTest, OpeningASecondMapReplacesThePicture) {
    tile("00");
    MapDocument second;
    second.prelude.mapNumber = 12;
    writeMap(mapFolder() / "MAP12.MAP", second);
    // MAP12 has only tile 10, so column 0 must return to index 0 instead of keeping MAP07's tile
    // 00.
    writeTile(shpFolder() / "MAP1210.SHP", 640, 480, 50);
    openMap();
    auto* list = control<QListWidget>("File1");
    list->setCurrentItem(list->findItems("MAP12.MAP", Qt::MatchExactly).first());
    window->loadMap();
    EXPECT_EQ(shownPixel(0, 0), paletteColour(0)) << "the first map's tile is gone";
    EXPECT_EQ(shownPixel(640, 0), paletteColour(50));
    EXPECT_EQ(state->editor.graphicsBaseName, "MAP12");
}

} // namespace
} // namespace hq::test
