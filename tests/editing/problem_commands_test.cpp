/*
 * Tests the map-problem commands on a small map with one-sided roads. They cover refreshing the
 * problem list with its road-end marks in the overlay, completing or removing one road half or all
 * of them as one undoable hex edit, going to a problem hex, and the per-line Fix and Remove with
 * Fix All. SetUp builds the roads, then rebuilds the overlay from the map so road pictures start
 * in step with the document. Road masks in the map use N=1, NE=2, E corner 4, SE=8, S=16, SW=32, W
 * corner 64 and NW=128, as the values and comments below show.
 */
#include "analysis/map_problems.h"
#include "editing/drawing_tools.h"
#include "editing/edit_commands.h"
#include "editing/edit_history.h"
#include "editing/hex_selection.h"
#include "editing/problem_commands.h"
#include "editing/program_state.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace hq {
namespace {

// A map with one-sided roads: (12,7) has NE towards (13,6), which lacks SW;
// (5,5) has NE towards (6,5) and (7,5) has NW towards it too, so (6,5) lacks
// two bits; (20,20) has a complete road S to (20,21).
class ProblemCommands : public testing::Test {
  protected:
    // Besides the roads, (9,9) gets terrain 30, which the tests count as an unknown terrain.
    void SetUp() override {
        hex(12, 7).roads = 2;
        hex(13, 6).roads = 1; // N, towards (13,5), which lacks S as well
        hex(13, 5).roads = 0;
        hex(5, 5).roads = 2;
        hex(7, 5).roads = 128;
        hex(20, 20).roads = 16;
        hex(20, 21).roads = 1;
        hex(9, 9).terrain = 30;
        updateOverlayFromMap(state.overlay, state.document, state.terrain, state.roads);
    }
    HexRecord& hex(int column, int row) { return state.document.hex(column, row); }
    // The road picture uses the overlay's own bit layout, not the map mask: SW is 32 in the map
    // but 16 in the picture.
    int roadPicture(int column, int row) const {
        return state.overlay.roadPicture[overlayIndex(column, row)];
    }
    // Counts only one-sided roads, leaving out the unknown terrain and every other kind.
    int oneSidedRoads() const {
        int count = 0;
        for (const MapProblem& problem : findMapProblems(state.document))
            count += problem.kind == MapProblemKind::OneSidedRoad;
        return count;
    }

    ProgramState state;
};

// Sorts and drops duplicates so overlay element lists compare as sets; (6,5) would otherwise
// appear once for each of its two neighbours.
std::vector<int> sortedElements(std::vector<int> elements) {
    std::ranges::sort(elements);
    elements.erase(std::unique(elements.begin(), elements.end()), elements.end());
    return elements;
}

TEST_F(ProblemCommands, RefreshKeepsTheProblemsAndMarksEachRoadEnd) {
    const StateChange first = refreshMapProblems(state);
    EXPECT_TRUE(first.problems);
    EXPECT_EQ(state.problems, findMapProblems(state.document));
    // Five problems: the one-sided ends at (12,7) NE, (13,6) N, (5,5) NE and (7,5) NW, and the
    // unknown terrain at (9,9); (6,5) has no road of its own, so it carries no mark.
    EXPECT_EQ(state.problems.size(), 5u) << "four roads and the unknown terrain";
    auto marks = [&](int column, int row) {
        return state.overlay.roadEndSides[overlayIndex(column, row)];
    };
    EXPECT_EQ(marks(12, 7), sideFlag(HexSide::NE));
    EXPECT_EQ(marks(13, 6), sideFlag(HexSide::N));
    EXPECT_EQ(marks(5, 5), sideFlag(HexSide::NE));
    EXPECT_EQ(marks(7, 5), sideFlag(HexSide::NW));
    EXPECT_EQ(std::ranges::count_if(state.overlay.roadEndSides, [](auto m) { return m != 0; }), 4);
    // The marked hexes and those across the marked sides.
    EXPECT_EQ(sortedElements(first.overlayElements),
              sortedElements({overlayIndex(5, 5), overlayIndex(6, 5), overlayIndex(7, 5),
                              overlayIndex(12, 7), overlayIndex(13, 5), overlayIndex(13, 6)}));

    // A second refresh of an unchanged map reports no new problems and touches no overlay element.
    const StateChange again = refreshMapProblems(state);
    EXPECT_FALSE(again.problems);
    EXPECT_TRUE(again.overlayElements.empty());

    // The repair checks the map again itself, as every edit does.
    const StateChange fixed = completeRoad(state, {12, 7}, HexSide::NE);
    EXPECT_TRUE(fixed.problems);
    EXPECT_EQ(state.problems, findMapProblems(state.document));
    // Completing (12,7) NE removes its mark, but (13,6) keeps its N mark because (13,5) still
    // lacks S.
    EXPECT_EQ(marks(12, 7), 0);
    EXPECT_EQ(marks(13, 6), sideFlag(HexSide::N));
    EXPECT_EQ(sortedElements(fixed.overlayElements),
              sortedElements({overlayIndex(12, 7), overlayIndex(13, 6)}));
}

TEST_F(ProblemCommands, CompletingGivesThePartnerTheRoadBackAsOneUndoableEdit) {
    ASSERT_EQ(oneSidedRoads(), 4);
    refreshMapProblems(state); // as opening the map does
    // A selected hex set beforehand, so the test can show that the repair leaves the selection as
    // it was.
    state.selection.selected[static_cast<std::size_t>(gridIndexOf({1, 1}))] = true;
    const MapDocument before = state.document;

    const StateChange change = completeRoad(state, {12, 7}, HexSide::NE);
    // 32 is SW, the half (13,6) lacked towards (12,7); (12,7) keeps its NE as it was.
    EXPECT_EQ(hex(13, 6).roads, 1 | 32);
    EXPECT_EQ(hex(12, 7).roads, 2);
    EXPECT_EQ(roadPicture(13, 6), 1 | 16) << "N and SW in the picture's bits";
    // The partner's new picture, and the mark gone from the end it mended.
    EXPECT_EQ(sortedElements(change.overlayElements),
              sortedElements({overlayIndex(12, 7), overlayIndex(13, 6)}));
    EXPECT_TRUE(state.editor.editLock);
    EXPECT_TRUE(state.selection.isSelected(1, 1)) << "the selection stays";
    EXPECT_EQ(oneSidedRoads(), 3);

    ASSERT_TRUE(change.edit);
    EXPECT_EQ(change.edit->field, HexField::Roads);
    EXPECT_EQ(change.edit->description, "Complete Road NE of 12,7");
    ASSERT_EQ(change.edit->hexes.size(), 1u);
    // The edit records only the partner hex with its old mask, 1, which undo puts back.
    EXPECT_EQ(change.edit->hexes[0].gridIndex, gridIndexOf({13, 6}));
    EXPECT_EQ(change.edit->hexes[0].value, 1);

    const MapDocument fixed = state.document;
    undoHexEdit(state, *change.edit);
    EXPECT_EQ(state.document, before);
    EXPECT_EQ(roadPicture(13, 6), 1);
    redoHexEdit(state, *change.edit);
    EXPECT_EQ(state.document, fixed);
}

TEST_F(ProblemCommands, RemovingTakesTheLonelyBitAway) {
    // Remove clears the lonely half on (12,7) instead of adding one to (13,6).
    const StateChange change = removeRoad(state, {12, 7}, HexSide::NE);
    EXPECT_EQ(hex(12, 7).roads, 0);
    EXPECT_EQ(hex(13, 6).roads, 1);
    EXPECT_EQ(roadPicture(12, 7), 0);
    ASSERT_TRUE(change.edit);
    EXPECT_EQ(change.edit->description, "Remove Road NE of 12,7");
    undoHexEdit(state, *change.edit);
    EXPECT_EQ(hex(12, 7).roads, 2);
}

TEST_F(ProblemCommands, ARoadThatIsNotOneSidedIsLeftAlone) {
    struct Case {
        HexPosition hex;
        HexSide side;
    };
    // Each case must give no edit from either command and leave the document as it was.
    const Case cases[] = {
        {{20, 20}, HexSide::S},  // complete
        {{12, 7}, HexSide::N},   // no road there
        {{43, 10}, HexSide::NE}, // off the map
        {{44, 5}, HexSide::NW},  // not an overlay hex
        {{-1, 5}, HexSide::N},
    };
    // Road bits on edge hexes, so the off-map and non-overlay cases have something a command could
    // act on.
    hex(43, 10).roads = 2;
    hex(44, 5).roads = 128;
    const MapDocument withEdges = state.document;
    for (const Case& c : cases) {
        EXPECT_FALSE(completeRoad(state, c.hex, c.side).edit) << c.hex.column << "," << c.hex.row;
        EXPECT_FALSE(removeRoad(state, c.hex, c.side).edit) << c.hex.column << "," << c.hex.row;
        EXPECT_EQ(state.document, withEdges);
    }
    // Once fixed, a second fix from the same, older list changes nothing.
    completeRoad(state, {12, 7}, HexSide::NE);
    const MapDocument fixed = state.document;
    // The NE half now has its partner, so the same, older problem line offers neither repair.
    EXPECT_FALSE(completeRoad(state, {12, 7}, HexSide::NE).edit);
    EXPECT_FALSE(removeRoad(state, {12, 7}, HexSide::NE).edit);
    EXPECT_EQ(state.document, fixed);
}

TEST_F(ProblemCommands, CompletingAllGivesEachHexEveryMissingBitInOneEdit) {
    const MapDocument before = state.document;
    const StateChange change = completeAllRoads(state);

    EXPECT_EQ(hex(13, 6).roads, 1 | 32);
    EXPECT_EQ(hex(13, 5).roads, 16);
    // (6,5) receives two bits in the one edit, one for each neighbour whose road leads into it.
    EXPECT_EQ(hex(6, 5).roads, 32 | 8) << "SW to (5,5) and SE to (7,5)";
    EXPECT_EQ(hex(9, 9).terrain, 30) << "only roads are fixed";
    EXPECT_EQ(oneSidedRoads(), 0);
    // In picture bits SE is 4 and SW is 16.
    EXPECT_EQ(roadPicture(6, 5), 4 | 16);

    ASSERT_TRUE(change.edit);
    // Three hexes change, (13,6), (13,5) and (6,5), and the description counts them.
    EXPECT_EQ(change.edit->description, "Complete All Roads (3 hexes)");
    EXPECT_EQ(change.edit->hexes.size(), 3u);
    const MapDocument fixed = state.document;
    undoHexEdit(state, *change.edit);
    EXPECT_EQ(state.document, before);
    EXPECT_EQ(roadPicture(6, 5), 0);
    redoHexEdit(state, *change.edit);
    EXPECT_EQ(state.document, fixed);

    EXPECT_FALSE(completeAllRoads(state).edit) << "nothing left to complete";
}

TEST_F(ProblemCommands, GoingToAProblemSelectsTheHexAloneAndScrollsOnlyWhenItIsOutOfView) {
    // A stale selection of three with a marker at (2,2), which going to a problem must clear.
    state.selection.selected[static_cast<std::size_t>(gridIndexOf({2, 2}))] = true;
    state.overlay.markerShown[static_cast<std::size_t>(overlayIndex(2, 2))] = true;
    state.selection.selectionCount = 3;
    const ViewSpan view{600, 450};
    struct Case {
        HexPosition hex;
        int percent;
        bool scrolls;
        ScrollTarget scroll;
    };
    // Boxes by hand: (5,5) spans x 180..242, y 250..300; (30,30) x 1305..1367,
    // y 1475..1525; (43,38) x 1890..1952, y 1900..1950, cut at 1920.
    const Case cases[] = {
        {{5, 5}, 100, false, {}},
        {{30, 30}, 100, true, {(1305 + 1367 - 600) / 2, (1475 + 1525 - 450) / 2}},
        {{43, 38}, 100, true, {1300, 1450}},             // as far as the bars go
        {{5, 5}, 200, true, {0, (500 + 600 - 450) / 2}}, // wide enough, not high enough
    };
    // Worked numbers: at 100% the (5,5) box lies inside 600 x 450, so there is no scroll. (30,30)
    // is centred at ((1305+1367-600)/2, (1475+1525-450)/2) = (1036, 1275), while centring (43,38)
    // would pass the bars, so it stops at 1300 and 1450. At 200% the (5,5) box is x 360..484 and y
    // 500..600, which fits across but not down, so only the vertical is centred, at 325.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.hex.column << "," << c.hex.row << " at " << c.percent);
        state.zoom = ViewZoom{c.percent, 0, 0};
        const StateChange change = goToProblemHex(state, c.hex, view);
        EXPECT_EQ(change.scroll.has_value(), c.scrolls);
        if (change.scroll) {
            EXPECT_EQ(change.scroll->horizontal, c.scroll.horizontal);
            EXPECT_EQ(change.scroll->vertical, c.scroll.vertical);
        }
        EXPECT_EQ(std::ranges::count(state.selection.selected, true), 1);
        EXPECT_TRUE(state.selection.isSelected(c.hex.column, c.hex.row));
        EXPECT_TRUE(state.overlay.markerShown[overlayIndex(c.hex.column, c.hex.row)]);
        EXPECT_EQ(std::ranges::count(state.overlay.markerShown, true), 1);
        EXPECT_EQ(state.selection.selectionCount, 1);
        // The hex becomes the current column and the anchor row, as if it alone had been picked.
        EXPECT_EQ(state.selection.currentColumn, c.hex.column);
        EXPECT_EQ(state.selection.anchorRow, c.hex.row);
        EXPECT_FALSE(state.editor.editLock) << "nothing was pressed on the map";
    }

    // A view larger than the bars' far end leaves: never past the map's edge.
    state.zoom = ViewZoom{150, 0, 0};
    const StateChange corner = goToProblemHex(state, {43, 38}, ViewSpan{1000, 800});
    ASSERT_TRUE(corner.scroll);
    EXPECT_EQ(corner.scroll->horizontal, 2880 - 1000);
    EXPECT_EQ(corner.scroll->vertical, 2880 - 800);

    // In the strategic view the whole map shows, so no scroll comes back, yet the hex is still
    // selected.
    state.view.strategicView = true;
    EXPECT_FALSE(goToProblemHex(state, {30, 30}, view).scroll) << "the whole map is in view";
    EXPECT_TRUE(state.selection.isSelected(30, 30));
}

// Every kind of problem line is mended from the list: Fix and Remove, each one
// step, nothing once the problem is gone.
TEST_F(ProblemCommands, EveryLineCanBeMended) {
    hex(30, 10).roads = 1 | 4 | 64; // N, and the corners E and W
    hex(30, 9).roads = 16;          // the partner of its N
    hex(31, 10).roads = 128;        // NW into (30,10), which has no SE back: one-sided
    // 300 is larger than any eight-bit mask, which is what makes it out of range.
    hex(25, 25).roads = 300;        // out of range: the road window reads all eight boxes
    updateOverlayFromMap(state.overlay, state.document, state.terrain, state.roads);
    refreshMapProblems(state);
    auto problemOf = [&](MapProblemKind kind, HexPosition at) {
        for (const MapProblem& problem : state.problems)
            if (problem.kind == kind && problem.hex == at) return problem;
        ADD_FAILURE() << "no such problem";
        return MapProblem{};
    };
    // problemOf fails the test when the problem is missing and returns an empty problem so the
    // test can go on.
    const MapProblem eastWest = problemOf(MapProblemKind::EastWestRoadBits, {30, 10});
    const MapProblem range = problemOf(MapProblemKind::RoadMaskOutOfRange, {25, 25});
    const MapProblem unknown = problemOf(MapProblemKind::UnknownTerrain, {9, 9});

    EXPECT_TRUE(problemRepair(state, eastWest).canFix);
    EXPECT_TRUE(problemRepair(state, eastWest).canRemove);
    // Fix drops the E and W corner bits and keeps N, so 1|4|64 becomes 1.
    fixProblem(state, eastWest);
    EXPECT_EQ(hex(30, 10).roads, 1);
    EXPECT_EQ(state.history.undoName(), "Fix Roads of 30,10");
    EXPECT_FALSE(problemRepair(state, eastWest).canFix) << "mended: the old line offers nothing";
    EXPECT_TRUE(fixProblem(state, eastWest).overlayElements.empty());
    undoEdit(state);
    EXPECT_EQ(hex(30, 10).roads, 1 | 4 | 64);

    // Remove: every road of the hex, and the halves leading into it.
    removeProblem(state, eastWest);
    // Remove also clears the halves of the neighbours that led into (30,10).
    EXPECT_EQ(hex(30, 10).roads, 0);
    EXPECT_EQ(hex(30, 9).roads, 0) << "its S led into the hex";
    EXPECT_EQ(hex(31, 10).roads, 0) << "its NW led into the hex";
    EXPECT_EQ(state.history.undoName(), "Remove Roads of 30,10");
    undoEdit(state);

    // The out-of-range 300 becomes 255 without the E and W corners, which is 187: N, NE, SE, S, SW
    // and NW.
    fixProblem(state, range);
    EXPECT_EQ(hex(25, 25).roads, 255 & ~(4 | 64));

    // Unknown terrain takes the chosen one; without a choice there is no Fix.
    chooseTerrain(state, -1);
    // With no terrain chosen (-1), Fix is disabled and keeps its plain caption, and Remove is not
    // offered for an unknown terrain.
    EXPECT_FALSE(problemRepair(state, unknown).canFix);
    EXPECT_EQ(problemRepair(state, unknown).fixCaption, "Fix");
    EXPECT_FALSE(problemRepair(state, unknown).canRemove);
    chooseTerrain(state, 3);
    // Terrain 3 is named Forest, both in the caption and in the undo name.
    EXPECT_EQ(problemRepair(state, unknown).fixCaption, "Fix: Forest");
    fixProblem(state, unknown);
    EXPECT_EQ(hex(9, 9).terrain, 3);
    EXPECT_EQ(state.history.undoName(), "Set Terrain Forest of 9,9");
}

TEST_F(ProblemCommands, FixAllMendsEveryKindInOneStep) {
    // (30,10) has the E/W problem, (25,25) the out-of-range mask, and (26,26) a second unknown
    // terrain besides (9,9).
    hex(30, 10).roads = 1 | 64;
    hex(30, 9).roads = 16;
    hex(25, 25).roads = 300;
    hex(26, 26).terrain = 40;
    updateOverlayFromMap(state.overlay, state.document, state.terrain, state.roads);
    refreshMapProblems(state);
    chooseTerrain(state, 5);
    ASSERT_TRUE(canFixAll(state));
    const MapDocument before = state.document;
    fixAllProblems(state);
    EXPECT_TRUE(findMapProblems(state.document).empty());
    EXPECT_EQ(hex(9, 9).terrain, 5);
    EXPECT_EQ(hex(26, 26).terrain, 5);
    EXPECT_EQ(hex(30, 10).roads, 1);
    // Every fix shares one history step, so a single undo gives back the whole document.
    EXPECT_EQ(state.history.position(), 1u) << "one step";
    EXPECT_EQ(state.history.undoName().rfind("Fix All Problems (", 0), 0u);
    undoEdit(state);
    EXPECT_EQ(state.document, before);
    EXPECT_FALSE(canFixAll(state) && state.problems.empty());

    // Without a chosen terrain the unknown terrains stay, the rest is mended.
    chooseTerrain(state, -1);
    fixAllProblems(state);
    const std::vector<MapProblem> left = findMapProblems(state.document);
    // The two left are the unknown terrains at (9,9) and (26,26).
    ASSERT_EQ(left.size(), 2u);
    EXPECT_TRUE(std::ranges::all_of(
        left, [](const MapProblem& p) { return p.kind == MapProblemKind::UnknownTerrain; }));
}

} // namespace
} // namespace hq
