/*
 * Drives the map editor's drawing tools with real key and mouse events and checks what they leave
 * in the shared state: the document, the selection, the chosen terrain, the outline and the undo
 * history. SetUp writes a map with an Ocean band, a separate Ocean hex and one road bit, loads it,
 * and makes the window active so that shortcut keys reach it. Each test then picks a tool by key,
 * sends press, move and release sequences at hex centres from centreOf, and compares the document
 * with the copy that was written to the file. Expected hex sets are built from centre distances,
 * where under 55 pixels means the hexes share a side.
 */
#include "../view/hex_centres.h"
#include "editing/map_files.h"
#include "main_window_fixture.h"
#include "map_presses.h"
#include "windows/map_area.h"

#include <QMenuBar>
#include <QMouseEvent>
#include <QTest>
#include <algorithm>

namespace hq::test {
namespace {

// Terrain codes as a hex stores them; the Alt-click test also expects the terrain list's current
// row to equal the code, so these double as List1 rows.
constexpr int sand = 7;
constexpr int ocean = 9;

// An opened map, MAP07.MAP, with an Ocean band; strokes are real press, move
// and release events on the map area at hex centres worked out in the test.
class ToolsTest : public MainWindowTest {
  protected:
    // The map file has to be written before start() so that File1 lists it; MAP07.MAP is the only
    // map written here, so item 0 is expected to be it.
    void SetUp() override {
        opened.prelude.mapNumber = 7;
        for (const HexPosition hex : oceanBand)
            opened.hex(hex.column, hex.row).terrain = ocean;
        // Not joined to the band by any side, so a plain fill from the band leaves it alone and
        // only the Shift fill reaches it.
        opened.hex(12, 2).terrain = ocean; // apart from the band
        // The road test masks bit 4 out of its partner check, and the right-button drag must leave
        // this bit in place for the document to match the opened one again.
        opened.hex(5, 5).roads = 4;        // E, as a file may carry it
        writeMap(mapFolder() / "MAP07.MAP", opened);
        writeTile(shpFolder() / "MAP0700.SHP", 640, 480, 20);
        writeSettingsFile();
        ASSERT_TRUE(start());
        auto* list = control<QListWidget>("File1");
        list->setCurrentItem(list->item(0));
        window->loadMap();
        // Loading must raise no message box; a queued message would mean the map or its tile
        // failed to load.
        ASSERT_TRUE(platform.messages.isEmpty());
        // Shortcut keys only fire in the active window, so the key tests depend on this wait.
        QApplication::setActiveWindow(window.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }

    MapArea* area() const { return window->mapArea(); }
    // Truncates the test's own centre to whole pixels; for example, hex (3, 4) in an odd column
    // gives x = 45·2 + 31 = 121 and y = 50·4 + 25 = 225.
    static QPoint at(HexPosition hex) {
        const Centre centre = centreOf(hex);
        return {int(centre.x), int(centre.y)};
    }
    void mouse(QEvent::Type type, QPoint point, Qt::MouseButton button, Qt::MouseButtons held,
               Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        // Sent straight to the map area with explicit button and held-button states, so the area
        // sees exactly the sequence a test builds.
        QMouseEvent event(type, point, area()->mapToGlobal(point), button, held, modifiers);
        QApplication::sendEvent(area(), &event);
    }
    void drag(const std::vector<HexPosition>& hexes, Qt::MouseButton button = Qt::LeftButton,
              Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        // A plain move comes first so that hover and outline tracking see the start hex before the
        // press.
        mouse(QEvent::MouseMove, at(hexes.front()), Qt::NoButton, Qt::NoButton, modifiers);
        mouse(QEvent::MouseButtonPress, at(hexes.front()), button, button, modifiers);
        for (std::size_t i = 1; i < hexes.size(); ++i)
            mouse(QEvent::MouseMove, at(hexes[i]), Qt::NoButton, button, modifiers);
        // The release carries no held buttons, which ends the stroke and, for painting, lets its
        // undo entry appear.
        mouse(QEvent::MouseButtonRelease, at(hexes.back()), button, Qt::NoButton, modifiers);
    }
    void key(int key, QWidget* focus = nullptr) {
        QWidget* target = focus ? focus : window.get();
        // With a widget given, focus moves to it and the key goes there, which shows that tool
        // keys work whatever child holds the focus.
        if (focus) focus->setFocus();
        QTest::keyClick(target, Qt::Key(key));
    }
    void chooseInList(const char* name) {
        auto* list = control<QListWidget>("List1");
        QListWidgetItem* item = list->findItems(name, Qt::MatchExactly).first();
        // A real click on the item's rectangle, so the list's own selection handling runs rather
        // than only a programmatic row change.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          list->visualItemRect(item).center());
    }
    // Results come in overlay index order because allOverlayHexes is row-major, so they compare
    // directly with vectors built the same way.
    std::vector<HexPosition> hexesOf(int terrain) const {
        std::vector<HexPosition> found;
        for (const HexPosition hex : allOverlayHexes())
            if (state->document.hex(hex.column, hex.row).terrain == terrain) found.push_back(hex);
        return found;
    }
    int roadsOf(HexPosition hex) const { return state->document.hex(hex.column, hex.row).roads; }

    // The six hexes are joined side to side: (4, 3) and (5, 3) have centres at (166, 150) and
    // (211, 175), which are √(45² + 25²) ≈ 51.5 pixels apart.
    const std::vector<HexPosition> oceanBand{{4, 2}, {4, 3}, {5, 3}, {6, 3}, {7, 3}, {8, 3}};
    // Both the content written to MAP07.MAP and the state that undo is expected to restore.
    MapDocument opened;
};

TEST_F(ToolsTest, TheToolsMenuFollowsMapSettingsAndItsKeysWorkWhateverHasTheFocus) {
    QStringList menus;
    for (QAction* menu : window->menuBar()->actions())
        menus << menu->text();
    // The index must be above 0, so Tools must exist and must not be the first menu.
    ASSERT_TRUE(menus.indexOf("Tools") > 0);
    EXPECT_EQ(menus.indexOf("Tools"), menus.indexOf("Map Settings") + 1);
    EXPECT_TRUE(action("mnu_tool_select")->isChecked());
    EXPECT_EQ(text("TextTool"), "Select Hexes");
    EXPECT_FALSE(area()->drawingToolInUse());

    struct Case {
        int key;
        const char* item;
        const char* shown;
    };
    // Select comes last, so each focus pass ends back on the default tool.
    const Case cases[] = {{Qt::Key_B, "mnu_tool_paint", "Paint Terrain (1 hex)"},
                          {Qt::Key_F, "mnu_tool_fill", "Fill Terrain"},
                          {Qt::Key_I, "mnu_tool_pick", "Pick Terrain"},
                          {Qt::Key_D, "mnu_tool_roads", "Draw Roads"},
                          {Qt::Key_S, "mnu_tool_select", "Select Hexes"}};
    for (const char* focus : {"List1", "File1", "Text2", "Form1"}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << focus << " " << c.item);
            key(c.key, control<QWidget>(focus));
            EXPECT_TRUE(action(c.item)->isChecked());
            EXPECT_EQ(text("TextTool"), c.shown);
        }
    }
    key(Qt::Key_B);
    // Sent to the terrain list on purpose: the bracket still grows the brush instead of moving the
    // list.
    key(Qt::Key_BracketRight, control<QWidget>("List1"));
    EXPECT_EQ(text("TextTool"), "Paint Terrain (7 hexes)");
    EXPECT_TRUE(action("mnu_brush_7")->isChecked());
    // Brush sizes run 1, 7 and 19 hexes, which is the centre plus rings of 6 and 12; a second
    // press at 19 keeps 19, because one [ then gives 7.
    key(Qt::Key_BracketRight);
    key(Qt::Key_BracketRight);
    EXPECT_EQ(state->tools.brushSize, 19);
    key(Qt::Key_BracketLeft);
    EXPECT_EQ(state->tools.brushSize, 7);
    // Keys chose tools, not list entries.
    EXPECT_EQ(control<QListWidget>("List1")->currentRow(), state->tools.chosenTerrain);
}

// The outline under the pointer repaints everything it drew when it moves on,
// at any zoom: no line of it stays behind on the map, hex sides shown or not.
TEST_F(ToolsTest, TheBrushOutlineLeavesNothingBehind) {
    key(Qt::Key_B);
    for (const int percent : {100, 150, 50}) {
        SCOPED_TRACE(percent);
        state->zoom.percent = percent;
        area()->setZoom(percent);
        // Each changed pixel must fall inside outlineRect, the area that is repainted when the
        // outline moves on; a pixel outside it would be left behind on the map.
        const int hex = overlayIndex(10, 10);
        area()->setToolOutline({});
        // An empty outline grabbed first serves as the baseline, so every pixel that differs was
        // drawn by the outline.
        const QImage without = area()->grab(QRect(0, 0, 900, 900)).toImage();
        area()->setToolOutline({hex});
        const QImage with = area()->grab(QRect(0, 0, 900, 900)).toImage();
        const QRect repainted = area()->outlineRect(hex);
        int drawn = 0;
        for (int y = 0; y < with.height(); ++y)
            for (int x = 0; x < with.width(); ++x)
                if (with.pixel(x, y) != without.pixel(x, y)) {
                    ++drawn;
                    EXPECT_TRUE(repainted.contains(x, y)) << x << "," << y << " outside";
                }
        // Stops the test passing when no outline was drawn at all.
        EXPECT_GT(drawn, 100) << "the outline was drawn";
    }
    // The strategic view shows no outline: no tool works there.
    action("mnu_toggle")->trigger();
    area()->setToolOutline({overlayIndex(3, 3)});
    EXPECT_TRUE(area()->toolOutline().empty());
}

TEST_F(ToolsTest, ABrushDragPaintsTheHexesAlongItAndOneUndoTakesItBack) {
    chooseInList("Sand");
    EXPECT_EQ(state->tools.chosenTerrain, sand);
    key(Qt::Key_B);
    key(Qt::Key_BracketRight);
    // Before the press the brush's seven hexes are outlined under the pointer.
    mouse(QEvent::MouseMove, at({3, 4}), Qt::NoButton, Qt::NoButton);
    // Hexes closer than 55 pixels to (3, 4) are the hex and its six neighbours, which is the 7-hex
    // brush; they are pushed in overlay order, as the outline is expected to be.
    std::vector<int> ring;
    for (const HexPosition hex : allOverlayHexes())
        if (centreDistance(hex, {3, 4}) < 55) ring.push_back(overlayIndex(hex.column, hex.row));
    EXPECT_EQ(area()->toolOutline(), ring);
    EXPECT_FALSE(state->editor.editLock);

    // Down column 3 from row 4 to row 8 in one fast move, then on to (5, 9),
    // whose line runs through the centre of (4, 9). Undo waits for the release.
    chooseInList("Ocean");
    // One Ocean click, so that an undo entry exists before the open stroke below.
    drag({{10, 2}});
    ASSERT_TRUE(action("mnu_undo")->isEnabled());
    chooseInList("Sand");
    // The press without a release leaves the stroke open: undo is disabled and Ctrl+Z leaves the
    // earlier Ocean paint in place.
    mouse(QEvent::MouseButtonPress, at({3, 4}), Qt::LeftButton, Qt::LeftButton);
    EXPECT_FALSE(action("mnu_undo")->isEnabled());
    QTest::keyClick(window.get(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(state->document.hex(10, 2).terrain, ocean);
    mouse(QEvent::MouseButtonRelease, at({3, 4}), Qt::LeftButton, Qt::NoButton);
    EXPECT_TRUE(action("mnu_undo")->isEnabled());
    action("mnu_undo")->trigger(); // the press on (3, 4)
    action("mnu_undo")->trigger(); // the Ocean hexes
    ASSERT_EQ(state->document, opened);
    // The jump from (3, 8) at (121, 425) to (5, 9) at (211, 475) passes its midpoint (166, 450),
    // the centre of (4, 9), so that hex is on the path.
    drag({{3, 4}, {3, 8}, {5, 9}});
    std::vector<HexPosition> expected;
    const std::vector<HexPosition> pointerPath = {{3, 4}, {3, 5}, {3, 6}, {3, 7},
                                                  {3, 8}, {4, 9}, {5, 9}};
    for (const HexPosition hex : allOverlayHexes())
        for (const HexPosition centre : pointerPath)
            if (centreDistance(hex, centre) < 55) {
                expected.push_back(hex);
                break;
            }
    EXPECT_EQ(hexesOf(sand), expected);
    EXPECT_TRUE(state->editor.editLock);
    EXPECT_TRUE(control<QWidget>("Command1")->isVisible());
    // The whole stroke is one undo entry whose label counts every hex it painted.
    EXPECT_EQ(action("mnu_undo")->text(),
              QString("Undo Paint Sand (%1 hexes)").arg(expected.size()));
    action("mnu_undo")->trigger();
    EXPECT_EQ(state->document, opened);
    EXPECT_FALSE(action("mnu_undo")->isEnabled());
}

TEST_F(ToolsTest, AFillPaintsTheConnectedRegionAndShiftEveryHexOfItsTerrain) {
    chooseInList("Sand");
    key(Qt::Key_F);
    // A one-hex drag is a move, a press and a release on the same hex.
    const auto click = [&](HexPosition hex, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        drag({hex}, Qt::LeftButton, modifiers);
    };
    click({6, 3});
    std::vector<HexPosition> region{{6, 3}};
    // Grows the region from (6, 3) through band hexes that share a side; the band is connected, so
    // all six come in, while (12, 2) never does.
    for (std::size_t i = 0; i < region.size(); ++i)
        for (const HexPosition hex : oceanBand)
            if (touchAcrossSide(region[i], hex) &&
                std::find(region.begin(), region.end(), hex) == region.end())
                region.push_back(hex);
    // Sorted into overlay index order to match hexesOf.
    std::sort(region.begin(), region.end(), [](HexPosition a, HexPosition b) {
        return overlayIndex(a.column, a.row) < overlayIndex(b.column, b.row);
    });
    EXPECT_EQ(hexesOf(sand), region);
    EXPECT_EQ(hexesOf(ocean), std::vector<HexPosition>(1, HexPosition{12, 2}));
    action("mnu_undo")->trigger();
    EXPECT_EQ(state->document, opened);

    // Shift replaces every Ocean hex on the map, the six band hexes plus (12, 2), which is 7 and
    // matches the label.
    click({12, 2}, Qt::ShiftModifier);
    EXPECT_EQ(hexesOf(ocean), std::vector<HexPosition>{});
    EXPECT_EQ(action("mnu_undo")->text(), "Undo Fill Sand (7 hexes)");
}

TEST_F(ToolsTest, ARoadDragAcrossFiveHexesLeavesEveryBitWithItsPartner) {
    key(Qt::Key_D);
    // From (5, 5) to (9, 5) in one move the road crosses columns 5 to 9, which is five hexes.
    drag({{5, 5}, {9, 5}}); // four columns over in one move
    struct SideOffset {
        int bit;
        int partner;
        int dx;
        int dy;
    };
    // Each road bit, the bit the neighbour across that side must carry, and the offset to that
    // neighbour's centre; 1 and 16 are straight up and down 50 pixels, and the others are 45
    // across and 25 up or down.
    const SideOffset sides[] = {{1, 16, 0, -50}, {2, 32, 45, -25}, {8, 128, 45, 25},
                                {16, 1, 0, 50},  {32, 2, -45, 25}, {128, 8, -45, -25}};
    int withRoads = 0;
    const std::vector<HexPosition> everyHex = allOverlayHexes();
    for (const HexPosition hex : everyHex) {
        // Bits 4 and 64 have no offset in the table, so they are dropped before the partner check;
        // this includes the E bit SetUp gives (5, 5).
        const int roads = roadsOf(hex) & ~(4 | 64);
        if (roads == 0) continue;
        ++withRoads;
        for (const SideOffset& side : sides) {
            if ((roads & side.bit) == 0) continue;
            // The offsets are whole pixels, so the truncated centres match exactly, for example
            // (5, 5) at (211, 275) plus (45, −25) gives (256, 250), the centre of (6, 5).
            const QPoint there = at(hex) + QPoint(side.dx, side.dy);
            const auto partner =
                std::find_if(everyHex.begin(), everyHex.end(),
                             [&](HexPosition other) { return at(other) == there; });
            ASSERT_NE(partner, everyHex.end());
            EXPECT_NE(roadsOf(*partner) & side.partner, 0) << hex.column << "," << hex.row;
        }
    }
    EXPECT_EQ(withRoads, 5);
    EXPECT_NE(roadsOf({9, 5}), 0);
    EXPECT_EQ(roadsOf({5, 5}) & 4, 4);
    EXPECT_EQ(action("mnu_undo")->text(), "Undo Draw Road (5 hexes)");
    // The same drag with the right button takes the road away again.
    drag({{5, 5}, {9, 5}}, Qt::RightButton);
    // Removing leaves the starting E bit, so the document equals the opened one.
    EXPECT_EQ(state->document, opened);
    // Two undos take back the removal and then the drawing.
    action("mnu_undo")->trigger();
    action("mnu_undo")->trigger();
    EXPECT_EQ(state->document, opened);

    // With roads shown the road pictures take the presses; the tool still draws.
    action("mnu_roads")->trigger();
    drag({{5, 5}, {5, 6}});
    // (6, 5) lies straight below (5, 5), so the road sets S (16) on the upper hex next to its E
    // bit and N (1) on the lower one.
    EXPECT_EQ(roadsOf({5, 5}), 4 | 16);
    EXPECT_EQ(roadsOf({5, 6}), 1);
}

TEST_F(ToolsTest, AltClickPicksTheTerrainAndSelectingKeepsItsRules) {
    // Alt with a left press picks the terrain under the pointer without changing the tool.
    drag({{6, 3}}, Qt::LeftButton, Qt::AltModifier);
    EXPECT_EQ(state->tools.chosenTerrain, ocean);
    EXPECT_EQ(control<QListWidget>("List1")->currentRow(), ocean);
    // The press selected its hex as a press without modifiers does.
    EXPECT_TRUE(state->selection.isSelected(6, 3));
    EXPECT_EQ(state->selection.selectionCount, 1);

    key(Qt::Key_I);
    // (1, 1) holds terrain 0; the Pick tool sets row 0 and, unlike the Alt press, does not select
    // the hex.
    drag({{1, 1}});
    EXPECT_EQ(control<QListWidget>("List1")->currentRow(), 0);
    EXPECT_FALSE(state->selection.isSelected(1, 1));
    // In the strategic view the tools are off.
    key(Qt::Key_B);
    action("mnu_toggle")->trigger();
    // With the pointer surface off, the paint drag below cannot reach the document.
    EXPECT_FALSE(area()->pointerSurfaceEnabled());
    drag({{3, 3}, {3, 4}});
    EXPECT_EQ(state->document, opened);
}

} // namespace
} // namespace hq::test
