/*
 * Drives the main window's document commands as a user would and checks what they ask, write and
 * show: New from a graphics file, Save with its overwrite question, saving under a new name, End
 * and the window's close with unsaved changes, Copy, Help and About, the focus after secondary
 * windows and the fitting of the bottom information line. Each fixture test starts from MAP05.MAP,
 * written with prelude bytes and two hexes set, plus graphics tiles for maps 5 and 7. The test
 * platform hands out queued file, yes/no and yes/no/cancel answers and records file requests,
 * messages and the clipboard picture, so a test queues answers before a command and checks the
 * records after it. One test uses the real QtPlatform instead and closes its modal boxes by timer.
 */
#include "editing/map_files.h"
#include "main_window_fixture.h"
#include "platform/qt_platform.h"
#include "windows/about_window.h"
#include "windows/fitted_strip.h"
#include "windows/folder_settings_window.h"
#include "windows/help_window.h"
#include "windows/map_area.h"
#include "windows/map_number_window.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolTip>

namespace hq::test {
namespace {

// MAP05.MAP opened from the map folder, with graphics of its own.
class DocumentCommandsTest : public MainWindowTest {
  protected:
    // The written map stays in `opened`, so later checks compare bytes on disk with its encoding;
    // tiles 00 of maps 5 and 7 and tile 12 of map 7 give each map graphics of its own.
    void SetUp() override {
        opened.prelude.mapNumber = 5;
        // Distinct prelude bytes let New be seen carrying them over from the map read last.
        opened.prelude.preludeBytes = {4, 3, 2, 1};
        opened.hex(3, 3) = {6, 0, {9, 9, 9}};
        opened.hex(44, 39) = {2, 2, {5, 5, 5}};
        writeMap(mapFolder() / "MAP05.MAP", opened);
        writeTile(shpFolder() / "MAP0500.SHP", 640, 480, 30);
        writeTile(shpFolder() / "MAP0700.SHP", 640, 480, 40);
        writeTile(shpFolder() / "MAP0712.SHP", 100, 100, 41);
        writeSettingsFile();
        ASSERT_TRUE(start());
    }
    void open(const char* name) {
        auto* list = control<QListWidget>("File1");
        list->setCurrentItem(list->findItems(name, Qt::MatchExactly).first());
        window->loadMap();
    }
    // An edit as a user makes it: a press on hex (1, 1) and a double click on Forest.
    void editHex() {
        MapArea* area = window->mapArea();
        // Local point (30, 75) in the map area lands on hex (1, 1); the event goes straight to the
        // area.
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(30, 75),
                          area->mapToGlobal(QPoint(30, 75)), Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QApplication::sendEvent(area, &press);
        auto* list = control<QListWidget>("List1");
        // Row 3 is Forest, terrain value 3; the assertion stops the test if the edit did not reach
        // the document.
        list->setCurrentRow(3);
        emit list->itemDoubleClicked(list->currentItem());
        ASSERT_EQ(state->document.hex(1, 1).terrain, 3);
    }
    // Bytes MAP05.MAP should hold after editHex: the encoding of `opened` with a 3 at 10 + 7 * (45
    // + 1) = 332, the position this test takes for hex (1, 1)'s terrain.
    std::vector<std::uint8_t> openedBytesWithForestAt11() const {
        auto bytes = encodeMapFile(opened);
        bytes[10 + 7 * (45 + 1)] = 3;
        return bytes;
    }

    MapDocument opened;
};

TEST_F(DocumentCommandsTest, NewMapFromGraphicsTakesTheNumberFromTheFileName) {
    open("MAP05.MAP");
    // Answering MAP0700.SHP gives the new map number 7, taken from the file name.
    platform.fileAnswers.enqueue(toQString(shpFolder() / "MAP0700.SHP"));
    action("mnu_new")->trigger();

    ASSERT_EQ(platform.fileRequests.size(), 1);
    const FileDialogRequest& request = platform.fileRequests.first();
    EXPECT_EQ(request.proposedName, "NEW");
    EXPECT_EQ(request.filter, "Vornak-Graphics Files (MAP*00.SHP)");
    EXPECT_EQ(request.title, "Select a MAPnnnxx.SHP as Graphics for the map");
    EXPECT_EQ(request.initialFolder, toQString(shpFolder()));

    EXPECT_TRUE(platform.messages.isEmpty()) << platform.messages.join("\n").toStdString();
    EXPECT_EQ(state->document.prelude.mapNumber, 7);
    // The new map keeps the four prelude bytes of MAP05.MAP, read last, while its hexes start
    // empty.
    EXPECT_EQ(state->document.prelude.preludeBytes, (std::array<std::uint8_t, 4>{4, 3, 2, 1}))
        << "the prelude bytes of the map read last";
    EXPECT_EQ(state->document.hex(3, 3), HexRecord{});
    EXPECT_EQ(state->editor.graphicsBaseName, "MAP07");
    // The size comes from tile 00 (640 x 480); the pixel at (700, 1000) shows colour 41 of tile
    // 12, so both tiles of map 7 were read.
    EXPECT_EQ(text("Text1"), "MapSize: ( 640 *  480)") << "tiles 00 and 12 of map 7 were read";
    EXPECT_EQ(window->mapArea()->mapPictureImage().pixel(700, 1000),
              compositePalette[41] | 0xff000000u);
    EXPECT_EQ(state->editor.currentMapFile, "");
    EXPECT_EQ(text("Text3"),
              "Number of *.MAP files:  1 - Current graphicsfiles: MAP07xx.SHP - Current Mapfile: ");
    // A new map is locked for editing like an edited one: the list hides, Command1 shows,
    // BMP-to-SHP is off and Save is on.
    EXPECT_TRUE(state->editor.editLock);
    EXPECT_FALSE(control<QWidget>("File1")->isVisible());
    EXPECT_TRUE(control<QWidget>("Command1")->isVisible());
    EXPECT_FALSE(action("mnu_bmp_shp")->isEnabled());
    EXPECT_TRUE(action("mnu_save_map")->isEnabled());

    // Save then proposes no name.
    platform.fileRequests.clear();
    action("mnu_save_map")->trigger();
    ASSERT_EQ(platform.fileRequests.size(), 1);
    EXPECT_EQ(platform.fileRequests.first().proposedName, "");
}

TEST_F(DocumentCommandsTest, SaveProposesTheOpenedNameAsksAndWritesTheEditedMap) {
    open("MAP05.MAP");
    editHex();
    // The answer is the opened file itself, so the overwrite question comes and is answered Yes.
    platform.fileAnswers.enqueue(toQString(mapFolder() / "MAP05.MAP"));
    platform.yesNoAnswers.enqueue(true);
    action("mnu_save_map")->trigger();

    ASSERT_EQ(platform.fileRequests.size(), 1);
    const FileDialogRequest& request = platform.fileRequests.first();
    EXPECT_EQ(request.proposedName, "MAP05.MAP");
    EXPECT_EQ(request.filter, "Vornak-mapfiles (*.map)");
    EXPECT_EQ(request.title, "Save Current MAP-file As");
    EXPECT_EQ(request.initialFolder, toQString(mapFolder()));
    EXPECT_EQ(platform.messages, QStringList{"The mapfile " + toQString(mapFolder() / "MAP05.MAP") +
                                             " allready exists, do you want to overwrite?"});
    // Only the edited hex differs from the setup bytes; the save ends the lock, so the list shows
    // again.
    EXPECT_EQ(bytesOf(mapFolder() / "MAP05.MAP"), openedBytesWithForestAt11());
    EXPECT_FALSE(state->editor.editLock);
    EXPECT_TRUE(control<QWidget>("File1")->isVisible());
    EXPECT_FALSE(control<QWidget>("Command1")->isVisible());
    EXPECT_TRUE(text("Text3").startsWith("Saved MAP05.MAP at ")) << "for a few seconds";
    // Ends the saved notice so the normal line, naming the saved file, can be checked.
    endNotice();
    EXPECT_EQ(text("Text3"), "Number of *.MAP files:  1 - Current graphicsfiles: MAP05xx.SHP - "
                             "Current Mapfile: " +
                                 toQString(mapFolder() / "MAP05.MAP"));
}

TEST_F(DocumentCommandsTest, SavingUnderANewNameListsIt) {
    open("MAP05.MAP");
    // Saved under a lower-case name; the list and the information line show it as MAP06.MAP, after
    // MAP05.MAP.
    platform.fileAnswers.enqueue(toQString(mapFolder() / "map06.map"));
    action("mnu_save_map")->trigger();
    EXPECT_TRUE(platform.messages.isEmpty()) << platform.messages.join("\n").toStdString();
    auto* list = control<QListWidget>("File1");
    ASSERT_EQ(list->count(), 2);
    EXPECT_EQ(list->item(1)->text(), "MAP06.MAP");
    endNotice();
    EXPECT_EQ(text("Text3"), "Number of *.MAP files:  2 - Current graphicsfiles: MAP05xx.SHP - "
                             "Current Mapfile: " +
                                 toQString(mapFolder() / "MAP06.MAP"));
}

TEST_F(DocumentCommandsTest, EndProgramOffersToSaveUntilSavedOrNo) {
    open("MAP05.MAP");
    editHex();
    const auto before = bytesOf(mapFolder() / "MAP05.MAP");
    // Save? Yes, then the dialog is cancelled: the changes would be lost, so
    // the question comes again; No ends without saving.
    platform.yesNoCancelAnswers.enqueue(ButtonAnswer::Yes);
    platform.yesNoCancelAnswers.enqueue(ButtonAnswer::No);
    action("mnu_end")->trigger();
    EXPECT_EQ(platform.messages,
              (QStringList{"The *.MAP file is changed, do you want to save the changes?",
                           "No filename provided",
                           "The *.MAP file is changed, do you want to save the changes?"}));
    EXPECT_EQ(bytesOf(mapFolder() / "MAP05.MAP"), before);
    EXPECT_TRUE(platform.programEnded);
    EXPECT_FALSE(window->isVisible());
}

TEST_F(DocumentCommandsTest, TheUsersCloseAsksOnlyWithChanges) {
    open("MAP05.MAP");
    // close() on the window stands for the user closing it by its frame.
    auto closeByFrame = [this] { window->close(); };
    closeByFrame();
    EXPECT_TRUE(platform.messages.isEmpty()) << "no changes, no question";
    EXPECT_TRUE(platform.programEnded);

    // With changes: the question; No ends without saving.
    state = std::make_unique<ProgramState>();
    platform.programEnded = false;
    ASSERT_TRUE(start());
    open("MAP05.MAP");
    editHex();
    platform.yesNoCancelAnswers.enqueue(ButtonAnswer::No);
    closeByFrame();
    EXPECT_EQ(platform.messages, QStringList{"Your *.MAP has changed, do you want to save it?"});
    EXPECT_TRUE(platform.programEnded);
    // No leaves the file on disk as written at setup.
    EXPECT_EQ(bytesOf(mapFolder() / "MAP05.MAP"), encodeMapFile(opened));
}

// Ctrl+C copies the map whichever control has the focus; a click on the map
// gives the map the focus, not the strip next in line when the lock hides the
// file list.
TEST_F(DocumentCommandsTest, CtrlCCopiesTheMapWhateverControlHasTheFocus) {
    // Focus checks and key clicks need the window active, so the test waits for it first.
    QApplication::setActiveWindow(window.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    open("MAP05.MAP");
    control<QWidget>("File1")->setFocus();
    // Focus is on the list before the click; the click must move it to the map area, not to the
    // strip after the list once the lock hides it.
    QTest::mouseClick(window->mapArea(), Qt::LeftButton, {}, QPoint(30, 75));
    ASSERT_TRUE(state->editor.editLock);
    EXPECT_EQ(QApplication::focusWidget(), window->mapArea());

    for (const char* name :
         {"Frame2", "Text1", "Text2", "Text3", "Text4", "Text5", "TextZoom", "List1", "Command1"}) {
        auto* widget = control<QWidget>(name);
        ASSERT_NE(widget, nullptr) << name;
        widget->setFocus();
        // Each control must really hold the focus, so the key press comes from it.
        ASSERT_EQ(QApplication::focusWidget(), widget) << name;
        // Emptied before each press, so the check sees only this control's copy.
        platform.clipboardImage = QImage();
        QTest::keyClick(widget, Qt::Key_C, Qt::ControlModifier);
        EXPECT_EQ(platform.clipboardImage.size(), QSize(1920, 1920)) << name;
    }
}

// Every secondary window, dialog and message box gives the keyboard focus back
// to the main window when it closes, whichever way it closes: without a window
// manager nothing else does, and the shortcuts would do nothing until a click.
TEST_F(DocumentCommandsTest, TheMainWindowHasTheFocusAgainAfterEverySecondaryWindow) {
    QApplication::setActiveWindow(window.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    // Waits up to 500 ms for the main window to be active again and names the active window when
    // it is not.
    const auto focusCameBack = [this](const char* what) {
        EXPECT_TRUE(
            QTest::qWaitFor([this] { return QApplication::activeWindow() == window.get(); }, 500))
            << what << ": the active window is "
            << (QApplication::activeWindow()
                    ? QApplication::activeWindow()->objectName().toStdString()
                    : "none");
    };
    // Each secondary window must exist and be active before it is closed, or the return of the
    // focus would prove nothing.
    const auto shown = [](QWidget* opened) {
        ASSERT_NE(opened, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowActive(opened));
    };

    action("mnu_howto")->trigger();
    shown(window->findChild<HelpWindow*>("Form4"));
    window->findChild<HelpWindow*>("Form4")->close();
    focusCameBack("help closed by its frame");

    action("mnu_about")->trigger();
    shown(window->findChild<AboutWindow*>("frmAbout"));
    QTest::mouseClick(window->findChild<AboutWindow*>("frmAbout")->findChild<QPushButton*>("cmdOK"),
                      Qt::LeftButton);
    focusCameBack("About closed by OK");

    action("mnu_folders")->trigger();
    shown(window->folderSettingsWindow());
    window->folderSettingsWindow()->close();
    focusCameBack("folder settings closed by its frame");

    action("mnu_bmp_shp")->setEnabled(true); // as after a BMP import
    action("mnu_bmp_shp")->trigger();
    shown(window->mapNumberWindow());
    QTest::mouseClick(window->mapNumberWindow()->findChild<QPushButton*>("Command2"),
                      Qt::LeftButton);
    focusCameBack("map number window cancelled");
}

// The real message boxes and file dialogs over a window give it the focus back.
TEST(QtPlatformFocus, MessageBoxesAndFileDialogsGiveTheFocusBack) {
    // The real platform over a plain owner window, with no main window involved.
    QtPlatform platform;
    QWidget owner;
    owner.setObjectName(QStringLiteral("owner"));
    owner.show();
    QApplication::setActiveWindow(&owner);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&owner));
    // The platform calls block until answered; a timer 50 ms later closes the active modal widget,
    // whatever it is, so each call returns.
    const auto answerSoon = [] {
        QTimer::singleShot(50, [] {
            if (QWidget* modal = QApplication::activeModalWidget()) modal->close();
        });
    };
    answerSoon();
    platform.showMessage(&owner, QStringLiteral("one"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &owner; }, 500))
        << "after a message box";
    answerSoon();
    platform.askYesNo(&owner, QStringLiteral("two?"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &owner; }, 500))
        << "after a question";
    answerSoon();
    platform.chooseFileToSave(&owner, {QDir::tempPath(), QStringLiteral("All (*)"),
                                       QStringLiteral("Save"), QStringLiteral("x")});
    EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &owner; }, 500))
        << "after a file dialog";
}

// In a 1280-pixel-wide window a long path in the file information line shows
// shortened in the middle, left of the size box and the zoom box, never under
// or beyond them; the whole line is in the tool tip.
TEST_F(DocumentCommandsTest, TheBottomLineFitsAndALongPathIsShortenedInTheMiddle) {
    // At 1280 pixels wide and with a path of more than 220 characters, the line is longer than its
    // room.
    window->resize(1280, 800);
    open("MAP05.MAP");
    const auto deep = folder / std::string(120, 'd') / std::string(100, 'e');
    std::filesystem::create_directories(deep);
    platform.fileAnswers.enqueue(toQString(deep / "LONG.MAP"));
    action("mnu_save_map")->trigger();
    const QString whole = "Number of *.MAP files:  1 - Current graphicsfiles: MAP05xx.SHP - "
                          "Current Mapfile: " +
                          toQString(deep / "LONG.MAP");
    endNotice();
    // The line's text stays whole; only what is drawn is shortened.
    ASSERT_EQ(text("Text3"), whole) << "the line's text stays whole";

    // Lets pending layout run before the geometries are read.
    QApplication::processEvents();
    const QRect line = control<QWidget>("Text3")->geometry();
    const QRect sizeBox = control<QWidget>("Text1")->geometry();
    const QRect zoomBox = control<QWidget>("TextZoom")->geometry();
    EXPECT_FALSE(sizeBox.intersects(zoomBox));
    // At least 20 pixels of line right of the zoom box, so the strip grabbed below is not empty.
    ASSERT_GT(line.right(), zoomBox.right() + 20);
    // Right of the boxes the strip is empty: no piece of the line shows there.
    const QImage right = window->centralWidget()
                             ->grab(QRect(QPoint(zoomBox.right() + 4, line.top() + 4),
                                          QPoint(line.right() - 4, line.bottom() - 4)))
                             .toImage();
    // Every pixel of the strip, inset 4 pixels from each edge, must equal its top-left pixel: one
    // colour, no text.
    for (int y = 0; y < right.height(); ++y)
        for (int x = 0; x < right.width(); ++x)
            ASSERT_EQ(right.pixel(x, y), right.pixel(0, 0)) << "text at " << x << "," << y;
    // Left of them the line's beginning and its file name both show.
    const QFontMetrics metrics(control<QWidget>("Text3")->font());
    // Room runs from the line's left edge to the leftmost of the two boxes; a wider whole text
    // proves shortening was needed.
    const int room = std::min(sizeBox.left(), zoomBox.left()) - line.left();
    ASSERT_LT(room, metrics.horizontalAdvance(whole));
    const QImage left =
        window->centralWidget()->grab(QRect(line.left() + 4, line.top() + 4, 40, 8)).toImage();
    bool inked = false;
    // In a 40 x 8 strip at the line's start, any pixel of row 4 unlike its first shows text there.
    for (int x = 1; x < left.width(); ++x)
        inked = inked || left.pixel(x, 4) != left.pixel(0, 4);
    EXPECT_TRUE(inked) << "the line's beginning shows";
    // In a window this narrow the tool box lies on the line too, before the size
    // box: the shortened text ends left of every box, its file name included.
    const QString shown = control<FittedStrip>("Text3")->shownText();
    // Starts at the line's right edge and moves left to each box that overlaps the line, the tool
    // box included.
    int boxesLeft = line.right();
    for (const char* name : {"Text1", "TextZoom", "TextTool"}) {
        const QRect box = control<QWidget>(name)->geometry();
        if (box.intersects(line)) boxesLeft = std::min(boxesLeft, box.left());
    }
    // The shortened text, drawn from two pixels in, must end at or before the leftmost box and
    // still end with the file name.
    EXPECT_LE(line.left() + 2 + metrics.horizontalAdvance(shown), boxesLeft) << shown.toStdString();
    EXPECT_TRUE(shown.endsWith("LONG.MAP")) << shown.toStdString();

    // The tool-tip event is sent directly, so no hovering or delay is needed.
    QHelpEvent help(QEvent::ToolTip, QPoint(5, 5),
                    control<QWidget>("Text3")->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(control<QWidget>("Text3"), &help);
    EXPECT_TRUE(QToolTip::text().contains(whole)) << QToolTip::text().toStdString();
    EXPECT_TRUE(QToolTip::text().startsWith("Reading *.MAP from: ")) << "the folders stay first";
}

TEST_F(DocumentCommandsTest, CopyPutsTheComposedPictureOnTheClipboard) {
    // Without a map the clipboard picture stays null.
    action("mnu_copy")->trigger();
    EXPECT_TRUE(platform.clipboardImage.isNull()) << "no map: nothing is put there";
    open("MAP05.MAP");
    action("mnu_copy")->trigger();
    const QImage& copied = platform.clipboardImage;
    ASSERT_EQ(copied.size(), QSize(1920, 1920));
    // (10, 10) lies on the 640 x 480 tile of colour 30, (700, 10) right of it shows colour 0;
    // 0xff000000 adds the opaque alpha.
    EXPECT_EQ(copied.pixel(10, 10), compositePalette[30] | 0xff000000u);
    EXPECT_EQ(copied.pixel(700, 10), compositePalette[0] | 0xff000000u);
    EXPECT_EQ(copied, window->mapArea()->mapPictureImage());
}

TEST_F(DocumentCommandsTest, HelpShowsTheLinesAndKeepsWhatIsTyped) {
    action("mnu_howto")->trigger();
    auto* form4 = window->findChild<HelpWindow*>("Form4");
    ASSERT_NE(form4, nullptr);
    EXPECT_TRUE(form4->isVisible());
    EXPECT_TRUE(window->isEnabled());
    EXPECT_EQ(form4->windowTitle(), "How to use Hexquill");
    auto* box = form4->findChild<QPlainTextEdit*>("Text1");
    // The box is editable, and what is typed survives closing: reopening brings back the same
    // Form4 with its text.
    EXPECT_FALSE(box->isReadOnly());
    const QStringList lines = box->toPlainText().split('\n');
    // Splitting after a final line break leaves one empty string at the end, hence 32 parts for 31
    // lines.
    ASSERT_EQ(lines.size(), 32) << "31 lines, each ended by a line break";
    EXPECT_TRUE(lines[0].startsWith("This is a short explanation on how to use this tool."));
    EXPECT_EQ(lines[2], "Minimum requirements:");
    EXPECT_EQ(lines[17], "   You deselect a hex from a number of selections by 'SHIFT + LeftClick' "
                         "once more.");
    EXPECT_EQ(lines[19], "   down, LeftClick the hex that should be the lower right corner.");
    EXPECT_EQ(lines[20], "   This function only works when roads are OFF.");
    EXPECT_EQ(lines[29], "* To change all terraintypes of one kind to another, press the 'CTRL + "
                         "M' Key or use the Map Settings Menu.");
    EXPECT_EQ(lines[30], "");
    EXPECT_EQ(lines[31], "");
    for (const int empty : {1, 5, 8, 15, 22, 26, 28})
        EXPECT_EQ(lines[empty], "") << empty;

    box->setPlainText("my notes");
    QTest::mouseClick(form4->findChild<QPushButton*>("Command1"), Qt::LeftButton);
    EXPECT_FALSE(form4->isVisible());
    action("mnu_howto")->trigger();
    EXPECT_EQ(window->findChild<HelpWindow*>("Form4"), form4);
    EXPECT_EQ(box->toPlainText(), "my notes");
}

TEST_F(DocumentCommandsTest, AboutShowsNameVersionAndSystemInformation) {
    // About opens while the help is still open, and neither disables the main window.
    action("mnu_howto")->trigger();
    action("mnu_about")->trigger();
    auto* about = window->findChild<AboutWindow*>("frmAbout");
    ASSERT_NE(about, nullptr);
    EXPECT_TRUE(about->isVisible());
    EXPECT_TRUE(window->isEnabled());
    EXPECT_EQ(about->windowTitle(), "About Hexquill");
    EXPECT_EQ(about->findChild<QLabel*>("lblVersion")->text(), "Version 1.0.0");
    EXPECT_EQ(about->findChild<QLabel*>("lblTitle")->text(), "Hexquill from Hexquill developers");
    EXPECT_TRUE(about->findChild<QLabel*>("lblDescription")
                    ->text()
                    .startsWith("This program is a tool for making *.MAP-files for Vornak. The "
                                "Tool will allow you to Display and Edit Vornak-maps"));
    EXPECT_FALSE(about->findChild<QLabel*>("picIcon")->pixmap().isNull());
    auto* ok = about->findChild<QPushButton*>("cmdOK");
    EXPECT_TRUE(ok->isDefault());

    // The first click, with no information available, gives this message; once the platform
    // reports it available, the second click starts it once.
    QTest::mouseClick(about->findChild<QPushButton*>("cmdSysInfo"), Qt::LeftButton);
    EXPECT_EQ(platform.messages, QStringList{"System Information Is Unavailable At This Time"});
    platform.systemInformationAvailable = true;
    QTest::mouseClick(about->findChild<QPushButton*>("cmdSysInfo"), Qt::LeftButton);
    EXPECT_EQ(platform.systemInformationStarts, 1);

    QTest::mouseClick(ok, Qt::LeftButton);
    // Posted deferred deletes are processed here, so a deletion scheduled by the OK click has
    // happened before findChild looks.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(window->findChild<AboutWindow*>("frmAbout"), nullptr) << "the box is gone";
}

} // namespace
} // namespace hq::test
