#include "editing/edit_commands.h"
#include "editing/edit_lock.h"
#include "editing/hex_selection.h"
#include "editing/program_state.h"

#include <gtest/gtest.h>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace hq {
namespace {

using Hex = std::pair<int, int>; // column, row

// A pixel that lies in the hit test's band of hex (column, row), worked out from
// the band rule: odd columns 45c - 30 .. 45c - 1, rows 50r .. 50r + 49; even
// columns 45c - 29 .. 45c, rows 50r - 25 .. 50r + 24; column 0 only x 0..5.
std::pair<int, int> pixelInBand(int column, int row) {
    if (column == 0) return {3, row == 0 ? 10 : 50 * row};
    if (column % 2 == 1) return {45 * column - 15, 50 * row + 25};
    return {45 * column - 14, 50 * row};
}

struct Step {
    enum Kind { Surface, Gap, Outside, Road, Strip, Reset, Assign } kind;
    Hex hex;
    PressButton button = PressButton::Left;
    PressModifier modifier = PressModifier::None;
    // Expected afterwards:
    std::set<Hex> selected;
    int count;
    Hex anchor;
    bool lock;
    std::set<Hex> markers{}; // defaults to `selected` when left empty and sameMarkers
    bool sameMarkers = true;
};

class SelectionSequence : public testing::Test {
  protected:
    void run(const Step& step) {
        const auto [column, row] = step.hex;
        switch (step.kind) {
        case Step::Surface: {
            const auto [x, y] = pixelInBand(column, row);
            pressOnPointerSurface(state, step.button, step.modifier, float(x * 15), float(y * 15));
            break;
        }
        case Step::Gap: // (10, 10) lies between the bands of columns 0 and 1, in hex (1, 0)
            pressOnPointerSurface(state, step.button, step.modifier, 150.0f, 150.0f);
            break;
        case Step::Outside: // (1960, 1960): below and right of the map, in no band
            pressOnPointerSurface(state, step.button, step.modifier, 1960.0f * 15, 1960.0f * 15);
            break;
        case Step::Road:
            pressOnRoadPicture(state, overlayIndex(column, row), step.button, step.modifier);
            break;
        case Step::Strip:
            clickOnFrameStrip(state);
            break;
        case Step::Reset:
            resetEditMap(state);
            break;
        case Step::Assign:
            assignTerrain(state, 3);
            break;
        }
    }

    std::set<Hex> selectedHexes() const {
        std::set<Hex> hexes;
        for (int row = 0; row < gridRows; ++row)
            for (int column = 0; column < gridColumns; ++column)
                if (state.selection.isSelected(column, row)) hexes.insert({column, row});
        return hexes;
    }
    std::set<Hex> shownMarkers() const {
        std::set<Hex> hexes;
        for (int i = 0; i < overlayCount; ++i)
            if (state.overlay.markerShown[i]) hexes.insert({overlayColumn(i), overlayRow(i)});
        return hexes;
    }

    void check(const std::vector<Step>& steps) {
        for (std::size_t n = 0; n < steps.size(); ++n) {
            SCOPED_TRACE("step " + std::to_string(n + 1));
            const Step& step = steps[n];
            run(step);
            EXPECT_EQ(selectedHexes(), step.selected);
            EXPECT_EQ(shownMarkers(), step.sameMarkers ? step.selected : step.markers);
            EXPECT_EQ(state.selection.selectionCount, step.count);
            EXPECT_EQ(Hex(state.selection.anchorColumn, state.selection.anchorRow), step.anchor);
            EXPECT_EQ(state.editor.editLock, step.lock);
        }
    }

    static std::set<Hex> block(Hex from, Hex to) {
        std::set<Hex> hexes;
        for (int column = from.first; column <= to.first; ++column)
            for (int row = from.second; row <= to.second; ++row)
                hexes.insert({column, row});
        return hexes;
    }

    ProgramState state;
};

constexpr auto Left = PressButton::Left;
constexpr auto Right = PressButton::Right;
constexpr auto Middle = PressButton::Middle;
constexpr auto Shift = PressModifier::Shift;
constexpr auto Ctrl = PressModifier::Ctrl;
constexpr auto None = PressModifier::None;

TEST_F(SelectionSequence, PlainShiftAndCtrlPressesOnThePointerSurface) {
    check({
        {Step::Surface, {3, 2}, Left, None, {{3, 2}}, 1, {3, 2}, true},
        {Step::Surface, {5, 4}, Left, Shift, {{3, 2}, {5, 4}}, 2, {3, 2}, true},
        {Step::Surface, {5, 4}, Left, Shift, {{3, 2}}, 1, {3, 2}, true},
        {Step::Surface, {5, 4}, Left, Ctrl, block({3, 2}, {5, 4}), 1, {3, 2}, true},
        // Above or left of the anchor: an empty block clears everything.
        {Step::Surface, {2, 1}, Left, Ctrl, {}, 1, {3, 2}, true},
        // Right and middle presses only lock.
        {Step::Surface, {7, 7}, Right, None, {}, 1, {3, 2}, true},
        {Step::Surface, {7, 7}, Middle, Shift, {}, 1, {3, 2}, true},
        // SHIFT with CTRL counts as no modifier: a single selection.
        {Step::Surface, {0, 0}, Left, pressModifier(true, true, false), {{0, 0}}, 1, {0, 0}, true},
        {Step::Surface, {43, 38}, Left, Ctrl, block({0, 0}, {43, 38}), 1, {0, 0}, true},
    });
}

TEST_F(SelectionSequence, CountGuardsShiftAndCtrl) {
    check({
        {Step::Surface, {3, 2}, Left, Shift, {{3, 2}}, 1, {0, 0}, true},
        {Step::Surface, {3, 2}, Left, Shift, {}, 0, {0, 0}, true},
        {Step::Surface, {4, 4}, Left, Ctrl, {}, 0, {0, 0}, true},
        {Step::Surface, {6, 6}, Left, None, {{6, 6}}, 1, {6, 6}, true},
        // An assignment empties the selection and the count, so CTRL does nothing.
        {Step::Assign, {}, Left, None, {}, 0, {6, 6}, true},
        {Step::Surface, {8, 8}, Left, Ctrl, {}, 0, {6, 6}, true},
        // A strip click or "Reset Edit Map" keep the count: CTRL still works.
        {Step::Surface, {6, 6}, Left, Shift, {{6, 6}}, 1, {6, 6}, true},
        {Step::Strip, {}, Left, None, {}, 1, {6, 6}, true},
        {Step::Reset, {}, Left, None, {}, 1, {6, 6}, false},
        {Step::Surface, {7, 7}, Left, Ctrl, block({6, 6}, {7, 7}), 1, {6, 6}, true},
    });
}

// A block leaves the count at 1 however many hexes it holds: SHIFT removes
// hexes from it until the count reaches 0, then leaves them selected.
TEST_F(SelectionSequence, ShiftRemovalFromABlockStopsAtACountOfZero) {
    const std::set<Hex> afterFirst{{3, 2}, {3, 3}, {4, 2}};
    check({
        {Step::Surface, {3, 2}, Left, None, {{3, 2}}, 1, {3, 2}, true},
        {Step::Surface, {4, 3}, Left, Ctrl, block({3, 2}, {4, 3}), 1, {3, 2}, true},
        {Step::Surface, {4, 3}, Left, Shift, afterFirst, 0, {3, 2}, true},
        {Step::Surface, {3, 3}, Left, Shift, afterFirst, 0, {3, 2}, true},
    });
}

TEST_F(SelectionSequence, RoadPicturesAndGaps) {
    check({
        {Step::Surface, {10, 10}, Left, None, {{10, 10}}, 1, {10, 10}, true},
        // CTRL on a road picture selects only that hex; the anchor stays.
        {Step::Road, {12, 12}, Left, Ctrl, {{12, 12}}, 1, {10, 10}, true},
        {Step::Road, {13, 12}, Left, Shift, {{12, 12}, {13, 12}}, 2, {10, 10}, true},
        // A right press adds the hex silently: no marker, the count stays.
        {Step::Road,
         {20, 20},
         Right,
         None,
         {{12, 12}, {13, 12}, {20, 20}},
         2,
         {10, 10},
         true,
         {{12, 12}, {13, 12}},
         false},
        {Step::Road,
         {1, 1},
         Middle,
         None,
         {{12, 12}, {13, 12}, {20, 20}},
         2,
         {10, 10},
         true,
         {{12, 12}, {13, 12}},
         false},
        // A press between the bands acts on the hex under it, not on the last
        // one found (10, 10).
        {Step::Gap, {}, Left, None, {{1, 0}}, 1, {1, 0}, true},
        // Outside the map the last hex found is the one acted on: Shift drops it.
        {Step::Outside, {}, Left, Shift, {}, 0, {1, 0}, true},
    });
}

TEST_F(SelectionSequence, RightPressOnARoadRaisesAZeroCountToOne) {
    check({{Step::Road, {5, 5}, Right, None, {{5, 5}}, 1, {0, 0}, true, {}, false}});
    EXPECT_EQ(state.controls.fileListShown, false);
}

TEST(HexSelection, PressesOutsideTheBandsNeverSelectColumn44OrRow39) {
    ProgramState state;
    // Pixels past the last band and below the last row keep the hex found before.
    for (const auto& [x, y] : {std::pair{1935, 100}, {1960, 1960}, {1925, 1949}, {5, 1999}}) {
        pressOnPointerSurface(state, PressButton::Left, PressModifier::Shift, float(x * 15),
                              float(y * 15));
        EXPECT_LT(state.selection.currentColumn, 44);
        EXPECT_LT(state.selection.currentRow, 39);
    }
    for (int row = 0; row < gridRows; ++row)
        EXPECT_FALSE(state.selection.isSelected(44, row));
    for (int column = 0; column < gridColumns; ++column)
        EXPECT_FALSE(state.selection.isSelected(column, 39));
}

TEST(HexSelection, ModifierStates) {
    EXPECT_EQ(pressModifier(false, false, false), PressModifier::None);
    EXPECT_EQ(pressModifier(true, false, false), PressModifier::Shift);
    EXPECT_EQ(pressModifier(false, true, false), PressModifier::Ctrl);
    EXPECT_EQ(pressModifier(true, true, false), PressModifier::None);
    EXPECT_EQ(pressModifier(true, false, true), PressModifier::None);
    EXPECT_EQ(pressModifier(false, true, true), PressModifier::None);
    EXPECT_EQ(pressModifier(false, false, true), PressModifier::None);
}

} // namespace
} // namespace hq
