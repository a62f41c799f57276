/*
 * Keeps the undo list as a vector of steps, a position that counts the steps done, and the
 * position whose map matches its file. The free functions tie it to ProgramState. recordEdit files
 * an edit that has already been made. makeEditStep makes its edits through redoHexEdit and then
 * files them as one step. undoEdit and redoEdit move the position and write the step's values
 * through undoHexEdit or redoHexEdit.
 */
#include "editing/edit_history.h"

#include "editing/edit_commands.h"
#include "editing/program_state.h"

namespace hq {

namespace {

// Returned by reference when there is nothing to undo or redo, so it lives for the whole program.
const std::string noStep;

} // namespace

void EditHistory::record(HexEdit edit) {
    std::string name = edit.description;
    record(EditStep{{std::move(edit)}, std::move(name)});
}

void EditHistory::record(EditStep step) {
    // Empty edits are dropped first; a step with none left is not recorded, and the steps that
    // could be redone stay.
    std::erase_if(step.edits, [](const HexEdit& edit) { return edit.empty(); });
    if (step.edits.empty()) return;
    // Cutting the list at the position removes the steps that could have been redone.
    steps_.resize(position_);
    // The saved map lay among the steps that went: no position leads back to it.
    if (savedAt_ && *savedAt_ > position_) savedAt_.reset();
    steps_.push_back(std::move(step));
    ++position_;
}

void EditHistory::clear() {
    steps_.clear();
    position_ = 0;
    // After clear the empty history is the saved state, so mapChanged stays false until a step is
    // recorded.
    savedAt_ = 0;
}

void EditHistory::markSaved() {
    savedAt_ = position_;
}

void EditHistory::markUnsaved() {
    savedAt_.reset();
}

const std::string& EditHistory::undoName() const {
    return canUndo() ? steps_[position_ - 1].name : noStep;
}

const std::string& EditHistory::redoName() const {
    return canRedo() ? steps_[position_].name : noStep;
}

const EditStep* EditHistory::stepBack() {
    // Moves back first: at position 3 it returns steps_[2] and leaves the position at 2.
    return canUndo() ? &steps_[--position_] : nullptr;
}

const EditStep* EditHistory::stepForward() {
    return canRedo() ? &steps_[position_++] : nullptr;
}

void recordEdit(ProgramState& state, HexEdit edit, StateChange& change) {
    // The change gets a copy before the edit is moved into the history.
    change.edit = edit;
    state.history.record(std::move(edit));
}

StateChange makeEditStep(ProgramState& state, EditStep step) {
    StateChange change;
    for (const HexEdit& edit : step.edits)
        change += redoHexEdit(state, edit);
    state.history.record(std::move(step));
    return change;
}

StateChange undoEdit(ProgramState& state) {
    StateChange change;
    if (const EditStep* step = state.history.stepBack())
        for (auto edit = step->edits.rbegin(); edit != step->edits.rend(); ++edit)
            change += undoHexEdit(state, *edit);
    return change;
}

StateChange redoEdit(ProgramState& state) {
    StateChange change;
    if (const EditStep* step = state.history.stepForward())
        for (const HexEdit& edit : step->edits)
            change += redoHexEdit(state, edit);
    return change;
}

} // namespace hq
