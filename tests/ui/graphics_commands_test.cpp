/*
 * Covers the picture commands of the main window. A BMP is imported as the map's picture,
 * unsupported bitmaps are refused, the imported picture is converted into SHP tiles through the
 * map number window, and the picture is exported. Every test starts from map 7 with one hex given
 * terrain and one SHP tile, after the settings file is written and the window started. An import
 * copies the chosen file to BigBmp.bmp in the program folder, and both conversion and export work
 * from that copy. File and yes/no dialogs take their answers from queues filled before the command
 * is triggered, and shown messages collect in platform.messages, in order.
 */
#include "editing/map_files.h"
#include "graphics/bmp_test_files.h"
#include "graphics/map_graphics.h"
#include "main_window_fixture.h"
#include "windows/map_area.h"
#include "windows/map_number_window.h"

#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>

namespace hq::test {
namespace {

// The exact text expected for a bitmap that is not 256 colours uncompressed, CRLF line breaks
// included.
const QString formatMessage =
    "The Bitmap is NOT a 256 color uncompressed bitmap.\r\nYou will have to convert to this "
    "format before importing it into this program.\r\nTry saving the bitmap from your graphics "
    "tool as Win3.x bitmap or 256 colors bitmap.";
// Expected when either side of the bitmap is over 1920 pixels.
const QString sizeMessage = "The Bitmap is bigger than the maximum size for Vornak maps,\r\nyou "
                            "will have to cut down the size to max 1920*1920 pixels";

class GraphicsCommandsTest : public MainWindowTest {
  protected:
    // Terrain 3 on hex (4,4) makes it visible when an import replaces the document with an empty
    // map, because that hex then reads 0.
    void SetUp() override {
        MapDocument map;
        map.prelude.mapNumber = 7;
        map.hex(4, 4).terrain = 3;
        writeMap(mapFolder() / "MAP07.MAP", map);
        writeTile(shpFolder() / "MAP0700.SHP", 640, 480, 30);
        writeSettingsFile();
        ASSERT_TRUE(start());
    }
    // Selects the first, and only, MAP file in the main list and loads it.
    void openMap() {
        auto* list = control<QListWidget>("File1");
        list->setCurrentItem(list->item(0));
        window->loadMap();
    }
    // Writes the hand-built bitmap's bytes into the test folder and returns the path, ready to
    // hand to the file dialog.
    std::filesystem::path bitmap(const std::string& name, const HandMadeBmp& bmp) {
        const auto path = folder / name;
        writeBytes(path, bmpBytes(bmp));
        return path;
    }
    // The answer has to be queued before the trigger, because the command's file dialog takes it
    // from the queue.
    void import(const std::filesystem::path& path) {
        platform.fileAnswers.enqueue(toQString(path));
        action("mnu_read")->trigger();
    }
    QScrollBar* slider(const char* name) const { return control<QScrollBar>(name); }
    // The copy of the imported picture, kept in the program folder.
    std::filesystem::path composite() const { return programFolder() / "BigBmp.bmp"; }

    // Triggers BMP-to-SHP conversion, types the number into the map number window and clicks its
    // OK button. Any dialog answers the conversion needs must be queued first.
    void convertAs(const QString& number) {
        action("mnu_bmp_shp")->trigger();
        MapNumberWindow* form6 = window->mapNumberWindow();
        ASSERT_NE(form6, nullptr);
        auto* box = form6->findChild<QLineEdit*>("Text1");
        box->setText(number);
        QTest::mouseClick(form6->findChild<QPushButton*>("Command1"), Qt::LeftButton);
    }
};

TEST_F(GraphicsCommandsTest, ImportShowsThePictureWithSlidersFrameAndAnEmptyMap) {
    openMap();
    platform.messages.clear();
    // Even with the type field given as lowercase "bm", the import goes ahead; the only message is
    // the size instruction checked below.
    const auto path = bitmap("picture.bmp", {.type = "bm", .width = 1000, .height = 800});
    import(path);

    ASSERT_EQ(platform.fileRequests.size(), 1);
    EXPECT_EQ(platform.fileRequests.first().filter, "BMP files (*.bmp)");
    EXPECT_EQ(platform.fileRequests.first().title, "Select a BMP file as Graphics for the map");
    EXPECT_EQ(platform.fileRequests.first().proposedName, "");
    ASSERT_EQ(platform.messages.size(), 1);
    EXPECT_TRUE(platform.messages.first().startsWith(
        "Before converting the BMP file to *.SHP,\r\nyou have to set the size"));
    // Nine CRLF pairs split the instruction into ten lines.
    EXPECT_EQ(platform.messages.first().count("\r\n"), 9) << "ten lines";

    // The import copies the chosen file unchanged, so the two sets of bytes are equal.
    EXPECT_EQ(bytesOf(composite()), bytesOf(path)) << "the file itself becomes BigBmp.bmp";
    // The width and height sliders start at the picture's own size and cannot go past it.
    EXPECT_EQ(slider("FlatScrollBar1")->value(), 1000);
    EXPECT_EQ(slider("FlatScrollBar2")->value(), 800);
    EXPECT_EQ(slider("FlatScrollBar1")->maximum(), 1000) << "the sliders stop at the picture";
    EXPECT_TRUE(slider("FlatScrollBar1")->isVisible());
    EXPECT_EQ(slider("FlatScrollBar1")->toolTip(), "Change Current Width of Graphics");
    const MapArea* area = window->mapArea();
    // The pointer surface is one pixel larger than the 1000 x 800 picture in each direction.
    EXPECT_EQ(area->pointerSurfaceSize(), QSize(1001, 801));
    EXPECT_TRUE(area->pictureFrameShown());
    EXPECT_EQ(area->mapPictureSize(), QSize(1000, 800));
    // Alpha is masked off on both sides, so only RGB is compared, against the palette entry of the
    // picture's first pixel.
    EXPECT_EQ(area->mapPictureImage().pixel(0, 0) & 0xffffff,
              qRgb(paletteRed(picturePixel(0, 0)), paletteGreen(picturePixel(0, 0)),
                   paletteBlue(picturePixel(0, 0))) &
                  0xffffff);
    EXPECT_EQ(text("Text1"), "MapSize: ( 1000 *  800)");
    // The frame is the slider value plus 2: 1000 + 2 = 1002, and 800 + 2 = 802 below.
    EXPECT_EQ(state->controls.pictureFrameWidth, 1002) << "the sliders' handlers ran";
    EXPECT_EQ(state->controls.pictureFrameHeight, 802);
    // Hex (4,4) had terrain 3 in SetUp; 0 here shows the loaded map was replaced by an empty one.
    EXPECT_EQ(state->document.hex(4, 4).terrain, 0) << "an empty new map";
    // The canvas stride equals the picture width, 1000.
    EXPECT_EQ(state->canvas.stride, 1000);
    EXPECT_TRUE(state->editor.editLock);
    EXPECT_FALSE(control<QWidget>("File1")->isVisible());
    EXPECT_FALSE(control<QWidget>("List1")->isVisible());
    EXPECT_TRUE(control<QWidget>("Command1")->isVisible());
    EXPECT_TRUE(action("mnu_bmp_shp")->isEnabled());
    EXPECT_EQ(text("Text3"), "Number of *.MAP files:  1 - Current graphicsfiles:   - Current "
                             "Mapfile: ");

    // Moving the width slider to 990 gives a frame width of 990 + 2 = 992. The height and the
    // pointer surface keep their import values.
    slider("FlatScrollBar1")->setValue(990);
    EXPECT_EQ(text("Text1"), "MapSize: ( 990 *  800)");
    EXPECT_EQ(state->editor.pictureWidth, 990);
    EXPECT_EQ(state->controls.pictureFrameWidth, 992);
    EXPECT_EQ(state->controls.pictureFrameHeight, 802);
    EXPECT_EQ(area->pointerSurfaceSize(), QSize(1001, 801)) << "the sliders move the frame only";

    // "Reset Edit Map" brings the lists back and leaves the picture.
    QTest::mouseClick(control<QPushButton>("Command1"), Qt::LeftButton);
    // After the reset the lists are back, but the picture is still 1000 x 800.
    EXPECT_TRUE(control<QWidget>("List1")->isVisible());
    EXPECT_EQ(area->mapPictureSize(), QSize(1000, 800));
}

TEST_F(GraphicsCommandsTest, RefusedBitmapsChangeNothingButTheInformationLine) {
    openMap();
    // Snapshots of the document and of BigBmp.bmp, so that each refused case can be checked
    // against them.
    const MapDocument before = state->document;
    const auto pictureBefore = bytesOf(composite());
    struct Case {
        const char* name;
        HandMadeBmp bmp;
        QString message;
    };
    // 24.bmp is also 2000 wide, yet it expects the format message, so the format is checked before
    // the size. 1921 is one past the 1920 limit on each side.
    const Case cases[] = {
        {"24.bmp", {.width = 2000, .height = 10, .bitCount = 24}, formatMessage},
        {"rle.bmp", {.width = 10, .height = 10, .compression = 1}, formatMessage},
        {"wide.bmp", {.width = 1921, .height = 100}, sizeMessage},
        {"high.bmp", {.width = 100, .height = 1921}, sizeMessage},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared for each case, so each one must produce exactly its own single message.
        platform.messages.clear();
        import(bitmap(c.name, c.bmp));
        EXPECT_EQ(platform.messages, QStringList{c.message});
        EXPECT_EQ(state->document, before);
        EXPECT_EQ(bytesOf(composite()), pictureBefore);
        EXPECT_FALSE(control<QWidget>("FlatScrollBar1")->isVisible());
        EXPECT_EQ(text("Text3"), "Number of *.MAP files:  1 - Current graphicsfiles:   - "
                                 "Current Mapfile: ");
    }
    platform.messages.clear();
    // An empty answer is what a cancelled file dialog returns. It must show nothing and change
    // nothing.
    platform.fileAnswers.enqueue(QString()); // cancelled
    action("mnu_read")->trigger();
    EXPECT_TRUE(platform.messages.isEmpty());
    EXPECT_EQ(state->document, before);
}

// Re-importing BigBmp.bmp itself copies the file onto itself, and its bytes and size must survive.
TEST_F(GraphicsCommandsTest, ImportingTheProgramsOwnPictureKeepsIt) {
    import(bitmap("picture.bmp", {.width = 300, .height = 200}));
    const auto picture = bytesOf(composite());
    import(composite());
    EXPECT_EQ(bytesOf(composite()), picture);
    EXPECT_EQ(window->mapArea()->mapPictureSize(), QSize(300, 200));
}

TEST_F(GraphicsCommandsTest, ConversionWritesTheTilesAndLeadsToTheNewMap) {
    // A tile left over from an earlier, larger picture of map 12. The conversion has to remove it.
    writeTile(shpFolder() / "MAP1223.SHP", 10, 10, 1); // left from a larger picture
    import(bitmap("picture.bmp", {.width = 1000, .height = 700}));
    platform.messages.clear();
    // Queued for the New dialog that the conversion opens afterwards. The import used the first
    // answer.
    platform.fileAnswers.enqueue(toQString(shpFolder() / "MAP1200.SHP"));
    convertAs("12");

    const QStringList written = {
        toQString(shpFolder() / "MAP1200.SHP"), toQString(shpFolder() / "MAP1201.SHP"),
        toQString(shpFolder() / "MAP1210.SHP"), toQString(shpFolder() / "MAP1211.SHP")};
    ASSERT_GE(platform.messages.size(), 1);
    EXPECT_EQ(platform.messages.first(),
              "Your SHP files:\r\n\r\n" + written.join("\r\n") +
                  "\r\n\r\nhas been saved as your new graphics files.\r\n\r\nSelect the "
                  "'MAP1200.SHP',  to make the *.map file for this graphic.");
    // Only the four tiles the picture needs remain; the stale MAP1223.SHP is gone.
    EXPECT_FALSE(std::filesystem::exists(shpFolder() / "MAP1223.SHP"));
    EXPECT_FALSE(window->mapNumberWindow()->isVisible());
    EXPECT_FALSE(control<QWidget>("FlatScrollBar1")->isVisible());
    EXPECT_FALSE(action("mnu_bmp_shp")->isEnabled());

    // The New dialog proposes tile 00 and makes map 12 of the new tiles.
    ASSERT_EQ(platform.fileRequests.size(), 2);
    EXPECT_EQ(platform.fileRequests[1].proposedName, "MAP1200.SHP");
    EXPECT_EQ(state->document.prelude.mapNumber, 12);
    EXPECT_EQ(text("Text1"), "MapSize: ( 1000 *  700)");
    // The new map shows the tiles through compositePalette, with full alpha.
    EXPECT_EQ(window->mapArea()->mapPictureImage().pixel(999, 699),
              compositePalette[picturePixel(999, 699)] | 0xff000000u)
        << "shown with the game's palette";
    EXPECT_TRUE(state->editor.editLock);
}

// A picture saved by a painting program (version 5 header, 16 colours) typed as
// map 1: the tiles are named as map 1 reads them, and the new map shows them.
TEST_F(GraphicsCommandsTest, OneDigitNumberGivesTilesItsNewMapShows) {
    // Map 1 already has a tile 00, so the conversion asks before overwriting it. The Yes is queued
    // below.
    writeTile(shpFolder() / "MAP0100.SHP", 640, 480, 5); // map 1's old picture
    import(bitmap("painted.bmp", {.width = 1000,
                                  .height = 700,
                                  .colorsUsed = 16,
                                  .infoHeaderSize = 124,
                                  .paletteEntries = 16}));
    platform.messages.clear();
    platform.yesNoAnswers.enqueue(true); // replace map 1's old tiles
    platform.fileAnswers.enqueue(toQString(shpFolder() / "MAP0100.SHP"));
    // A one-digit number is padded to two digits in the tile names, giving MAP01.
    convertAs("1");

    const QStringList written = {
        toQString(shpFolder() / "MAP0100.SHP"), toQString(shpFolder() / "MAP0101.SHP"),
        toQString(shpFolder() / "MAP0110.SHP"), toQString(shpFolder() / "MAP0111.SHP")};
    // The overwrite question comes first, then the list of saved tiles.
    ASSERT_EQ(platform.messages.size(), 2);
    EXPECT_EQ(platform.messages[0],
              "The file " + written[0] + " allready exists, do you want to overwrite?");
    EXPECT_EQ(platform.messages[1],
              "Your SHP files:\r\n\r\n" + written.join("\r\n") +
                  "\r\n\r\nhas been saved as your new graphics files.\r\n\r\nSelect the "
                  "'MAP0100.SHP',  to make the *.map file for this graphic.");
    ASSERT_EQ(platform.fileRequests.size(), 2);
    EXPECT_EQ(platform.fileRequests[1].proposedName, "MAP0100.SHP");
    EXPECT_EQ(state->document.prelude.mapNumber, 1);
    EXPECT_EQ(state->editor.graphicsBaseName, "MAP01");
    EXPECT_EQ(text("Text1"), "MapSize: ( 1000 *  700)");
    // (640,480) lies in the last of the four tiles, so all the tiles are read, not just the first.
    for (const QPoint at : {QPoint(0, 0), QPoint(999, 699), QPoint(640, 480)})
        EXPECT_EQ(window->mapArea()->mapPictureImage().pixel(at),
                  compositePalette[picturePixel(at.x(), at.y())] | 0xff000000u)
            << at.x() << "," << at.y();
}

TEST_F(GraphicsCommandsTest, MapNumberWindowTakesDigitsOnlyAndAsksBeforeOverwriting) {
    import(bitmap("picture.bmp", {.width = 640, .height = 480}));
    action("mnu_bmp_shp")->trigger();
    MapNumberWindow* form6 = window->mapNumberWindow();
    EXPECT_EQ(form6->windowTitle(), "Hexquill, Set Mapnumber.");
    auto* box = form6->findChild<QLineEdit*>("Text1");
    // The box opens with "0", fully selected, so typing replaces it.
    EXPECT_EQ(box->text(), "0");
    EXPECT_EQ(box->selectedText(), "0");
    // Each entry holds a non-digit, so each shows the same message and empties the box.
    for (const char* typed : {"1a", "../x", "-3"}) {
        platform.messages.clear();
        box->setText(typed);
        EXPECT_EQ(platform.messages, QStringList{"The mapnumber MUST be numeric, try again."})
            << typed;
        EXPECT_EQ(box->text(), "");
    }
    platform.messages.clear();
    // Pressing OK with an empty box is refused, and the window stays open.
    QTest::mouseClick(form6->findChild<QPushButton*>("Command1"), Qt::LeftButton);
    EXPECT_EQ(platform.messages, QStringList{"You have to give me a mapnumber."});
    EXPECT_TRUE(form6->isVisible());

    // Tile 00 of the number exists: No writes nothing and leaves the command on offer.
    writeTile(shpFolder() / "MAP0700.SHP", 640, 480, 99);
    const auto tile = bytesOf(shpFolder() / "MAP0700.SHP");
    platform.messages.clear();
    // " 07 " is accepted with its spaces, and it names the existing MAP0700.SHP.
    box->setText(" 07 ");
    // No yes/no answer is queued, and the checks below expect the No outcome: the tile is
    // untouched.
    QTest::mouseClick(form6->findChild<QPushButton*>("Command1"), Qt::LeftButton);
    EXPECT_EQ(platform.messages, QStringList{"The file " + toQString(shpFolder() / "MAP0700.SHP") +
                                             " allready exists, do you want to overwrite?"});
    EXPECT_EQ(bytesOf(shpFolder() / "MAP0700.SHP"), tile);
    EXPECT_TRUE(action("mnu_bmp_shp")->isEnabled());
    // The window closes and the sliders hide even though nothing was converted.
    EXPECT_FALSE(form6->isVisible());
    EXPECT_FALSE(control<QWidget>("FlatScrollBar1")->isVisible());
}

TEST_F(GraphicsCommandsTest, ExportCopiesTheProgramsPicture) {
    // Before any import there is no BigBmp.bmp, so export refuses and names the missing path.
    action("mnu_export")->trigger();
    EXPECT_EQ(platform.messages,
              QStringList{"Cannot find bitmap: " + toQString(composite()) +
                          ", You have to load a map into the Hexquill before saving the "
                          "graphics."});

    const auto path = bitmap("picture.bmp", {.width = 333, .height = 222});
    import(path);
    platform.fileAnswers.enqueue(toQString(folder / "copy.bmp"));
    action("mnu_export")->trigger();
    const FileDialogRequest& request = platform.fileRequests.last();
    // In the BMP folder, under the picture's own name.
    EXPECT_EQ(request.initialFolder, toQString(state->editor.folders.bmpfolder));
    EXPECT_EQ(request.filter, "BMP files (*.bmp)");
    EXPECT_EQ(request.title, "Save Current BMP-file As");
    // The proposed name is the imported file's own name, not BigBmp.bmp.
    EXPECT_EQ(request.proposedName, "picture.bmp");
    // The export copies the imported bytes unchanged to the chosen path.
    EXPECT_EQ(bytesOf(folder / "copy.bmp"), bytesOf(path));
}

} // namespace
} // namespace hq::test
