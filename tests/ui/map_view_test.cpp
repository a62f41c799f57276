/*
 * Drives the main window with a saved map that has two marked hexes. It checks what the status
 * line names under the pointer and which map element answers at a point. It also checks how the
 * hex grid, road, outline and strategic-view toggles change the shared state and the widgets.
 * SetUp writes the map and its tiles, starts the window and loads the map, so each test begins in
 * the tactical view with the grid on and roads and outlines off. Helpers send synthetic mouse
 * events straight to the map area and read the overlay flags from the program state.
 */
#include "editing/map_files.h"
#include "graphics/map_graphics.h"
#include "main_window_fixture.h"
#include "windows/map_area.h"

#include <QCursor>
#include <QGroupBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>

namespace hq::test {
namespace {

// A loaded 1920 x 1600 map (the bottom tile row missing) with roads on hex (12, 7).
class MapViewTest : public MainWindowTest {
  protected:
    void SetUp() override {
        MapDocument document;
        document.prelude.mapNumber = 7;
        // The hover checks expect this record to read as Forest with roads S - N, and the record
        // at (3, 2) as City with road NE.
        document.hex(12, 7) = {3, 17, {}};
        document.hex(3, 2) = {1, 2, {}};
        writeMap(mapFolder() / "MAP07.MAP", document);
        // Only suffixes whose second character is not '3' get a tile file, yet SetUp still asserts
        // that loading raised no message.
        for (const char* suffix : tileSuffixes)
            if (suffix[1] != '3')
                writeTile(shpFolder() / ("MAP07" + std::string(suffix) + ".SHP"), 640, 480, 20);
        writeSettingsFile();
        ASSERT_TRUE(start());
        // loadMap opens the entry selected in the file list, so the first entry is selected before
        // the call.
        auto* list = control<QListWidget>("File1");
        list->setCurrentItem(list->item(0));
        window->loadMap();
        ASSERT_TRUE(platform.messages.isEmpty());
    }

    MapArea* area() const { return window->mapArea(); }

    // The event takes the map area's local coordinates and derives its global position from them.
    // A move carries no held button, while a press reports its button both as the cause and as
    // held.
    static void send(QWidget* target, QEvent::Type type, QPointF at,
                     Qt::MouseButton button = Qt::NoButton) {
        QMouseEvent event(type, at, target->mapToGlobal(at), button,
                          type == QEvent::MouseMove ? Qt::NoButton : button, Qt::NoModifier);
        QApplication::sendEvent(target, &event);
    }
    void moveOnMap(QPointF at) { send(area(), QEvent::MouseMove, at); }
    void pressOnMap(QPointF at) { send(area(), QEvent::MouseButtonPress, at, Qt::LeftButton); }
    void trigger(const char* name) { action(name)->trigger(); }

    // All-on and all-off are checked separately, so a mixed state with only some overlay entries
    // shown fails both helpers.
    bool roadsVisible() const {
        return std::ranges::all_of(state->overlay.roadShown, [](bool shown) { return shown; });
    }
    bool roadsHidden() const {
        return std::ranges::none_of(state->overlay.roadShown, [](bool shown) { return shown; });
    }
    bool outlinesVisible() const {
        return std::ranges::all_of(state->overlay.outlineShown, [](bool shown) { return shown; });
    }
    bool outlinesHidden() const {
        return std::ranges::none_of(state->overlay.outlineShown, [](bool shown) { return shown; });
    }
    QScrollBar* bar(const char* name) const { return control<QScrollBar>(name); }
};

TEST_F(MapViewTest, HoverNamesTheHexUnderThePointer) {
    moveOnMap({10, 10});
    EXPECT_EQ(text("Text2"), "Clear ( 1, 0) - Roads: None")
        << "x 10 lies between the bands, inside hex (1, 0)";
    moveOnMap({520, 350});
    EXPECT_EQ(text("Text2"), "Forest ( 12, 7) - Roads:  S - N ");
    moveOnMap({550, 10});
    EXPECT_EQ(text("Text2"), "Clear ( 13, 0) - Roads: None")
        << "between the bands the hex under the pointer, not the last one";
    moveOnMap({120, 120});
    EXPECT_EQ(text("Text2"), "City ( 3, 2) - Roads:  NE ");
    moveOnMap({545, 349});
    EXPECT_EQ(text("Text2"), "Forest ( 12, 7) - Roads:  S - N ") << "near the hex's right corner";

    // Each strip first gets a move onto hex (12, 7), so the status line holds text; the move over
    // the strip must then clear it.
    for (const char* strip : {"Text2", "Text3", "Text4", "Text5", "Frame3"}) {
        moveOnMap({520, 350});
        send(control<QWidget>(strip), QEvent::MouseMove, {3, 3});
        EXPECT_EQ(text("Text2"), "") << strip;
    }
}

TEST_F(MapViewTest, WithRoadsShownTheRoadPictureOnTopAnswers) {
    trigger("mnu_roads");
    EXPECT_TRUE(roadsVisible());
    moveOnMap({520, 350});
    // With roads on, the status text switches from the direction list to the road picture's
    // wording.
    EXPECT_EQ(text("Text2"), "Forest ( 12, 7) - Roads = N-S");
    // Box x 540..601 of column 13 overlaps column 12's box (495..556): the higher index is on top.
    const MapArea::Hit hit = area()->elementAt({545, 360});
    EXPECT_EQ(hit.element, MapArea::Element::RoadPicture);
    EXPECT_EQ(hit.roadIndex, overlayIndex(13, 7));
    trigger("mnu_roads");
    EXPECT_TRUE(roadsHidden());
    // Without the road layer the same point falls through to the pointer surface below.
    EXPECT_EQ(area()->elementAt({545, 360}).element, MapArea::Element::PointerSurface);
    EXPECT_EQ(area()->elementAt({1921, 10}).element, MapArea::Element::None)
        << "outside the picture and the pointer surface";
}

TEST_F(MapViewTest, TogglesTwiceReturnToTheStart) {
    const auto widgetsBefore = window->findChildren<QWidget*>().size();
    trigger("mnu_hex");
    EXPECT_FALSE(area()->hexGridShown());
    trigger("mnu_hex");
    EXPECT_TRUE(area()->hexGridShown());

    trigger("mnu_terrain");
    EXPECT_TRUE(outlinesVisible());
    EXPECT_TRUE(control<QPushButton>("Command2")->isVisible());
    // Command2 opens the legend: Frame3 shows and the file list hides. Turning the outlines off
    // later closes the legend but does not bring the list back.
    control<QPushButton>("Command2")->click();
    EXPECT_TRUE(control<QGroupBox>("Frame3")->isVisible());
    EXPECT_FALSE(control<QWidget>("File1")->isVisible());
    trigger("mnu_terrain"); // off while the legend is open
    EXPECT_TRUE(outlinesHidden());
    EXPECT_FALSE(control<QGroupBox>("Frame3")->isVisible());
    EXPECT_FALSE(control<QPushButton>("Command2")->isVisible());
    EXPECT_FALSE(control<QWidget>("File1")->isVisible()) << "the file list stays hidden";
    trigger("mnu_roads");
    trigger("mnu_roads");
    EXPECT_TRUE(roadsHidden());
    EXPECT_EQ(window->findChildren<QWidget*>().size(), widgetsBefore)
        << "layers flip flags; no widget is made or removed";
}

TEST_F(MapViewTest, LegendBringsTheFileListBackOnlyWithoutTheEditLock) {
    trigger("mnu_terrain");
    // Two clicks open and then close the legend. Closing restores the file list only while
    // editLock is false, which the second pair shows by setting the lock first.
    control<QPushButton>("Command2")->click();
    control<QPushButton>("Command2")->click();
    EXPECT_TRUE(control<QWidget>("File1")->isVisible());

    state->editor.editLock = true;
    control<QPushButton>("Command2")->click();
    control<QPushButton>("Command2")->click();
    EXPECT_FALSE(control<QWidget>("File1")->isVisible());
    trigger("mnu_hex"); // re-asserts the lock
    EXPECT_TRUE(control<QPushButton>("Command1")->isVisible());
}

TEST_F(MapViewTest, ScrollBarsMoveTheMapArea) {
    const QPoint start = area()->pos();
    // The area moves opposite to the scroll value: a horizontal value of 650 puts its x at start -
    // 650.
    bar("HScroll1")->setValue(650);
    EXPECT_EQ(area()->pos(), start - QPoint(650, 0));
    bar("VScroll1")->setValue(100);
    EXPECT_EQ(area()->pos(), start - QPoint(650, 100));
    bar("HScroll1")->setValue(0);
    bar("VScroll1")->setValue(0);
    EXPECT_EQ(area()->pos(), start);

    bar("HScroll1")->setValue(300);
    window->resize(1000, 800);
    // After the resize the area sits to the right of File1 and Text4 plus two pixels, less the 300
    // still scrolled.
    EXPECT_EQ(area()->x(),
              control<QWidget>("File1")->width() + control<QWidget>("Text4")->width() + 2 - 300)
        << "a resize keeps the scroll offset";
}

// The map moves under a still pointer (scroll bars, wheel, zoom): the status
// line names the hex now under the pointer, as a move there would.
TEST_F(MapViewTest, StatusLineFollowsTheMapUnderAStillPointer) {
    // The checks read the real cursor through QCursor::pos, so the window is made active and the
    // cursor placed over the map before the first move.
    QApplication::setActiveWindow(window.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    QCursor::setPos(area()->mapToGlobal(QPoint(120, 120)));
    moveOnMap({120, 120});
    ASSERT_EQ(text("Text2"), "City ( 3, 2) - Roads:  NE ");
    // Scrolling 400 puts picture x 520 (120 + 400) under the pointer, in column 12. Scrolling 225
    // down then puts y 345 (120 + 225) under it, in row 7.
    bar("HScroll1")->setValue(400);
    EXPECT_EQ(text("Text2"), "Clear ( 12, 2) - Roads: None") << "x 520 from the picture's left";
    bar("VScroll1")->setValue(225);
    EXPECT_EQ(text("Text2"), "Forest ( 12, 7) - Roads:  S - N ") << "y 345 from its top";

    // Saves the text the program set on its own, then sends a real move to the cursor's current
    // spot; equal text means the status line already followed the map.
    const auto sameAsAMoveThere = [this](const char* how) {
        const QString followed = text("Text2");
        moveOnMap(area()->mapFromGlobal(QCursor::pos()));
        EXPECT_EQ(followed, text("Text2")) << how;
    };
    QWheelEvent wheel(area()->mapFromGlobal(QCursor::pos()), QCursor::pos(), {}, {0, -240},
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    // The wheel must really scroll, and the zoom must really change, or the comparisons would pass
    // with nothing moved.
    const int before = bar("VScroll1")->value();
    QApplication::sendEvent(area(), &wheel);
    ASSERT_NE(bar("VScroll1")->value(), before);
    sameAsAMoveThere("after the wheel");
    trigger("mnu_zoom_out");
    ASSERT_NE(state->zoom.percent, 100);
    sameAsAMoveThere("after a zoom");
}

TEST_F(MapViewTest, StrategicViewRestoresTheLayersItSwitchedOff) {
    trigger("mnu_roads");
    window->resize(900, 700);
    trigger("mnu_toggle");
    EXPECT_TRUE(state->view.strategicView);
    EXPECT_TRUE(area()->isStretched());
    EXPECT_EQ(action("mnu_toggle")->text(), "Tactical View");
    EXPECT_TRUE(roadsHidden());
    EXPECT_FALSE(area()->pointerSurfaceEnabled());
    for (const char* name : {"HScroll1", "VScroll1", "FlatScrollBar1", "FlatScrollBar2"})
        EXPECT_FALSE(control<QWidget>(name)->isEnabled()) << name;
    // The picture is as wide as high: the square follows the window height.
    const int side = (window->frameGeometry().height() * 15 - (285 + 315 + 700)) / 15;
    EXPECT_EQ(area()->mapPictureDisplaySize(), QSize(side, side));
    EXPECT_EQ(area()->hexGridDisplaySize(), QSize(side, side));

    trigger("mnu_roads"); // does nothing now
    trigger("mnu_terrain");
    EXPECT_TRUE(roadsHidden());
    EXPECT_TRUE(outlinesHidden());
    moveOnMap({100, 100});
    EXPECT_EQ(text("Text2"), "") << "the pointer surface takes no moves";

    // Leaving the view puts each layer back as it was on entry: roads on, outlines off. Toggles
    // pressed while in the strategic view leave no trace.
    trigger("mnu_toggle");
    EXPECT_FALSE(state->view.strategicView);
    EXPECT_FALSE(area()->isStretched());
    EXPECT_TRUE(roadsVisible()) << "roads were on before";
    EXPECT_TRUE(outlinesHidden()) << "the overview was off before";
    EXPECT_EQ(action("mnu_toggle")->text(), "Strategic view");
    EXPECT_TRUE(area()->pointerSurfaceEnabled());
    EXPECT_TRUE(bar("HScroll1")->isEnabled());
}

TEST_F(MapViewTest, PressOnTheStrategicPictureReturnsThere) {
    trigger("mnu_roads");
    trigger("mnu_terrain");
    window->resize(900, 700);
    trigger("mnu_toggle");
    const int side = area()->hexGridDisplaySize().width();
    // A press at the square's centre leaves the strategic view, scrolls to the matching place and
    // turns both earlier layers back on.
    pressOnMap({side / 2.0, side / 2.0});
    EXPECT_FALSE(state->view.strategicView);
    EXPECT_EQ(bar("VScroll1")->value(), 725);
    EXPECT_EQ(bar("HScroll1")->value(), 650);
    EXPECT_TRUE(roadsVisible());
    EXPECT_TRUE(outlinesVisible());

    trigger("mnu_hex"); // presses fall through to the map picture when the grid is hidden
    trigger("mnu_toggle");
    // With the grid hidden, a press at the corner still returns, scrolled to the left edge.
    pressOnMap({0, 0});
    EXPECT_FALSE(state->view.strategicView);
    EXPECT_EQ(bar("HScroll1")->value(), 0);
}

TEST_F(MapViewTest, ResizeDuringTheStrategicViewRefitsTheSquare) {
    window->resize(900, 700);
    trigger("mnu_toggle");
    window->resize(900, 900);
    // This is the same height formula as in the strategic-view test, with its three constants
    // summed to 1300. The size check guards that the window really grew.
    const int side = (window->frameGeometry().height() * 15 - 1300) / 15;
    EXPECT_GE(window->frameGeometry().height(), 900);
    EXPECT_TRUE(area()->isStretched());
    EXPECT_TRUE(state->view.strategicView);
    EXPECT_EQ(area()->hexGridDisplaySize(), QSize(side, side));
    trigger("mnu_toggle");
    EXPECT_FALSE(area()->isStretched());
    EXPECT_FALSE(state->view.strategicView);
}

TEST_F(MapViewTest, MenuShortcutsReachTheToggles) {
    // Window shortcuts fire only in the active window, so it is activated before the key clicks.
    QApplication::setActiveWindow(window.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    QTest::keyClick(window.get(), Qt::Key_H, Qt::ControlModifier);
    EXPECT_FALSE(area()->hexGridShown());
    QTest::keyClick(window.get(), Qt::Key_R, Qt::ControlModifier);
    EXPECT_TRUE(roadsVisible());
    QTest::keyClick(window.get(), Qt::Key_O, Qt::ControlModifier);
    EXPECT_TRUE(outlinesVisible());
    QTest::keyClick(window.get(), Qt::Key_T, Qt::ControlModifier);
    EXPECT_TRUE(state->view.strategicView);
}

} // namespace
} // namespace hq::test
