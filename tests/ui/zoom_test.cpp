// Zoom and the mouse wheel in the main window, on a full 1920 x 1920 map.
#include "../view/zoomed_positions.h"
#include "full_map_fixture.h"
#include "view/lattice.h"
#include "view/zoom.h"
#include "windows/map_area.h"
#include "windows/road_window.h"

#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>
#include <algorithm>

namespace hq::test {
namespace {

// SetUp makes (12, 7) Forest (3) with roads 17, the N bit 1 plus the S bit 16, which the hover
// text reads as "N-S".
class ZoomTest : public FullMapTest {
  protected:
    void SetUp() override {
        MapDocument document;
        document.hex(12, 7) = {3, 17, {}};
        openFullMap(document);
    }

    MapArea* area() const { return window->mapArea(); }
    QScrollBar* bar(const char* name) const { return control<QScrollBar>(name); }

    void mouse(QEvent::Type type, QPointF at, Qt::MouseButton button = Qt::NoButton) {
        // Moves carry no held buttons, while press and release carry the given button.
        QMouseEvent event(type, at, area()->mapToGlobal(at), button,
                          type == QEvent::MouseMove ? Qt::NoButton : button, Qt::NoModifier);
        QApplication::sendEvent(area(), &event);
    }
    void wheel(QPointF at, int delta, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        // The vertical angle delta is in eighths of a degree, so 120 is one wheel notch; there is
        // no pixel delta.
        QWheelEvent event(at, area()->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton,
                          modifiers, Qt::NoScrollPhase, false);
        QApplication::sendEvent(area(), &event);
    }
    void zoomTo(int percent) {
        // Starts from 100 % and steps one menu zoom at a time; the assertion fails if the percent
        // is not one of the steps.
        action("mnu_actual_size")->trigger();
        while (state->zoom.percent < percent)
            action("mnu_zoom_in")->trigger();
        while (state->zoom.percent > percent)
            action("mnu_zoom_out")->trigger();
        ASSERT_EQ(state->zoom.percent, percent);
    }
    // Where a point of the map area lies in the window, and back.
    QPoint inWindow(QPointF areaPoint) const {
        // Used to keep the pointer fixed in window coordinates while the area moves under it as it
        // zooms or scrolls.
        return area()->mapTo(window.get(), areaPoint.toPoint());
    }
    QPointF inArea(QPoint windowPoint) const { return area()->mapFrom(window.get(), windowPoint); }
};

// Matches how Text2 names a hex, for example "( 12, 7)".
std::string hexText(HexPosition hex) {
    return "( " + std::to_string(hex.column) + ", " + std::to_string(hex.row) + ")";
}

// A hex's drawn centre in picture pixels: the middle of its box, or for the
// hexes the map area cuts off, the middle of what it shows of their flat sides,
// where they take the pointer.
QPointF drawnCentre(HexPosition hex) {
    const HexBox box = hexBox(hex.column, hex.row);
    // A hex whose box lies wholly inside the map area takes the pointer at its box centre.
    if (box.left >= 0 && box.top >= 0 && box.right <= mapAreaSide && box.bottom <= mapAreaSide) {
        const PixelPoint centre = hexCentrePixel(hex);
        return {double(centre.x), double(centre.y)};
    }
    // For a cut-off hex, the aim point is the middle of the strip it shows: x from 0 to 5 in
    // column 0, otherwise a band 29 pixels wide that starts 15 pixels into the box, plus 1 in even
    // columns.
    const int bandLeft = hex.column == 0 ? 0 : box.left + 15 + (hex.column % 2 == 0 ? 1 : 0);
    const int bandRight = hex.column == 0 ? 5 : bandLeft + 29;
    // Both axes are clamped to the map area, so the point stays on visible pixels.
    return {(bandLeft + std::min(bandRight, mapAreaSide - 1)) / 2.0,
            (std::max(box.top, 0) + std::min(box.bottom, mapAreaSide) - 1) / 2.0};
}

struct PressCase {
    int percent;
    HexPosition hex;
};

class ZoomPress : public ZoomTest, public testing::WithParamInterface<PressCase> {};

TEST_P(ZoomPress, APressAtAHexsDrawnCentreSelectsItAndHoverNamesIt) {
    const auto [percent, hex] = GetParam();
    zoomTo(percent);
    const QPointF centre = drawnCentre(hex);
    // Picture pixels are scaled to the zoomed area's pixels, so the same hex is hit at both zooms.
    const QPointF at(pictureToZoomed(centre.x(), percent), pictureToZoomed(centre.y(), percent));
    mouse(QEvent::MouseMove, at);
    EXPECT_NE(text("Text2").toStdString().find(hexText(hex)), std::string::npos)
        << text("Text2").toStdString();
    mouse(QEvent::MouseButtonPress, at, Qt::LeftButton);
    EXPECT_EQ(state->selection.currentColumn, hex.column);
    EXPECT_EQ(state->selection.currentRow, hex.row);
    EXPECT_TRUE(
        state->overlay.markerShown[static_cast<std::size_t>(overlayIndex(hex.column, hex.row))]);
}

// Two zooms times eight hexes give 16 cases; they include the edge columns 0 and 43 and rows 0 and
// 38, where hexes are cut off.
INSTANTIATE_TEST_SUITE_P(Hexes, ZoomPress, testing::ValuesIn([] {
                             std::vector<PressCase> cases;
                             for (const int percent : {50, 200})
                                 for (const HexPosition hex :
                                      {HexPosition{0, 5}, HexPosition{1, 0}, HexPosition{12, 7},
                                       HexPosition{22, 20}, HexPosition{43, 10},
                                       HexPosition{10, 38}, HexPosition{42, 38},
                                       HexPosition{43, 38}})
                                     cases.push_back({percent, hex});
                             return cases;
                         }()),
                         [](const auto& info) {
                             // Names each case, for example At50Hex0_5, so a failure shows its
                             // zoom and hex.
                             return "At" + std::to_string(info.param.percent) + "Hex" +
                                    std::to_string(info.param.hex.column) + "_" +
                                    std::to_string(info.param.hex.row);
                         });

TEST_F(ZoomTest, ARightPressOpensTheRoadWindowForTheHexUnderThePointer) {
    zoomTo(200);
    action("mnu_roads")->trigger();
    const HexPosition hex{12, 7};
    const PixelPoint centre = hexCentrePixel(hex);
    const QPointF at(pictureToZoomed(centre.x, 200), pictureToZoomed(centre.y, 200));
    mouse(QEvent::MouseMove, at);
    EXPECT_EQ(text("Text2"), "Forest ( 12, 7) - Roads = N-S");
    mouse(QEvent::MouseButtonPress, at, Qt::RightButton);
    RoadWindow* form3 = window->roadWindow();
    ASSERT_NE(form3, nullptr);
    // The label text holds a CR LF pair between its two lines.
    EXPECT_EQ(form3->findChild<QLabel*>("Label1")->text(), "Roaddirections for Hex:\r\n( 12 , 7)");
    form3->close();
}

TEST_F(ZoomTest, ScrollBarsKeepTheirRangesAt100AndCoverTheZoomedMap) {
    EXPECT_EQ(text("TextZoom"), "Zoom: 100 %");
    auto expectRanges = [this](int horizontal, int vertical) {
        EXPECT_EQ(bar("HScroll1")->maximum(), horizontal);
        EXPECT_EQ(bar("VScroll1")->maximum(), vertical);
        for (const char* name : {"HScroll1", "VScroll1"}) {
            EXPECT_EQ(bar(name)->minimum(), 0);
            EXPECT_EQ(bar(name)->singleStep(), 20);
            EXPECT_EQ(bar(name)->pageStep(), 500);
        }
    };
    // At 200 % both maxima are 1920 larger, 1300 to 3220 and 1450 to 3370, because the area grows
    // from 1921 to 3841 pixels wide; at 25 % the horizontal maximum is 0.
    expectRanges(1300, 1450);
    zoomTo(200);
    expectRanges(3220, 3370);
    EXPECT_EQ(area()->width(), 3840 + 1);
    EXPECT_EQ(text("TextZoom"), "Zoom: 200 %");
    zoomTo(25);
    expectRanges(0, 10);
    zoomTo(100);
    expectRanges(1300, 1450);
    EXPECT_EQ(area()->size(), QSize(1921, 1921));
}

TEST_F(ZoomTest, ZoomingOutAndInReturnsToTheSameScrollPosition) {
    // Odd values show any rounding loss when the scroll position is scaled on each zoom step.
    bar("HScroll1")->setValue(501);
    bar("VScroll1")->setValue(333);
    const QPoint place = area()->pos();
    for (const int steps : {1, 2, 4}) {
        SCOPED_TRACE(steps);
        for (int k = 0; k < steps; ++k)
            action("mnu_zoom_out")->trigger();
        for (int k = 0; k < steps; ++k)
            action("mnu_zoom_in")->trigger();
        EXPECT_EQ(bar("HScroll1")->value(), 501);
        EXPECT_EQ(bar("VScroll1")->value(), 333);
        EXPECT_EQ(area()->pos(), place);
    }
    // Actual Size from 25 % also returns the bars to the stored 501 and 333.
    zoomTo(25);
    action("mnu_actual_size")->trigger();
    EXPECT_EQ(bar("HScroll1")->value(), 501);
    EXPECT_EQ(bar("VScroll1")->value(), 333);
}

TEST_F(ZoomTest, CtrlWheelKeepsTheHexUnderThePointer) {
    const QPoint unscrolled = area()->pos();
    bar("HScroll1")->setValue(600);
    bar("VScroll1")->setValue(500);
    const HexPosition hex{20, 15};
    const PixelPoint centre = hexCentrePixel(hex);
    // The pointer is fixed in window coordinates; inArea is recomputed each time because the area
    // moves after every zoom.
    const QPoint pointer = inWindow(QPointF(centre.x, centre.y));
    for (const int delta : {120, 240, -360, -120, -120}) {
        SCOPED_TRACE(delta);
        wheel(inArea(pointer), delta, Qt::ControlModifier);
        // After each zoom the picture point under the pointer must stay within 1 pixel of the hex
        // centre.
        const QPointF under = area()->picturePosition(inArea(pointer));
        EXPECT_NEAR(under.x(), centre.x, 1.0);
        EXPECT_NEAR(under.y(), centre.y, 1.0);
        mouse(QEvent::MouseMove, inArea(pointer));
        EXPECT_NE(text("Text2").toStdString().find(hexText(hex)), std::string::npos);
        // The bars and the map area agree.
        EXPECT_EQ(area()->pos(),
                  unscrolled - QPoint(bar("HScroll1")->value(), bar("VScroll1")->value()));
    }
    // The zoom steps near 100 are 50, 67, 100, 150 and 200, so +1 +2 −3 −1 −1 is a net −2 from
    // 100, which gives 50.
    EXPECT_EQ(state->zoom.percent, 50) << "up 1 and 2 steps, down 3, 1 and 1";
}

TEST_F(ZoomTest, TheWheelMovesTheBarsByWhatTheMapMoves) {
    zoomTo(200);
    bar("HScroll1")->setValue(1000);
    bar("VScroll1")->setValue(1000);
    // A plain wheel notch scrolls wheelScrollLines single steps of 20 pixels.
    const int notch = 20 * QApplication::wheelScrollLines();
    const QPoint place = area()->pos();
    wheel({400, 400}, -120);
    EXPECT_EQ(bar("VScroll1")->value(), 1000 + notch);
    EXPECT_EQ(bar("HScroll1")->value(), 1000);
    EXPECT_EQ(area()->pos(), place - QPoint(0, notch));
    // Shift turns the vertical delta into horizontal scrolling; a positive 240 is two notches and
    // moves the bar back by 2 · notch.
    wheel({400, 400}, 240, Qt::ShiftModifier);
    EXPECT_EQ(bar("HScroll1")->value(), 1000 - 2 * notch);
    EXPECT_EQ(area()->pos(), place - QPoint(-2 * notch, notch));
    EXPECT_EQ(state->zoom.percent, 200) << "the wheel alone does not zoom";
}

TEST_F(ZoomTest, TheStrategicViewDisablesZoomAndKeepsTheZoomInUse) {
    zoomTo(200);
    action("mnu_toggle")->trigger();
    for (const char* name : {"mnu_zoom_in", "mnu_zoom_out", "mnu_actual_size"})
        EXPECT_FALSE(action(name)->isEnabled()) << name;
    // In the strategic view even Ctrl+wheel leaves the zoom at 200.
    wheel({100, 100}, 120, Qt::ControlModifier);
    EXPECT_EQ(state->zoom.percent, 200);
    EXPECT_TRUE(area()->isStretched());

    action("mnu_toggle")->trigger();
    EXPECT_FALSE(area()->isStretched());
    EXPECT_EQ(state->zoom.percent, 200);
    // Back in the normal view, the area is redrawn at the zoom kept in state, 3841 pixels wide.
    EXPECT_EQ(area()->zoom(), 200);
    EXPECT_EQ(area()->width(), 3840 + 1);
    for (const char* name : {"mnu_zoom_in", "mnu_zoom_out", "mnu_actual_size"})
        EXPECT_TRUE(action(name)->isEnabled()) << name;
}

TEST_F(ZoomTest, TheZoomItemsFollowTheMapSettingsItems) {
    auto* menu = window->findChild<QMenu*>(QStringLiteral("mnu_mapset"));
    ASSERT_NE(menu, nullptr);
    // Right after the Parts' last item; items added later come after them.
    const QList<QAction*> items = menu->actions();
    const auto massUpdate = std::find_if(items.begin(), items.end(), [](const QAction* item) {
        return item->objectName() == "mnu_masschange";
    });
    ASSERT_NE(massUpdate, items.end());
    // The four entries right after Mass Update: a separator, then Zoom In, Zoom Out and Actual
    // Size.
    const auto last = items.mid(static_cast<int>(massUpdate - items.begin()) + 1, 4);
    ASSERT_EQ(last.size(), 4);
    EXPECT_TRUE(last[0]->isSeparator());
    EXPECT_EQ(last[1]->text(), "Zoom In");
    EXPECT_EQ(last[1]->shortcuts(),
              (QList<QKeySequence>{QKeySequence("Ctrl++"), QKeySequence("Ctrl+=")}));
    EXPECT_EQ(last[2]->text(), "Zoom Out");
    EXPECT_EQ(last[2]->shortcut(), QKeySequence("Ctrl+-"));
    EXPECT_EQ(last[3]->text(), "Actual Size");
    EXPECT_EQ(last[3]->shortcut(), QKeySequence("Ctrl+0"));

    QApplication::setActiveWindow(window.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    // Ctrl+= zooms in from 100 to 150, two Ctrl+- steps go 150 to 100 to 67, and Ctrl+0 returns to
    // 100.
    QTest::keyClick(window.get(), Qt::Key_Equal, Qt::ControlModifier);
    EXPECT_EQ(state->zoom.percent, 150);
    QTest::keyClick(window.get(), Qt::Key_Minus, Qt::ControlModifier);
    QTest::keyClick(window.get(), Qt::Key_Minus, Qt::ControlModifier);
    EXPECT_EQ(state->zoom.percent, 67);
    QTest::keyClick(window.get(), Qt::Key_0, Qt::ControlModifier);
    EXPECT_EQ(state->zoom.percent, 100);
}

} // namespace
} // namespace hq::test
