#pragma once
#include "editing/state_change.h"

#include <filesystem>
#include <optional>

class QWidget;

namespace hq {

struct ProgramState;

// The view kept between runs (editing/view_memory.h) for the main window, in
// the user's settings folder beside the recent maps: applied at start-up after
// the window's own start, stored at a normal end.
class ViewMemory {
  public:
    ViewMemory();

    // Puts the remembered zoom, layers, tool and brush into the state (what
    // they changed comes back for the window to show) and the window at its
    // remembered place, when that lies on a screen that still exists.
    StateChange restore(ProgramState& state, QWidget& window) const;
    // Keeps the view as it is now, with the window's place.
    void store(ProgramState& state, const QWidget& window) const;

  private:
    std::filesystem::path file_; // empty when the settings folder is unknown
};

} // namespace hq
