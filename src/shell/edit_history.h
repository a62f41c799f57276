#pragma once
#include "editing/hex_edit.h"
#include "editing/state_change.h"

#include <QUndoStack>
#include <functional>

namespace hq {

struct ProgramState;

// Undo and redo of the map edits, on Qt's undo stack. A step holds only what
// an edit changed (HexEdit), and taking it back or doing it again goes through
// the same document operations as the edit itself.
class EditHistory : public QUndoStack {
    Q_OBJECT
  public:
    using Show = std::function<void(const StateChange&)>;
    EditHistory(ProgramState& state, Show show, QObject* parent = nullptr);

    // Records an edit that has been made and shown already. Edits that changed
    // no hex leave nothing to take back and are not recorded.
    void record(const HexEdit& edit);

  private:
    ProgramState& state_;
    Show show_;
};

} // namespace hq
