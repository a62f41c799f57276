#pragma once
// Undo and redo of the map edits. A step holds only what one action changed
// (one HexEdit, or several made together such as terrain and roads at once)
// and its name for the Edit menu; taking it back or doing it again goes
// through the same document operations as the edits themselves. Whether the
// map differs from its file follows from the history alone: it does while the
// position is not the one last opened, made or saved.
#include "editing/hex_edit.h"
#include "editing/state_change.h"

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace hq {

struct ProgramState;

struct EditStep {
    std::vector<HexEdit> edits; // made in this order, taken back in the other
    std::string name;           // "Complete All Roads (3 hexes)"
};

class EditHistory {
  public:
    // What has been made: it becomes the step to undo, and the steps that
    // could be redone go. An edit that changed no hex is no step.
    void record(HexEdit edit);
    void record(EditStep step);

    // Another map was opened or made: no step to take, and it is its file.
    void clear();
    // The map as it is now was written to its file.
    void markSaved();
    // The map differs from its file, and no step leads back to it (a restored
    // recovery copy).
    void markUnsaved();

    bool mapChanged() const { return savedAt_ != position_; }
    // How many steps are done: undo would take back as many.
    std::size_t position() const { return position_; }
    // The steps done, oldest first.
    std::span<const EditStep> doneSteps() const { return {steps_.data(), position_}; }
    bool canUndo() const { return position_ > 0; }
    bool canRedo() const { return position_ < steps_.size(); }
    // The names of the steps undo and redo would take: "Set Roads (2 hexes)".
    const std::string& undoName() const;
    const std::string& redoName() const;

    // The step undo takes and moves back over, or redo takes and moves on over;
    // nothing at either end. The caller puts the step's values into the map.
    const EditStep* stepBack();
    const EditStep* stepForward();

  private:
    std::vector<EditStep> steps_;
    std::size_t position_ = 0; // steps_[0 .. position_) are done
    // The position whose map is the file's; none when no position is.
    std::optional<std::size_t> savedAt_ = 0;
};

// Records an edit that has been made in the state's history, and names it in
// the change as what the operation did.
void recordEdit(ProgramState& state, HexEdit edit, StateChange& change);

// Makes the edits, in order, through the same way redo takes, and records them
// as one step; nothing when none changes a hex.
StateChange makeEditStep(ProgramState& state, EditStep step);

// "Undo" and "Redo": the step's hexes get their values back or again, locked for
// editing as an edit locks the map, and the map is checked again. Nothing
// happens at either end of the history.
StateChange undoEdit(ProgramState& state);
StateChange redoEdit(ProgramState& state);

} // namespace hq
