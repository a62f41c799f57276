// A few thousand random presses, moves, wheel turns, shortcuts, menu commands
// and answers to dialogs on the main window with a map open. Nothing may crash
// and the program state must stay sound throughout. The seed is printed; set
// HEXQUILL_MONKEY_SEED to replay a run, HEXQUILL_MONKEY_ACTIONS for its length.
#include "editing/map_files.h"
#include "graphics/bmp_test_files.h"
#include "main_window_fixture.h"
#include "windows/export_picture_window.h"
#include "windows/map_area.h"
#include "windows/map_number_window.h"
#include "windows/mass_update_window.h"
#include "windows/picture_preview_window.h"
#include "windows/road_window.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>
#include <cstdlib>
#include <iostream>
#include <random>

namespace hq::test {
namespace {

// Reads a decimal number, falling back to otherwise when the variable is unset or empty. Text with
// no leading digits reads as 0, as strtoull returns.
std::uint64_t environmentNumber(const char* name, std::uint64_t otherwise) {
    const char* text = std::getenv(name);
    return text && *text ? std::strtoull(text, nullptr, 10) : otherwise;
}

class MonkeyTest : public MainWindowTest {
  protected:
    void SetUp() override {
        MapDocument map;
        map.prelude.mapNumber = 7;
        // Every hex gets a record, with terrain codes from -1 to 17 and road codes from -20 to
        // 279, negatives included. Column 5, row 3 gives terrain 8 - 1 = 7 and roads 15 - 20 = -5.
        for (int row = 0; row < gridRows; ++row)
            for (int column = 0; column < gridColumns; ++column)
                map.hex(column, row) = {std::int16_t((column + row) % 19 - 1),
                                        std::int16_t((column * row) % 300 - 20),
                                        {}};
        writeMap(mapFolder() / "MAP07.MAP", map);
        // A second, default map gives the file list and the load commands another target.
        writeMap(mapFolder() / "MAP08.MAP", MapDocument{});
        for (const char* suffix : {"00", "01", "10", "11"})
            writeTile(shpFolder() / ("MAP07" + std::string(suffix) + ".SHP"), 640, 480, 50);
        writeBytes(folder / "picture.bmp", bmpBytes({.width = 700, .height = 500}));
        // Forty bytes of 7 lack the BM signature that starts a bitmap, so this file is no readable
        // picture.
        writeBytes(folder / "broken.bmp", std::vector<std::uint8_t>(40, 7));
        writeSettingsFile();
        ASSERT_TRUE(start());
        auto* list = control<QListWidget>("File1");
        list->setCurrentRow(0);
        window->loadMap();
    }

    // Draws an index evenly over the whole vector, both ends included.
    template <typename T> T pick(const std::vector<T>& choices) {
        return choices[std::uniform_int_distribution<std::size_t>(0, choices.size() - 1)(random)];
    }
    int number(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); }
    // Holds for percent of the 100 equally likely values: chance(30) three times in ten, chance(0)
    // never and chance(100) always.
    bool chance(int percent) { return number(1, 100) <= percent; }

    // Every dialog and question of the coming action gets a random answer.
    void prepareAnswers() {
        // The old queues are emptied first so that leftover answers never reach the dialogs of a
        // later action.
        platform.fileAnswers.clear();
        platform.yesNoAnswers.clear();
        // Besides readable maps, tiles and pictures, the choices include an empty answer, missing
        // files, a folder, a path in a folder that does not exist, and the broken bitmap.
        const std::vector<QString> files = {QString(),
                                            toQString(shpFolder() / "MAP0700.SHP"),
                                            toQString(shpFolder() / "MAP0900.SHP"),
                                            toQString(mapFolder() / "MAP07.MAP"),
                                            toQString(mapFolder() / "new.map"),
                                            toQString(folder / "picture.bmp"),
                                            toQString(folder / "broken.bmp"),
                                            toQString(folder / "export.bmp"),
                                            toQString(folder / "export.png"),
                                            toQString(programFolder() / "BigBmp.bmp"),
                                            toQString(folder.path()),
                                            "/no/such/folder/x.map"};
        // Four answers of each kind are queued for the one coming action.
        for (int i = 0; i < 4; ++i) {
            platform.fileAnswers.enqueue(pick(files));
            platform.yesNoAnswers.enqueue(chance(50));
        }
        // The preview of "Import Picture..." waits in a loop of its own: it is
        // answered from there, with dithering or not, Import or Cancel.
        QTimer::singleShot(0, window.get(), [this, dither = chance(50), take = chance(50)] {
            auto* preview = window->findChild<PicturePreviewWindow*>();
            if (!preview || !preview->isVisible()) return;
            if (dither) preview->findChild<QCheckBox*>("DitherBox")->click();
            take ? preview->accept() : preview->reject();
        });
        // So does the window of "Export Picture...", with its layers ticked at random.
        QTimer::singleShot(0, window.get(), [this, layers = number(0, 31), take = chance(50)] {
            auto* choice = window->findChild<ExportPictureWindow*>();
            if (!choice || !choice->isVisible()) return;
            const QList<QCheckBox*> boxes = choice->findChildren<QCheckBox*>();
            // Bit i of layers ticks box i, and bit 4 also picks the strategic view. For 19, binary
            // 10011, boxes 0, 1 and 4 are ticked and 2 and 3 are not; boxes past the fifth always
            // get 0.
            for (int i = 0; i < boxes.size(); ++i)
                boxes[i]->setChecked((layers >> i) & 1);
            choice->findChild<QRadioButton*>("ExportStrategicView")->setChecked((layers >> 4) & 1);
            take ? choice->accept() : choice->reject();
        });
    }

    QPointF somewhereOnTheMap() {
        // Coordinates run from 30 pixels before the origin up to 2000, so points off the picture
        // come up; x also gets a fraction in tenths.
        return QPointF(number(-30, 2000), number(-30, 2000)) + QPointF(number(0, 9) / 10.0, 0);
    }
    Qt::KeyboardModifiers someModifiers() {
        // Each modifier is drawn on its own, so no modifier at all comes up with odds of 0.7 × 0.7
        // × 0.9, about 44 in 100.
        Qt::KeyboardModifiers modifiers;
        if (chance(30)) modifiers |= Qt::ShiftModifier;
        if (chance(30)) modifiers |= Qt::ControlModifier;
        if (chance(10)) modifiers |= Qt::AltModifier;
        return modifiers;
    }

    void actOnTheMap() {
        MapArea* area = window->mapArea();
        const QPointF at = somewhereOnTheMap();
        // Moves, presses and wheel turns are equally likely, and a press holds only the button it
        // reports.
        switch (number(0, 2)) {
        case 0: {
            QMouseEvent move(QEvent::MouseMove, at, area->mapToGlobal(at), Qt::NoButton,
                             Qt::NoButton, someModifiers());
            QApplication::sendEvent(area, &move);
            break;
        }
        case 1: {
            const Qt::MouseButton button =
                pick<Qt::MouseButton>({Qt::LeftButton, Qt::RightButton, Qt::MiddleButton});
            QMouseEvent press(QEvent::MouseButtonPress, at, area->mapToGlobal(at), button, button,
                              someModifiers());
            QApplication::sendEvent(area, &press);
            break;
        }
        default: {
            // 120 is one standard wheel notch, so 15 is an eighth of a notch and 360 is three
            // notches.
            const QPoint delta(0, pick<int>({-360, -120, -15, 15, 120, 360}));
            QWheelEvent wheel(at, area->mapToGlobal(at), QPoint(), delta, Qt::NoButton,
                              someModifiers(), Qt::NoScrollPhase, false);
            QApplication::sendEvent(area, &wheel);
            break;
        }
        }
    }

    void pressAShortcut() {
        const std::vector<std::pair<int, Qt::KeyboardModifiers>> keys = {
            {Qt::Key_H, Qt::ControlModifier},
            {Qt::Key_R, Qt::ControlModifier},
            {Qt::Key_O, Qt::ControlModifier},
            {Qt::Key_T, Qt::ControlModifier},
            {Qt::Key_M, Qt::ControlModifier},
            {Qt::Key_Z, Qt::ControlModifier},
            {Qt::Key_Y, Qt::ControlModifier},
            {Qt::Key_C, Qt::ControlModifier},
            {Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier},
            {Qt::Key_Plus, Qt::ControlModifier},
            {Qt::Key_Minus, Qt::ControlModifier},
            {Qt::Key_0, Qt::ControlModifier},
            {Qt::Key_Escape, Qt::NoModifier}};
        const auto [key, modifiers] = pick(keys);
        // The key goes to the active top-level window when there is one, so an open dialog
        // receives it; otherwise it goes to the main window.
        QWidget* target = QApplication::activeWindow() ? QApplication::activeWindow()
                                                       : static_cast<QWidget*>(window.get());
        // The two events are sent in the order a real key produces them: the override query first,
        // then the press.
        QKeyEvent press(QEvent::ShortcutOverride, key, modifiers);
        QApplication::sendEvent(target, &press);
        QKeyEvent down(QEvent::KeyPress, key, modifiers);
        QApplication::sendEvent(target, &down);
    }

    void triggerAMenuItem() {
        std::vector<QAction*> items;
        // The pool holds every non-separator item of each top-level menu, except mnu_end.
        for (QAction* menu : window->menuBar()->actions())
            for (QAction* item : menu->menu()->actions())
                if (!item->isSeparator() && item->objectName() != "mnu_end") items.push_back(item);
        // Answers are queued before the pick, so any dialog the item opens finds them waiting.
        prepareAnswers();
        QAction* item = pick(items);
        // A disabled item, or a disabled main window, is skipped, as a user could not click it
        // either.
        if (item->isEnabled() && window->isEnabled()) item->trigger();
    }

    void useAControl() {
        prepareAnswers();
        switch (number(0, 5)) {
        case 0:
            QTest::mouseClick(control<QWidget>(chance(50) ? "Text2" : "Text4"), Qt::LeftButton);
            break;
        case 1:
            if (auto* reset = control<QPushButton>("Command1"); reset->isVisible()) reset->click();
            break;
        case 2:
            if (auto* legend = control<QPushButton>("Command2"); legend->isVisible())
                legend->click();
            break;
        case 3: {
            auto* list = control<QListWidget>("List1");
            // Row -1 and rows past the list's end leave no current item, so nothing is emitted for
            // them.
            list->setCurrentRow(number(-1, 16));
            if (list->currentItem()) emit list->itemDoubleClicked(list->currentItem());
            break;
        }
        case 4: {
            auto* files = control<QListWidget>("File1");
            // A hidden or empty list is left alone, which also keeps the range given to number
            // from being inverted.
            if (files->isVisible() && files->count() > 0) {
                files->setCurrentRow(number(0, files->count() - 1));
                emit files->itemClicked(files->currentItem());
            }
            break;
        }
        default: {
            const char* bar =
                pick<const char*>({"HScroll1", "VScroll1", "FlatScrollBar1", "FlatScrollBar2"});
            auto* scroll = control<QScrollBar>(bar);
            // Values up to 5 beyond either end are tried, and the scroll bar clamps them into its
            // range.
            scroll->setValue(number(scroll->minimum() - 5, scroll->maximum() + 5));
            break;
        }
        }
    }

    // Whatever secondary window is open gets an answer now and then.
    void answerOpenWindows() {
        prepareAnswers();
        if (RoadWindow* roads = window->roadWindow()) {
            // Each box flips with odds of 30 in 100. The window is then answered with odds of 40
            // in 100, or else closed with odds of 20 in 100, which is 12 in 100 overall.
            for (QCheckBox* box : roads->findChildren<QCheckBox*>())
                if (chance(30)) box->setChecked(!box->isChecked());
            if (chance(40))
                roads->findChild<QPushButton*>(chance(50) ? "Command1" : "Command2")->click();
            else if (chance(20))
                roads->close();
        }
        if (MassUpdateWindow* mass = window->massUpdateWindow(); mass && mass->isVisible()) {
            const auto options = mass->findChildren<QRadioButton*>();
            // While the window is visible, one of its radio options is clicked at random each
            // time.
            options[static_cast<qsizetype>(number(0, int(options.size()) - 1))]->click();
            if (chance(40))
                mass->findChild<QPushButton*>(chance(50) ? "Command1" : "Command2")->click();
            else if (chance(20))
                mass->close();
        }
        if (MapNumberWindow* numbers = window->mapNumberWindow(); numbers && numbers->isVisible()) {
            // The text is drawn from valid, padded, malformed, empty and path-like entries.
            numbers->findChild<QLineEdit*>("Text1")->setText(
                pick<QString>({"12", " 07 ", "1a", "", "../x", "99"}));
            if (chance(50))
                numbers->findChild<QPushButton*>(chance(70) ? "Command1" : "Command2")->click();
        }
        // Any other visible top-level window, dialogs included, is closed one time in ten.
        for (QWidget* top : QApplication::topLevelWidgets())
            if (top != window.get() && top->isVisible() && chance(10)) top->close();
        // Objects scheduled with deleteLater are destroyed here, before the next action runs.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void checkTheState(std::size_t action) {
        // Every failure carries the action number, so the printed seed replays the run up to it.
        SCOPED_TRACE("after action " + std::to_string(action));
        const ProgramState& s = *state;
        // Each overlay entry must match what the terrain and road tables give for its hex right
        // now, so no action leaves a stale outline colour, road picture or tooltip.
        for (int i = 0; i < overlayCount; ++i) {
            const HexRecord& hex = s.document.hex(overlayColumn(i), overlayRow(i));
            ASSERT_EQ(s.overlay.outlineColour[i], terrainColourOf(s.terrain, hex.terrain)) << i;
            ASSERT_LT(s.overlay.roadPicture[i], 64) << i;
            ASSERT_EQ(s.overlay.roadPicture[i], roadPictureOf(s.roads, hex.roads)) << i;
            ASSERT_EQ(s.overlay.roadToolTip[i], roadNameOf(s.roads, hex.roads)) << i;
        }
        for (int row = 0; row < gridRows; ++row)
            ASSERT_FALSE(s.selection.isSelected(44, row));
        for (int column = 0; column < gridColumns; ++column)
            ASSERT_FALSE(s.selection.isSelected(column, 39));
        ASSERT_GE(s.selection.selectionCount, 0);
        ASSERT_LE(s.editor.pictureWidth, 1920);
        ASSERT_LE(s.editor.pictureHeight, 1920);
        // The main window is disabled exactly while a window that asks for input is open.
        const bool asking = window->roadWindow() != nullptr ||
                            (window->massUpdateWindow() && window->massUpdateWindow()->isVisible());
        ASSERT_EQ(window->isEnabled(), !asking);
    }

    // Seeded once in the test body; every pick, number and chance draws from it.
    std::mt19937_64 random;
};

TEST_F(MonkeyTest, RandomUseKeepsTheProgramSound) {
    const std::uint64_t seed = environmentNumber("HEXQUILL_MONKEY_SEED", std::random_device{}());
    const std::size_t actions = environmentNumber("HEXQUILL_MONKEY_ACTIONS", 3000);
    std::cout << "monkey seed " << seed << " (HEXQUILL_MONKEY_SEED replays it)" << std::endl;
    // The seed is also stored in the test's XML report.
    RecordProperty("seed", std::to_string(seed));
    random.seed(seed);

    for (std::size_t action = 0; action < actions; ++action) {
        // Weights out of ten: map input 4, shortcut 1, menu item 2, control 1, window answers 2.
        switch (number(0, 9)) {
        case 0:
        case 1:
        case 2:
        case 3:
            actOnTheMap();
            break;
        case 4:
            pressAShortcut();
            break;
        case 5:
        case 6:
            triggerAMenuItem();
            break;
        case 7:
            useAControl();
            break;
        default:
            answerOpenWindows();
            break;
        }
        // Pending events run and the state is checked at actions 0, 97, 194 and so on. That makes
        // 31 checks in a run of 3000, the last at 2910, and a fatal failure ends the run there.
        if (action % 97 == 0) {
            QCoreApplication::processEvents();
            checkTheState(action);
            if (HasFatalFailure()) return;
        }
    }
    // A last round of answers comes before the final check, taken after the full count.
    answerOpenWindows();
    checkTheState(actions);
}

} // namespace
} // namespace hq::test
