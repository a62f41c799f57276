// "Import Picture...": any picture read with Qt's readers, looked at in the
// game palette in the preview window, and taken as "Read BMP" takes a bitmap.
#include "graphics/bmp_import.h"
#include "graphics/composite_bitmap.h"
#include "main_window_fixture.h"
#include "tool/tool_run.h"
#include "windows/map_area.h"
#include "windows/map_number_window.h"
#include "windows/picture_preview_window.h"

#include <QCheckBox>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <chrono>
#include <fcntl.h>
#include <functional>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace hq::test {
namespace {

namespace fs = std::filesystem;

// A painting: smooth shades the game palette has no exact colour for.
QImage painting(int width, int height) {
    // The red channel rises across x, the green channel down y, and blue is (x*y)%256, all with
    // integer division. For example, at x=500 of 1000 the red value is 500*255/1000 = 127.
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, qRgb(x * 255 / width, y * 255 / height, (x * y) % 256));
    return image;
}

// The palette index at (x, y), y from the top, of an 8-bit bottom-up bitmap.
struct IndexedBitmap {
    // Reads the whole file once. The accessors then pick the header fields and pixels out of it at
    // fixed offsets.
    explicit IndexedBitmap(const fs::path& path) : file(bytesOf(path)) {}
    // Reads only bytes 18 and 19, the low two bytes of the BMP width field, as a little-endian
    // number. That covers widths up to 65535.
    int width() const { return file.at(18) | file.at(19) << 8; }
    int height() const { return file.at(22) | file.at(23) << 8; }
    std::uint8_t index(int x, int y) const {
        // Each BMP row is padded to a multiple of 4 bytes. A width of 1000 keeps a stride of 1000,
        // while a width of 1001 gives (1004)/4*4 = 1004.
        const int stride = (width() + 3) / 4 * 4;
        // Pixels start at 1078: 14 bytes of file header, 40 bytes of info header, and 256
        // four-byte palette entries. Rows are stored bottom-up, so y=0 reads row height-1. at()
        // throws on an offset past the end.
        return file.at(1078 + static_cast<std::size_t>(height() - 1 - y) * stride + x);
    }
    std::vector<std::uint8_t> file;
};

// Every test starts the main window after writing a settings file. previewsSeen counts how many
// times a queued answer found the preview open.
class PictureImportTest : public MainWindowTest {
  protected:
    void SetUp() override {
        // Because ASSERT_TRUE is inside SetUp, a failed start() ends the test before its body
        // runs.
        writeSettingsFile();
        ASSERT_TRUE(start());
    }

    // Saves into the test's scratch folder. Qt picks the format from the extension, so a ".png"
    // name writes a PNG. A failed save only records an EXPECT failure, and the path is still
    // returned.
    fs::path saved(const QImage& image, const std::string& name) const {
        const fs::path path = folder / name;
        EXPECT_TRUE(image.save(toQString(path)));
        return path;
    }
    // The bitmap the import writes into the program folder. The tests check its presence and
    // contents after each import.
    fs::path composite() const { return programFolder() / "BigBmp.bmp"; }

    // "Import Picture..." of `path`; `answer` acts in the preview window once it
    // is open. A preview left open is cancelled, so a failed check cannot hang.
    void importPicture(const fs::path& path,
                       const std::function<void(PicturePreviewWindow&)>& answer) {
        // Answers the file dialog that the menu action opens with this path.
        platform.fileAnswers.enqueue(toQString(path));
        // The timer is queued before the trigger, so the answer runs from the event loop while the
        // preview is open. It checks the preview is there before acting on it.
        QTimer::singleShot(0, window.get(), [this, answer] {
            auto* preview = window->findChild<PicturePreviewWindow*>("PicturePreview");
            if (!preview || !preview->isVisible()) {
                ADD_FAILURE() << "the preview window is not open";
                return;
            }
            // Counted only when the preview was really open. This lets each test assert that it
            // appeared exactly once.
            previewsSeen++;
            answer(*preview);
            if (preview->isVisible()) preview->reject();
        });
        action("mnu_import_picture")->trigger();
    }

    // Clicks the button found by its object name, as a user would, so the preview's own clicked
    // handling runs.
    static void click(PicturePreviewWindow& preview, const char* button) {
        QTest::mouseClick(preview.findChild<QPushButton*>(button), Qt::LeftButton);
    }
    // The label whose text the dither test compares before and after ticking Dither.
    static QString meanErrorText(const PicturePreviewWindow& preview) {
        return preview.findChild<QLabel*>("MeanError")->text();
    }

    int previewsSeen = 0;
};

TEST_F(PictureImportTest, TheMenuItemFollowsReadBmp) {
    const QList<QAction*> items = control<QMenu>("mnu_file")->actions();
    // Gives the position of a named action in the File menu. indexOf returns -1 when the action is
    // not in that menu.
    const auto at = [&](const char* name) { return items.indexOf(action(name)); };
    EXPECT_EQ(at("mnu_import_picture"), at("mnu_read") + 1);
    EXPECT_EQ(action("mnu_import_picture")->text(), "Import Picture...");
    ASSERT_EQ(at("mnu_bmp_shp"), at("mnu_import_picture") + 1);
}

// The whole road: a PNG imported through the window, with dithering chosen in
// the preview, becomes the bitmap hexquill-tool remap writes; converted, its
// tiles compose into that bitmap pixel for pixel.
TEST_F(PictureImportTest, APngImportedAndConvertedComposesIntoTheRemappedBitmap) {
    // A 1000 x 700 picture needs no scale-down question, so the only message expected below is the
    // one about converting.
    const fs::path png = saved(painting(1000, 700), "painting.png");
    // Holds the undithered error text so it can be compared with the dithered one later.
    QString plainError;
    importPicture(png, [&](PicturePreviewWindow& preview) {
        EXPECT_EQ(preview.parentWidget(), window.get()) << "owned by the main window";
        EXPECT_TRUE(preview.isModal());
        // At the main window's size, the whole picture fitted into it.
        EXPECT_EQ(preview.size(), window->size());
        auto* fit = preview.findChild<QRadioButton*>("FitButton");
        auto* actualSize = preview.findChild<QRadioButton*>("ActualSizeButton");
        EXPECT_EQ(fit->text(), "Fit");
        EXPECT_EQ(actualSize->text(), "100 %");
        EXPECT_TRUE(fit->isChecked());
        const auto* scroll = preview.findChild<QScrollArea*>("PreviewScroll");
        const QSize room = scroll->viewport()->size();
        const QSize fitted = preview.findChild<QLabel*>("PreviewPicture")->pixmap().size();
        // Fit must keep the picture inside the viewport on both sides.
        EXPECT_TRUE(fitted.width() <= room.width() && fitted.height() <= room.height())
            << fitted.width() << " x " << fitted.height() << " in " << room.width() << " x "
            << room.height();
        // At least one side must touch the room. A copy shrunk on both sides would also pass the
        // check above.
        EXPECT_TRUE(fitted.width() == room.width() || fitted.height() == room.height())
            << "as large as the room allows";
        // Checks the shape survived scaling. A 600 x 420 fit gives 600*700/420 = 1000, and ±3
        // allows for rounding of the scaled sides.
        EXPECT_NEAR(fitted.width() * 700.0 / fitted.height(), 1000, 3) << "its shape kept";
        EXPECT_FALSE(scroll->horizontalScrollBar()->isVisible());
        EXPECT_FALSE(scroll->verticalScrollBar()->isVisible());

        // At 100 % the 1000-pixel width is wider than the viewport, so the horizontal bar must
        // have room to move.
        actualSize->click();
        const QPixmap shown = preview.findChild<QLabel*>("PreviewPicture")->pixmap();
        EXPECT_EQ(shown.size(), QSize(1000, 700)) << "at 100 %";
        EXPECT_LT(scroll->viewport()->width(), 1000) << "a window that scrolls";
        EXPECT_GT(scroll->horizontalScrollBar()->maximum(), 0);
        EXPECT_EQ(scroll->horizontalScrollBar()->value(), 0) << "from the top left corner";
        EXPECT_EQ(scroll->verticalScrollBar()->value(), 0);
        auto* dither = preview.findChild<QCheckBox*>("DitherBox");
        EXPECT_EQ(dither->text(), "Dither");
        EXPECT_FALSE(dither->isChecked());
        plainError = meanErrorText(preview);
        EXPECT_TRUE(plainError.startsWith("Mean colour error (CIE76): "))
            << plainError.toStdString();
        // Ticking Dither must change the mean error text, which shows the preview recomputes it
        // for the new choice.
        dither->click();
        EXPECT_NE(meanErrorText(preview), plainError);
        click(preview, "ImportButton");
    });
    // An ASSERT, so none of the checks on the written bitmap run when the preview never opened.
    ASSERT_EQ(previewsSeen, 1);
    ASSERT_EQ(platform.messages.size(), 1);
    EXPECT_TRUE(platform.messages.first().startsWith("Before converting the BMP file to *.SHP,"));

    // Exactly the bitmap the command line writes for the same picture.
    const fs::path remapped = folder / "remapped.bmp";
    // The tool runs with --dither to match the ticked Dither box, so its output must equal the
    // imported bitmap byte for byte.
    const ToolRun run =
        runToolWith({"remap", "--input", png.string(), "--output", remapped.string(), "--dither"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(bytesOf(composite()), bytesOf(remapped));
    EXPECT_EQ(text("Text1"), "MapSize: ( 1000 *  700)");
    EXPECT_TRUE(control<QScrollBar>("FlatScrollBar1")->isVisible());
    EXPECT_TRUE(action("mnu_bmp_shp")->isEnabled());
    EXPECT_TRUE(state->editor.editLock);
    // The palette taken in must match the one derived from a game-palette header of the same 1000
    // x 700 size.
    EXPECT_EQ(state->importedPalette.bytes,
              importedPaletteFrom(gamePaletteHeader(1000, 700)).bytes);

    // Converted as any bitmap read with "Read BMP".
    platform.fileAnswers.enqueue(toQString(shpFolder() / "MAP1200.SHP")); // the New dialog
    action("mnu_bmp_shp")->trigger();
    // The map-number window opened by the conversion. Map number 12 is typed and Command1 confirms
    // it.
    MapNumberWindow* form6 = window->mapNumberWindow();
    ASSERT_NE(form6, nullptr);
    form6->findChild<QLineEdit*>("Text1")->setText("12");
    QTest::mouseClick(form6->findChild<QPushButton*>("Command1"), Qt::LeftButton);
    // Only one tile file is checked for existence here. The pixel comparison below covers all the
    // tiles.
    ASSERT_TRUE(fs::exists(shpFolder() / "MAP1211.SHP"));

    const fs::path composed = folder / "composed.bmp";
    // Rebuilds one bitmap from the SHP tiles of map 12 in the graphics folder.
    const ToolRun compose = runToolWith({"compose", "--shp-folder", shpFolder().string(),
                                         "--map-number", "12", "--output", composed.string()});
    ASSERT_EQ(compose.exitCode, 0) << compose.err;
    // Compared by palette index over the 1000 x 700 area rather than as whole files, so only pixel
    // content counts.
    const IndexedBitmap tiles(composed);
    const IndexedBitmap picture(remapped);
    int wrong = 0;
    for (int y = 0; y < 700; ++y)
        for (int x = 0; x < 1000; ++x)
            wrong += tiles.index(x, y) != picture.index(x, y);
    EXPECT_EQ(wrong, 0);
}

TEST_F(PictureImportTest, CancelAnywhereChangesNothing) {
    const fs::path png = saved(painting(64, 48), "small.png");
    importPicture(png, [](PicturePreviewWindow& preview) { click(preview, "CancelButton"); });
    EXPECT_EQ(previewsSeen, 1);
    EXPECT_TRUE(platform.messages.isEmpty());
    // No bitmap was written, and the Convert action stays disabled.
    EXPECT_FALSE(fs::exists(composite()));
    EXPECT_FALSE(control<QWidget>("FlatScrollBar1")->isVisible());
    EXPECT_FALSE(action("mnu_bmp_shp")->isEnabled());

    platform.fileAnswers.enqueue(QString()); // the file dialog cancelled
    action("mnu_import_picture")->trigger();
    EXPECT_TRUE(platform.messages.isEmpty());
    EXPECT_FALSE(fs::exists(composite()));
    // Two requests, one from each trigger. The last shows the filter the dialog was given.
    ASSERT_EQ(platform.fileRequests.size(), 2);
    EXPECT_EQ(platform.fileRequests.last().filter, "Pictures (*.png *.jpg *.jpeg *.bmp *.gif)");
}

TEST_F(PictureImportTest, ALargerPictureIsScaledDownOnlyWhenTheUserAgrees) {
    // 2400 x 600 scales by 1920/2400 = 0.8 to 1920 x 480, keeping its shape.
    const fs::path png = saved(painting(2400, 600), "wide.png");
    platform.fileAnswers.enqueue(toQString(png));
    // The first try answers No. The file dialog and the scale question are answered directly, so
    // no preview answer is queued.
    platform.yesNoAnswers.enqueue(false);
    action("mnu_import_picture")->trigger();
    ASSERT_EQ(platform.messages.size(), 1);
    EXPECT_TRUE(platform.messages.first().startsWith("The picture is 2400 x 600 pixels"));
    EXPECT_TRUE(platform.messages.first().endsWith("Scale it down to 1920 x 480 pixels, keeping "
                                                   "its shape?"));
    EXPECT_FALSE(fs::exists(composite()));

    // Cleared before the second import, which answers Yes.
    platform.messages.clear();
    platform.yesNoAnswers.enqueue(true);
    importPicture(png, [](PicturePreviewWindow& preview) {
        preview.findChild<QRadioButton*>("ActualSizeButton")->click();
        // At 100 % the preview already shows the scaled size, so scaling happens before the
        // preview.
        EXPECT_EQ(preview.findChild<QLabel*>("PreviewPicture")->pixmap().size(), QSize(1920, 480));
        click(preview, "ImportButton");
    });
    EXPECT_EQ(previewsSeen, 1);
    EXPECT_EQ(text("Text1"), "MapSize: ( 1920 *  480)");
    // The written bitmap's header carries the scaled size.
    const IndexedBitmap bitmap(composite());
    EXPECT_EQ(bitmap.width(), 1920);
    EXPECT_EQ(bitmap.height(), 480);
}

TEST_F(PictureImportTest, WhatIsNoPictureIsRefusedWithItsName) {
    // The file has a picture's extension but text inside, so it must be refused by its content.
    // The message names the file.
    const fs::path notAPicture = folder / "notes.png";
    writeText(notAPicture, "not a picture");
    platform.fileAnswers.enqueue(toQString(notAPicture));
    action("mnu_import_picture")->trigger();
    ASSERT_EQ(platform.messages.size(), 1);
    EXPECT_TRUE(platform.messages.first().startsWith("The picture " + toQString(notAPicture) +
                                                     " could not be read"));
    EXPECT_TRUE(platform.messages.first().endsWith("; nothing was imported."));
    EXPECT_FALSE(fs::exists(composite()));
}

#ifndef _WIN32
// A FIFO that no program ever writes to: reading it as a picture would wait
// for ever, with the window frozen. Should the reading wait all the same, a
// writer comes after some seconds and writes nothing, so that the test fails
// instead of hanging.
TEST_F(PictureImportTest, AFifoIsRefusedAtOnce) {
    // Named .png so the extension alone does not refuse it.
    const fs::path fifo = folder / "picture.png";
    // mkfifo returns 0 on success. Mode 0600 gives the owner read and write.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // The jthread's destructor asks it to stop and joins it at the end of the test. fifo is
    // declared first, so it outlives the thread that refers to it.
    std::jthread writer([&fifo](std::stop_token stop) {
        const auto start = std::chrono::steady_clock::now();
        while (!stop.stop_requested()) {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            // For the first 10 seconds the thread only sleeps in 50 ms steps while watching for
            // stop. A refusal that comes at once ends the test long before then.
            if (std::chrono::steady_clock::now() - start < std::chrono::seconds(10)) continue;
            // A non-blocking write open fails while no reader has the FIFO open, so the loop
            // retries until the import is reading. Opening and closing then gives that reader end
            // of file.
            const int fd = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
            if (fd >= 0) {
                ::close(fd);
                return;
            }
        }
    });
    const auto started = std::chrono::steady_clock::now();
    platform.fileAnswers.enqueue(toQString(fifo));
    action("mnu_import_picture")->trigger();
    // The limit is 5 seconds, half the writer's wait, so a read that blocked until the writer came
    // fails here.
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(5));
    // Must be the only message, giving the reason as not a regular file.
    EXPECT_EQ(platform.messages, QStringList{"The picture " + toQString(fifo) +
                                             " could not be read (not a regular file); nothing "
                                             "was imported."});
    EXPECT_FALSE(fs::exists(composite()));
}
#endif

} // namespace
} // namespace hq::test
