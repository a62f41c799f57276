/*
 * Drives the Map Problems window over a fully opened map. Each problem line names a hex and what
 * is wrong there, Text3 gains " - Map Problems: n" while any remain, and a road without a partner
 * shows an end mark on the map. Tests edit through the road window or the Fix, Remove and Fix All
 * buttons and check that each edit is one undo step with its menu text. They also follow a double
 * click to the hex it names. Others check where the window goes, the main window's shortcuts from
 * its small windows, the bottom line at narrow widths and the Map Settings menu.
 */
#include "full_map_fixture.h"
#include "map_presses.h"
#include "render/road_end_mark.h"
#include "windows/fitted_strip.h"
#include "windows/map_area.h"
#include "windows/map_problems_window.h"
#include "windows/road_window.h"

#include <QCheckBox>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <algorithm>

namespace hq::test {
namespace {

// Text3 with no problems; while some remain, " - Map Problems: n" is added to it.
constexpr const char* openMapLine =
    "Number of *.MAP files:  1 - Current graphicsfiles: MAP07xx.SHP - Current Mapfile: MAP07.MAP";

// MAP07.MAP opened over twelve tiles.
class MapProblemsTest : public FullMapTest {
  protected:
    // The menu action shows the window; problemsWindow() then returns it, and tests assert it is
    // not null.
    MapProblemsWindow* openProblems() {
        action("mnu_problems")->trigger();
        return window->problemsWindow();
    }
    // The texts of lstProblems from top to bottom; tests compare whole lists, so order counts.
    static QStringList lines(MapProblemsWindow* problems) {
        QStringList shown;
        auto* list = problems->findChild<QListWidget*>("lstProblems");
        for (int row = 0; row < list->count(); ++row)
            shown << list->item(row)->text();
        return shown;
    }
    static void click(MapProblemsWindow* problems, const char* button) {
        QTest::mouseClick(problems->findChild<QPushButton*>(button), Qt::LeftButton);
    }
    static void choose(MapProblemsWindow* problems, int row) {
        problems->findChild<QListWidget*>("lstProblems")->setCurrentRow(row);
    }

    // The road window ticks the boxes `checks` (Check1 N .. Check8 NW) for hex
    // (column, row), with the road pictures shown.
    void setRoadsWithRoadWindow(int column, int row, std::initializer_list<const char*> checks) {
        // A left press, then a right press on the same box centre. The right press must leave a
        // road window open, asserted below, and Command1 applies the ticked boxes.
        pressOnMap(window->mapArea(), hexBoxCentre(column, row));
        pressOnMap(window->mapArea(), hexBoxCentre(column, row), Qt::RightButton);
        RoadWindow* form3 = window->roadWindow();
        ASSERT_NE(form3, nullptr);
        for (const char* box : checks)
            form3->findChild<QCheckBox*>(box)->setChecked(true);
        QTest::mouseClick(form3->findChild<QPushButton*>("Command1"), Qt::LeftButton);
    }

    // The map area as the user sees it, at the zoom of 100 %.
    QRgb mapPixel(QPoint at) const { return window->mapArea()->grab().toImage().pixel(at); }
};

// The middle of the top side of hex (9, 8): its box spans x 361..421 and y
// 400..450 (odd column: 45 (c - 1) + 1, 50 r).
const QPoint northOf9_8(391, 400);

TEST_F(MapProblemsTest, ARoadWindowEditShowsItsLonelyRoadUntilFixedAndUndoBringsItBack) {
    openFullMap(MapDocument{});
    MapProblemsWindow* problems = openProblems();
    ASSERT_NE(problems, nullptr);
    EXPECT_TRUE(problems->isVisible());
    EXPECT_EQ(problems->parentWidget(), window.get()) << "owned by the main window";
    EXPECT_EQ(problems->windowTitle(), "Map Problems");
    EXPECT_TRUE(lines(problems).isEmpty());
    EXPECT_EQ(text("Text3").toStdString(), openMapLine) << "no problems: the line as it always was";

    action("mnu_roads")->trigger();
    // Before the edit the top side of (9, 8) shows no end mark.
    EXPECT_NE(mapPixel(northOf9_8), roadEndMarkColour);
    setRoadsWithRoadWindow(9, 8, {"Check1"}); // N, and (9, 7) has no road S
    EXPECT_EQ(lines(problems), QStringList{"9,8: road N has no partner in 9,7"});
    EXPECT_EQ(text("Text3").toStdString(), std::string(openMapLine) + " - Map Problems: 1");
    EXPECT_EQ(mapPixel(northOf9_8), roadEndMarkColour);

    choose(problems, 0);
    click(problems, "cmdFix");
    // Here N is 1 and S is 16: the fix adds S across and leaves (9, 8) at 1.
    EXPECT_EQ(state->document.hex(9, 7).roads, 16) << "the hex across got the road S";
    EXPECT_EQ(state->document.hex(9, 8).roads, 1);
    EXPECT_TRUE(lines(problems).isEmpty());
    EXPECT_EQ(text("Text3").toStdString(), openMapLine);
    EXPECT_NE(mapPixel(northOf9_8), roadEndMarkColour);
    EXPECT_EQ(action("mnu_undo")->text(), "Undo Complete Road N of 9,8");

    action("mnu_undo")->trigger();
    EXPECT_EQ(state->document.hex(9, 7).roads, 0);
    EXPECT_EQ(lines(problems), QStringList{"9,8: road N has no partner in 9,7"});
    EXPECT_EQ(mapPixel(northOf9_8), roadEndMarkColour);
    EXPECT_EQ(text("Text3").toStdString(), std::string(openMapLine) + " - Map Problems: 1");

    // Taking the road window's edit back too leaves nothing to mend.
    action("mnu_undo")->trigger();
    EXPECT_TRUE(lines(problems).isEmpty());
    EXPECT_NE(mapPixel(northOf9_8), roadEndMarkColour);
    // Two redos replay the road window's edit and then the fix, so the list stays empty.
    action("mnu_redo")->trigger();
    action("mnu_redo")->trigger();
    EXPECT_TRUE(lines(problems).isEmpty()) << "redo completes the road again";
}

TEST_F(MapProblemsTest, RemoveAndFixAllAreEachOneUndoStepAndLeaveOtherProblemsListed) {
    MapDocument map;
    map.hex(3, 3).roads = 1;  // N: (3, 2) lacks S
    map.hex(3, 2).roads = 32; // SW: (2, 3) lacks NE
    map.hex(10, 4).roads = 4; // an E bit
    map.hex(12, 5).terrain = 23;
    openFullMap(map);
    MapProblemsWindow* problems = openProblems();
    // Two roads without a partner, a road byte with an E bit, and terrain 23.
    const QStringList listed{"3,2: road SW has no partner in 2,3",
                             "3,3: road N has no partner in 3,2",
                             "10,4: invalid road bits (E or W)", "12,5: unknown terrain 23"};
    EXPECT_EQ(lines(problems), listed);
    EXPECT_EQ(text("Text3").toStdString(), std::string(openMapLine) + " - Map Problems: 4");

    auto* fix = problems->findChild<QPushButton*>("cmdFix");
    auto* remove = problems->findChild<QPushButton*>("cmdRemove");
    choose(problems, 2);
    EXPECT_TRUE(fix->isEnabled()) << "the E and W bits are cleared";
    EXPECT_TRUE(remove->isEnabled());
    choose(problems, 3);
    EXPECT_FALSE(fix->isEnabled()) << "no terrain is chosen in the terrain list";
    EXPECT_EQ(fix->text(), "Fix");
    EXPECT_FALSE(remove->isEnabled());
    choose(problems, 1);
    EXPECT_TRUE(remove->isEnabled());
    // Removing N from (3, 3) clears only its line; (3, 2) keeps its own SW line.
    click(problems, "cmdRemove");
    EXPECT_EQ(state->document.hex(3, 3).roads, 0);
    EXPECT_EQ(lines(problems), (QStringList{listed[0], listed[2], listed[3]}));
    EXPECT_EQ(action("mnu_undo")->text(), "Undo Remove Road N of 3,3");

    action("mnu_undo")->trigger();
    EXPECT_EQ(lines(problems), listed);
    // Fix All gives (2, 3) its NE (2) and (3, 2) its S (16), and clears the E bit of (10, 4). That
    // is three hexes in one step, as the undo text says.
    click(problems, "cmdFixAll");
    EXPECT_EQ(state->document.hex(2, 3).roads, 2);
    EXPECT_EQ(state->document.hex(3, 2).roads, 32 | 16);
    EXPECT_EQ(state->document.hex(10, 4).roads, 0);
    EXPECT_EQ(lines(problems), (QStringList{listed[3]})) << "the terrain waits for a choice";
    // Only the terrain line is left, so Fix All is disabled.
    EXPECT_FALSE(problems->findChild<QPushButton*>("cmdFixAll")->isEnabled());
    EXPECT_EQ(action("mnu_undo")->text(), "Undo Fix All Problems (3 hexes)");
    action("mnu_undo")->trigger();
    EXPECT_EQ(lines(problems), listed);

    // A terrain chosen in the list: the unknown terrain's Fix names and gives it.
    control<QListWidget>("List1")->setCurrentRow(3);
    // Row 3 of List1 is Forest, which is written as terrain 3.
    choose(problems, 3);
    EXPECT_TRUE(fix->isEnabled());
    EXPECT_EQ(fix->text(), "Fix: Forest");
    click(problems, "cmdFix");
    EXPECT_EQ(state->document.hex(12, 5).terrain, 3);
    EXPECT_EQ(action("mnu_undo")->text(), "Undo Set Terrain Forest of 12,5");
}

TEST_F(MapProblemsTest, ADoubleClickOnAProblemSelectsItsHexAndScrollsItIntoView) {
    MapDocument map;
    map.hex(40, 35).roads = 1; // N: (40, 34) lacks S
    openFullMap(map);
    pressOnMap(window->mapArea(), inHex(2, 2)); // a selection the double click replaces
    MapProblemsWindow* problems = openProblems();
    auto* list = problems->findChild<QListWidget*>("lstProblems");
    ASSERT_EQ(list->count(), 1);
    auto* viewport = window->findChild<QWidget*>("MapViewport");
    const QPoint hexCentre = hexBoxCentre(40, 35);
    // Before the double click the hex's box centre lies outside the viewport.
    EXPECT_FALSE(viewport->rect().contains(window->mapArea()->mapTo(viewport, hexCentre)));

    // Kept so the edit lock can be compared after going to the hex.
    const bool locked = state->editor.editLock;
    const QPoint line = list->visualItemRect(list->item(0)).center();
    // A single click first, then the double click on the same line.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, line);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, line);
    const auto& selected = state->selection.selected;
    // Selection flags run by rows: (40, 35) sits at 35 × gridColumns + 40.
    EXPECT_TRUE(selected[static_cast<std::size_t>(35 * gridColumns + 40)]);
    // Exactly one hex is selected, so the earlier press on (2, 2) was replaced.
    EXPECT_EQ(std::count(selected.begin(), selected.end(), true), 1);
    EXPECT_EQ(state->editor.editLock, locked) << "going to a hex edits nothing";
    // Both bars moved off 0 to bring the hex into view.
    EXPECT_GT(control<QScrollBar>("HScroll1")->value(), 0);
    EXPECT_GT(control<QScrollBar>("VScroll1")->value(), 0);
    EXPECT_TRUE(viewport->rect().contains(window->mapArea()->mapTo(viewport, hexCentre)));
    EXPECT_FALSE(problems->frameGeometry().intersects(window->mapArea()->hexRectOnScreen({40, 35})))
        << "the list never covers the hex it went to";
}

TEST_F(MapProblemsTest, TheListMovesOffTheHexItGoesTo) {
    MapDocument map;
    map.hex(9, 8).roads = 1; // N: (9, 7) lacks S; in view without scrolling
    openFullMap(map);
    MapProblemsWindow* problems = openProblems();
    const QRect hex = window->mapArea()->hexRectOnScreen({9, 8});
    // Centres the window on the hex so that the two overlap before going there.
    problems->move(hex.center() - QPoint(problems->width() / 2, problems->height() / 2));
    ASSERT_TRUE(problems->frameGeometry().intersects(hex));
    // The signal is emitted directly, without the list, to see the window move.
    emit problems->goToChosen({9, 8});
    EXPECT_FALSE(problems->frameGeometry().intersects(hex));
    // The new place stays inside the screen's available area.
    EXPECT_TRUE(problems->screen()->availableGeometry().contains(problems->frameGeometry()));
}

TEST_F(MapProblemsTest, RoadEndMarksStaySeenWhenZoomedOut) {
    // The mark's width on the screen: never under 11 pixels, at 50 % or 25 %.
    for (const double scale : {1.0, 0.5, 0.25}) {
        // The centre pixel shows the mark is drawn and not only sized.
        const QImage mark = drawRoadEndMark(scale);
        EXPECT_GE(mark.width(), 11) << scale;
        EXPECT_EQ(mark.pixel(mark.width() / 2, mark.height() / 2), roadEndMarkColour) << scale;
    }
}

// The main window's shortcuts act on it from the small windows it owns.
TEST_F(MapProblemsTest, TheMainWindowsShortcutsWorkFromItsOwnWindows) {
    MapDocument map;
    map.hex(3, 3).roads = 1;
    openFullMap(map);
    MapProblemsWindow* problems = openProblems();
    // The small window must be active so the keys go to it.
    QApplication::setActiveWindow(problems);
    ASSERT_TRUE(QTest::qWaitForWindowActive(problems));
    click(problems, "cmdFixAll");
    // The only problem is N of (3, 3), so Fix All gives (3, 2) its S, 16.
    ASSERT_EQ(state->document.hex(3, 2).roads, 16);
    QTest::keyClick(problems, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(state->document.hex(3, 2).roads, 0) << "Ctrl+Z undid the fix";
    QTest::keyClick(problems, Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(state->document.hex(3, 2).roads, 16) << "Ctrl+Y did it again";
    // B with no modifier still reaches the main window's tool choice.
    QTest::keyClick(problems, Qt::Key_B);
    EXPECT_EQ(state->tools.tool, DrawingTool::PaintTerrain) << "B chose the brush";
    EXPECT_TRUE(problems->isVisible());
    // Escape stays with the small window and hides it.
    QTest::keyClick(problems, Qt::Key_Escape);
    EXPECT_FALSE(problems->isVisible()) << "Escape still closes the small window";

    action("mnu_howto")->trigger();
    // The help window, found among the main window's children by its object name.
    auto* help = window->findChild<QWidget*>("Form4");
    ASSERT_NE(help, nullptr);
    QApplication::setActiveWindow(help);
    ASSERT_TRUE(QTest::qWaitForWindowActive(help));
    QTest::keyClick(help, Qt::Key_S);
    EXPECT_EQ(state->tools.tool, DrawingTool::SelectHexes);
    // F8, the Map Problems shortcut, shows that window again.
    QTest::keyClick(help, Qt::Key_F8);
    EXPECT_TRUE(problems->isVisible()) << "F8 from the help window";
}

// The bottom line at narrow widths: the count of problems stays readable, and
// no box covers the text or reaches left of the line.
TEST_F(MapProblemsTest, TheBottomLineKeepsTheProblemCountAtAnyWidthTheWindowAllows) {
    MapDocument map;
    map.hex(3, 3).roads = 1;
    map.hex(12, 5).terrain = 23;
    openFullMap(map);
    auto* line = control<FittedStrip>("Text3");
    // From the window's minimum width up to 1400, each with its own trace.
    for (const int width : {window->minimumWidth(), 700, 900, 1400}) {
        SCOPED_TRACE(width);
        window->resize(width, 700);
        // Lets the resize lay out the bottom line before it is measured.
        QApplication::processEvents();
        EXPECT_TRUE(line->shownText().endsWith("Map Problems: 2"))
            << line->shownText().toStdString();
        // Where the shown text ends, taken from the line's left edge.
        const int textEnd = line->x() + line->fontMetrics().horizontalAdvance(line->shownText());
        for (const char* name : {"Text1", "TextZoom", "TextTool"}) {
            auto* box = control<QWidget>(name);
            // A hidden box covers nothing, so it is skipped.
            if (!box->isVisible()) continue;
            EXPECT_GE(box->x(), line->x()) << name;
            // A box may share the line's area only right of where its text ends.
            if (box->geometry().intersects(line->geometry())) {
                EXPECT_GE(box->x(), textEnd) << name << " covers the text";
            }
        }
    }
    // Narrower than the window's design (9075 twips, 605 pixels) all the same.
    EXPECT_LE(window->minimumWidth(), 605);
}

TEST_F(MapProblemsTest, F8OpensTheWindowAndClosingItGivesTheMainWindowTheFocus) {
    openFullMap(MapDocument{});
    // After every item of Map Settings the description has (the zoom items last
    // among them); the terrain guess follows behind a separator of its own.
    const QList<QAction*> items = control<QMenu>("mnu_mapset")->actions();
    // At least six items, so the indexes counted from the end below are valid.
    ASSERT_GE(items.size(), 6);
    // From the end: actual size, separator, Map Problems, separator, terrain fill, guess.
    const QAction* problemsItem = items[items.size() - 4];
    EXPECT_EQ(items[items.size() - 6]->objectName(), "mnu_actual_size");
    EXPECT_TRUE(items[items.size() - 5]->isSeparator());
    EXPECT_EQ(problemsItem->text(), "Map Problems");
    EXPECT_EQ(problemsItem->shortcut(), QKeySequence(Qt::Key_F8));
    EXPECT_TRUE(items[items.size() - 3]->isSeparator());
    EXPECT_EQ(items[items.size() - 2]->objectName(), "mnu_terrain_fill");
    EXPECT_EQ(items.back()->objectName(), "mnu_guess");

    // F8 is pressed with the main window active, so it is that window's shortcut.
    QApplication::setActiveWindow(window.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    QTest::keyClick(window.get(), Qt::Key_F8);
    MapProblemsWindow* problems = window->problemsWindow();
    ASSERT_NE(problems, nullptr);
    EXPECT_TRUE(problems->isVisible());
    QApplication::setActiveWindow(problems);
    ASSERT_TRUE(QTest::qWaitForWindowActive(problems));

    // Escape hides the window, and the main window must become active again.
    QTest::keyClick(problems, Qt::Key_Escape);
    EXPECT_FALSE(problems->isVisible());
    EXPECT_TRUE(QTest::qWaitForWindowActive(window.get()));
    QTest::keyClick(window.get(), Qt::Key_F8);
    // The second F8 shows the same window the first one made.
    EXPECT_EQ(window->problemsWindow(), problems) << "made once, then shown again";
    EXPECT_TRUE(problems->isVisible());
}

} // namespace
} // namespace hq::test
