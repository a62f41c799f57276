/*
 * Wraps each recorded HexEdit in a Qt undo command whose undo and redo run undoHexEdit and
 * redoHexEdit on the shared ProgramState, then hand the resulting StateChange to the window's Show
 * callback. record skips empty edits and pushes the rest onto the stack.
 */
#include "shell/edit_history.h"

#include "editing/hex_edits.h"
#include "editing/program_state.h"
#include "platform/path_text.h"

namespace hq {

namespace {

class HexEditStep : public QUndoCommand {
  public:
    HexEditStep(ProgramState& state, const EditHistory::Show& show, HexEdit edit)
        : QUndoCommand(toQString(edit.description)), state_(state), show_(show),
          edit_(std::move(edit)) {}

    void undo() override { show_(undoHexEdit(state_, edit_)); }
    void redo() override {
        // Pushing a step redoes it; the edit was made before it was recorded.
        if (recorded_) show_(redoHexEdit(state_, edit_));
        recorded_ = true;
    }

  private:
    ProgramState& state_;
    const EditHistory::Show& show_;
    HexEdit edit_;
    // Stays false until push makes its first redo call, so that call does not apply the edit a
    // second time.
    bool recorded_ = false;
};

} // namespace

EditHistory::EditHistory(ProgramState& state, Show show, QObject* parent)
    : QUndoStack(parent), state_(state), show_(std::move(show)) {}

void EditHistory::record(const HexEdit& edit) {
    if (edit.empty()) return;
    push(new HexEditStep(state_, show_, edit));
}

} // namespace hq
