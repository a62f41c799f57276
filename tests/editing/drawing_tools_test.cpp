/*
 * Exercises the drawing tools through press, drag and release on one ProgramState whose overlay is
 * painted from its document in SetUp. Each test picks a tool, brush and terrain with use(), feeds
 * hex positions through stroke(), and checks the document, overlay, edit lock and the StateChange
 * edit that comes back, often undoing and redoing it against a saved copy of the document.
 * Expected results are worked out separately from hex centres in the test helpers: brush reach by
 * centre distance, fill regions by side contact, and road partners by centre offsets.
 */
#include "../view/hex_centres.h"
#include "editing/drawing_tools.h"
#include "editing/edit_commands.h"
#include "editing/program_state.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <map>
#include <set>

namespace hq {
namespace {

using test::allOverlayHexes;
using test::centreDistance;

// Terrain indexes used below; the edit descriptions show 7 is named Sand, and the untouched map
// holds 0 everywhere, which the tests treat as Clear.
constexpr int sand = 7;
constexpr int ocean = 9;
constexpr int forest = 3;

// Every helper reads and writes the one state member, so each stroke in a test starts from the map
// the previous one left.
class DrawingTools : public testing::Test {
  protected:
    void SetUp() override {
        // The overlay is painted from the document first, so overlay checks such as outline
        // colours start from the document's own values.
        updateOverlayFromMap(state.overlay, state.document, state.terrain, state.roads);
    }
    HexRecord& hex(HexPosition at) { return state.document.hex(at.column, at.row); }
    // The order is tool, brush, then terrain; brushSize is written directly and does not go
    // through changeBrushSize's stepping.
    void use(DrawingTool tool, int brush = 1, int terrain = sand) {
        chooseTool(state, tool);
        state.tools.brushSize = brush;
        chooseTerrain(state, terrain);
    }
    // A press, moves through the hexes given, and the release, as one stroke.
    StateChange stroke(const std::vector<HexPosition>& hexes,
                       PressButton button = PressButton::Left, ToolModifiers modifiers = {}) {
        // hexes must hold at least one position, the one pressed; the changes from press, drags
        // and release are merged because the edit can come back from any of them.
        StateChange change = toolPress(state, button, modifiers, hexes.front());
        for (std::size_t i = 1; i < hexes.size(); ++i)
            change += toolDrag(state, hexes[i]);
        change += toolRelease(state);
        return change;
    }
    // Scans only overlay hexes in allOverlayHexes order, so expected lists must be built in that
    // same order for the vector comparisons to hold.
    std::vector<HexPosition> hexesOf(int terrain) {
        std::vector<HexPosition> found;
        for (const HexPosition at : allOverlayHexes())
            if (hex(at).terrain == terrain) found.push_back(at);
        return found;
    }
    // A copy of the document taken before a stroke, for comparison after undo.
    MapDocument before() const { return state.document; }

    ProgramState state;
};

TEST_F(DrawingTools, APaintStrokeCoversTheBrushAlongTheDragWithoutGapsAsOneEdit) {
    // A fast drag down column 10 from row 5 to row 9: the pointer skips rows
    // 6..8, which the stroke still paints. The 7-hex brush reaches every hex
    // whose centre lies within 55 pixels of one of the five.
    use(DrawingTool::PaintTerrain, 7);
    const MapDocument original = before();
    const StateChange change = stroke({{10, 5}, {10, 9}});
    std::vector<HexPosition> expected;
    // Expected hexes are built without the tool: a hex counts if its centre is under 55 pixels
    // from column 10 at any row from 5 to 9, and the break stops it being added once per row.
    for (const HexPosition at : allOverlayHexes())
        for (int row = 5; row <= 9; ++row)
            if (centreDistance(at, {10, row}) < 55) {
                expected.push_back(at);
                break;
            }
    // Comparing whole vectors also proves no Sand landed outside the brush's reach.
    EXPECT_EQ(hexesOf(sand), expected);
    ASSERT_TRUE(change.edit);
    // The count in the description equals the hexes painted, so the whole drag is one edit.
    EXPECT_EQ(change.edit->description,
              "Paint Sand (" + std::to_string(expected.size()) + " hexes)");
    // A stroke that changes the map sets the edit lock and hides the file list.
    EXPECT_TRUE(state.editor.editLock);
    EXPECT_FALSE(state.controls.fileListShown);
    // (10, 7) is one of the skipped rows, and its outline colour shows the overlay was refreshed
    // there too.
    EXPECT_EQ(state.overlay.outlineColour[overlayIndex(10, 7)], state.terrain.terrainColours[sand]);
    EXPECT_FALSE(state.tools.stroke.active);

    // Undo restores the document exactly, and redo brings back exactly the painted set.
    undoHexEdit(state, *change.edit);
    EXPECT_EQ(state.document, original);
    redoHexEdit(state, *change.edit);
    EXPECT_EQ(hexesOf(sand), expected);
}

TEST_F(DrawingTools, StrokesThatChangeNothingLeaveNoEditAndNoLock) {
    use(DrawingTool::PaintTerrain, 19, 0); // Clear on a map of Clear
    EXPECT_FALSE(stroke({{3, 3}, {8, 8}}).edit);
    use(DrawingTool::PaintTerrain, 1, -1); // no terrain chosen
    EXPECT_FALSE(stroke({{3, 3}, {8, 8}}).edit);
    use(DrawingTool::PaintTerrain, 1, sand);
    // A right press with the paint tool makes no edit, and none of these no-change strokes has set
    // the lock.
    EXPECT_FALSE(stroke({{3, 3}}, PressButton::Right).edit);
    EXPECT_FALSE(state.editor.editLock);
    // Strategic view blocks painting even with a valid terrain and brush.
    state.view.strategicView = true;
    EXPECT_FALSE(stroke({{3, 3}, {8, 8}}).edit);
    EXPECT_EQ(hexesOf(sand), std::vector<HexPosition>{});
}

TEST_F(DrawingTools, BrushesStayOnTheOverlay) {
    use(DrawingTool::PaintTerrain, 19);
    // A 19-hex brush dragged along row 38 from column 43 to 0 tests the right and bottom edges at
    // once.
    stroke({{43, 38}, {0, 38}});
    // Column 44 and row 39 exist in the document but lie off the overlay, so the brush leaves them
    // Clear.
    EXPECT_EQ(state.document.hex(44, 38).terrain, 0);
    EXPECT_EQ(state.document.hex(43, 39).terrain, 0);
    EXPECT_EQ(hex({43, 38}).terrain, sand);
    // (0, 37) is reached from (0, 38), so the brush still paints at the far end of the drag.
    EXPECT_EQ(hex({0, 37}).terrain, sand);
}

TEST_F(DrawingTools, FillTakesTheConnectedRegionOrWithShiftTheWholeMap) {
    // An Ocean band from (4, 4) to (8, 5), a separate Ocean island, a Forest
    // hex inside the band's reach, and Ocean in column 44 that is never shown.
    const std::vector<HexPosition> band = {{4, 4}, {4, 5}, {5, 5}, {6, 5}, {7, 5}, {8, 5}};
    for (const HexPosition at : band)
        hex(at).terrain = ocean;
    hex({12, 4}).terrain = ocean;
    hex({5, 4}).terrain = forest;
    state.document.hex(44, 4).terrain = ocean;
    // Reference flood: region grows while it is scanned, taking each Ocean overlay hex that shares
    // a side with a member and is not yet in it; from (6, 5) it stays inside the band, since (12,
    // 4) stands apart, (5, 4) is Forest and (44, 4) is off the overlay.
    std::vector<HexPosition> region{{6, 5}};
    for (std::size_t i = 0; i < region.size(); ++i)
        for (const HexPosition at : allOverlayHexes())
            if (hex(at).terrain == ocean && test::touchAcrossSide(region[i], at) &&
                std::find(region.begin(), region.end(), at) == region.end())
                region.push_back(at);
    // Sorted by overlay index so it matches hexesOf's scan order.
    std::sort(region.begin(), region.end(), [](HexPosition a, HexPosition b) {
        return overlayIndex(a.column, a.row) < overlayIndex(b.column, b.row);
    });

    use(DrawingTool::FillTerrain, 1, sand);
    const MapDocument original = before();
    const StateChange change = stroke({{6, 5}});
    EXPECT_EQ(hexesOf(sand), region);
    // The flood finds exactly the six band hexes, none more.
    EXPECT_EQ(region.size(), band.size());
    ASSERT_TRUE(change.edit);
    EXPECT_EQ(change.edit->description, "Fill Sand (6 hexes)");
    undoHexEdit(state, *change.edit);
    EXPECT_EQ(state.document, original);

    // Shift fills every Ocean hex on the overlay: the six band hexes plus the island make 7, while
    // (44, 4) stays Ocean and the Forest hex is untouched.
    const StateChange everywhere = stroke({{12, 4}}, PressButton::Left, {.shift = true});
    ASSERT_TRUE(everywhere.edit);
    EXPECT_EQ(everywhere.edit->description, "Fill Sand (7 hexes)");
    EXPECT_EQ(hexesOf(ocean), std::vector<HexPosition>{});
    EXPECT_EQ(state.document.hex(44, 4).terrain, ocean);
    EXPECT_EQ(hex({5, 4}).terrain, forest);
    // Filling a region with its own terrain changes nothing.
    chooseTerrain(state, 0);
    // (30, 30) is still Clear, so filling it with terrain 0 matches its own type and yields no
    // edit.
    EXPECT_FALSE(stroke({{30, 30}}).edit);
}

// The road bit of each side and where the neighbour across it lies, worked out
// from centre offsets.
struct SideOffset {
    // bit is set on this hex and partner on the neighbour across that side; dx and dy are the
    // centre offset to that neighbour, in test::centreOf's units.
    int bit;
    int partner;
    double dx;
    double dy;
};
// Pairs are mutual (1 with 16, 2 with 32, 8 with 128) and opposite sides have opposite offsets; 4
// and 64 have no entry, matching the mask that drops them below.
constexpr SideOffset sideOffsets[] = {{1, 16, 0, -50}, {2, 32, 45, -25}, {8, 128, 45, 25},
                                      {16, 1, 0, 50},  {32, 2, -45, 25}, {128, 8, -45, -25}};

// Centres are matched by exact equality, so the offsets must equal centreOf's spacing exactly; it
// returns nullopt when the neighbour would be off the overlay.
std::optional<HexPosition> hexAtOffset(HexPosition from, double dx, double dy) {
    const test::Centre centre = test::centreOf(from);
    for (const HexPosition at : allOverlayHexes()) {
        const test::Centre other = test::centreOf(at);
        if (other.x == centre.x + dx && other.y == centre.y + dy) return at;
    }
    return std::nullopt;
}

// The hexes with road bits other than E and W; each bit must have its partner
// in the hex across that side.
std::set<std::pair<int, int>> hexesWithPartneredRoads(const MapDocument& map) {
    std::set<std::pair<int, int>> withRoads;
    for (const HexPosition at : allOverlayHexes()) {
        // Bits 4 and 64 are masked off, so a hex holding only E or W is not counted.
        const int roads = map.hex(at.column, at.row).roads & ~(4 | 64);
        if (roads == 0) continue;
        withRoads.insert({at.column, at.row});
        for (const SideOffset& side : sideOffsets) {
            if ((roads & side.bit) == 0) continue;
            const auto partner = hexAtOffset(at, side.dx, side.dy);
            // A bit pointing off the overlay fails the test, but the scan carries on.
            if (!partner) {
                ADD_FAILURE() << at.column << "," << at.row << " bit " << side.bit
                              << " leads off the map";
                continue;
            }
            // Each remaining bit must have the partner bit set on the neighbour, which is what
            // makes a road two-sided.
            EXPECT_NE(map.hex(partner->column, partner->row).roads & side.partner, 0)
                << at.column << "," << at.row << " bit " << side.bit;
        }
    }
    // Returns every hex holding such a bit, so callers can count and place them.
    return withRoads;
}

TEST_F(DrawingTools, ARoadDragSetsBothSidesOfEveryStepAndKeepsTheCornerBits) {
    hex({5, 5}).roads = 4 | 64; // E and W, as a file may carry them
    use(DrawingTool::DrawRoads);
    const MapDocument original = before();
    // Pressed on (5, 5), then one move to (9, 5): four columns over, through
    // the hexes between.
    const StateChange change = stroke({{5, 5}, {9, 5}});
    // Five hexes means (5, 5), (9, 5) and three between, each tied to the next.
    ASSERT_TRUE(change.edit);
    EXPECT_EQ(change.edit->description, "Draw Road (5 hexes)");
    const std::set<std::pair<int, int>> withRoads = hexesWithPartneredRoads(state.document);
    EXPECT_EQ(withRoads.size(), 5u);
    EXPECT_TRUE(withRoads.count({5, 5}) && withRoads.count({9, 5}));
    // The E and W bits already on (5, 5) survive the drag, and no other hex gains them.
    EXPECT_EQ(hex({5, 5}).roads & (4 | 64), 4 | 64);
    for (const HexPosition at : allOverlayHexes())
        if (at != HexPosition{5, 5}) {
            EXPECT_EQ(hex(at).roads & (4 | 64), 0);
        }
    // The road picture follows the mask.
    EXPECT_EQ(state.overlay.roadPicture[overlayIndex(9, 5)],
              state.roads.roadPictureIndex[std::size_t(hex({9, 5}).roads)]);

    undoHexEdit(state, *change.edit);
    EXPECT_EQ(state.document, original);
}

// Rows 0 and 38 are the top and bottom overlay rows; every road hex must stay in the start row,
// between the two end columns.
TEST_F(DrawingTools, AFastRoadDragAlongTheTopOrBottomRowStaysOnTheMap) {
    use(DrawingTool::DrawRoads);
    const std::pair<HexPosition, HexPosition> drags[] = {{{0, 0}, {4, 0}}, {{1, 38}, {5, 38}}};
    for (const auto& [from, to] : drags) {
        // Labels failures with the start hex of the drag.
        SCOPED_TRACE(testing::Message() << from.column << "," << from.row);
        const MapDocument original = before();
        const StateChange change = stroke({from, to});
        ASSERT_TRUE(change.edit);
        EXPECT_EQ(change.edit->description, "Draw Road (5 hexes)");
        const std::set<std::pair<int, int>> withRoads = hexesWithPartneredRoads(state.document);
        EXPECT_EQ(withRoads.size(), 5u);
        for (const auto& [column, row] : withRoads)
            EXPECT_TRUE(column >= from.column && column <= to.column && row == from.row)
                << column << "," << row;
        // Undo inside the loop so the second drag starts from an empty map.
        undoHexEdit(state, *change.edit);
        EXPECT_EQ(state.document, original);
    }
}

TEST_F(DrawingTools, TheRightButtonOrShiftTakesRoadsAwayOnBothSides) {
    use(DrawingTool::DrawRoads);
    stroke({{10, 10}, {10, 11}, {11, 11}}); // S of (10, 10), then SE of (10, 11)
    // middle holds both the N bit partnered with (10, 10) and the bit toward (11, 11).
    const int middle = hex({10, 11}).roads;
    ASSERT_NE(middle, 0);
    // Bit 64 is added by hand to show that removal keeps it.
    hex({10, 10}).roads |= 64;
    const StateChange removed = stroke({{10, 10}, {10, 11}}, PressButton::Right);
    ASSERT_TRUE(removed.edit);
    EXPECT_EQ(removed.edit->description, "Remove Road (2 hexes)");
    // The right drag clears 16 on (10, 10) and its partner 1 on (10, 11), leaving only 64.
    EXPECT_EQ(hex({10, 10}).roads, 64);
    EXPECT_EQ(hex({10, 11}).roads, middle & ~1);
    // Shift with the left button also removes, clearing the last pair so both hexes end at 0.
    stroke({{10, 11}, {11, 11}}, PressButton::Left, {.shift = true});
    EXPECT_EQ(hex({10, 11}).roads, 0);
    EXPECT_EQ(hex({11, 11}).roads, 0);
    // Taking away what is not there changes nothing.
    EXPECT_FALSE(stroke({{20, 20}, {20, 25}}, PressButton::Right).edit);
}

TEST_F(DrawingTools, PickingChoosesTheTerrainUnderThePointerInEveryTool) {
    hex({6, 6}).terrain = forest;
    hex({7, 7}).terrain = 200; // no named type: the choice stays
    use(DrawingTool::PickTerrain, 1, sand);
    stroke({{6, 6}});
    EXPECT_EQ(state.tools.chosenTerrain, forest);
    stroke({{7, 7}});
    EXPECT_EQ(state.tools.chosenTerrain, forest);
    use(DrawingTool::PaintTerrain, 7, sand);
    // Alt turns a paint drag into picking: the pressed hex's terrain is chosen, nothing is painted
    // and the lock stays off.
    const StateChange picked = stroke({{6, 6}, {6, 9}}, PressButton::Left, {.alt = true});
    EXPECT_EQ(state.tools.chosenTerrain, forest);
    EXPECT_FALSE(picked.edit);
    EXPECT_EQ(hexesOf(sand), std::vector<HexPosition>{});
    EXPECT_FALSE(state.editor.editLock);
}

TEST_F(DrawingTools, BrushSizesStepBetweenOneSevenAndNineteen) {
    EXPECT_EQ(state.tools.brushSize, 1);
    // Sizes step through 1, 7 and 19 and stop at both ends.
    changeBrushSize(state, -1);
    EXPECT_EQ(state.tools.brushSize, 1);
    changeBrushSize(state, 1);
    EXPECT_EQ(state.tools.brushSize, 7);
    changeBrushSize(state, 1);
    changeBrushSize(state, 1);
    EXPECT_EQ(state.tools.brushSize, 19);
    use(DrawingTool::PaintTerrain, 7);
    // The outline has one hex per brush cell, and the select tool shows none.
    EXPECT_EQ(toolOutline(state, {10, 10}).size(), 7u);
    chooseTool(state, DrawingTool::SelectHexes);
    EXPECT_TRUE(toolOutline(state, {10, 10}).empty());
}

TEST_F(DrawingTools, ToolHexIsTheNearestCentre) {
    for (const HexPosition at : {HexPosition{10, 10}, HexPosition{11, 3}, HexPosition{0, 0}}) {
        const test::Centre centre = test::centreOf(at);
        // A point about 12 and 20 pixels off a centre still resolves to that hex.
        EXPECT_EQ(toolHexAt(centre.x + 12.4, centre.y - 20.3), at);
    }
    // A drag that leaves the map goes on along its edge, where the pointer is
    // nearest, instead of jumping anywhere.
    const struct {
        double x, y;
        HexPosition nearest;
    } outside[] = {{-400, 800, {0, 16}},   {2600, 825, {43, 16}}, {1000, -400, {22, 0}},
                   {1000, 2600, {23, 38}}, {1990, 825, {43, 16}}, {-500, -500, {0, 0}},
                   {2500, 2500, {43, 38}}};
    // Points off the map clamp to the nearest edge hex: far left at y 800 gives (0, 16), far below
    // at x 1000 gives (23, 38), and the corners give corner hexes.
    for (const auto& point : outside) {
        const HexPosition found = toolHexAt(point.x, point.y);
        EXPECT_EQ(found, point.nearest) << point.x << "," << point.y;
    }
}

TEST_F(DrawingTools, ChangingToolEndsAStroke) {
    use(DrawingTool::PaintTerrain);
    toolPress(state, PressButton::Left, {}, {3, 3});
    // Switching tools mid-stroke ends it and returns its edit, here the one hex painted by the
    // press.
    const StateChange change = chooseTool(state, DrawingTool::FillTerrain);
    ASSERT_TRUE(change.edit);
    EXPECT_EQ(change.edit->description, "Paint Sand (1 hex)");
    // Later drags no longer paint, as the stroke is over.
    EXPECT_FALSE(toolDrag(state, {3, 8}).edit);
    EXPECT_EQ(hex({3, 8}).terrain, 0);
}

} // namespace
} // namespace hq
