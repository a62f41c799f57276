#pragma once
#include "editing/edit_commands.h"

#include <QWidget>
#include <array>
#include <string>

class QCheckBox;

namespace hq {

// Form3: the road directions of the pressed hex as a compass of eight check
// boxes around a hex (E and W shown but disabled), two lines naming the hex or
// the selection, "Use" and "Cancel". Made for one use and destroyed when it
// closes.
class RoadWindow : public QWidget {
    Q_OBJECT
  public:
    RoadWindow(const std::string& caption, const RoadChecks& checks, int twipsPerPixelX,
               int twipsPerPixelY);

    RoadChecks checks() const;

  signals:
    void used(int mask);
    // "Cancel", or the window closed by its frame.
    void cancelled();

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    void answer(bool use);

    std::array<QCheckBox*, 8> boxes_{}; // Check1..Check8: N, NE, E, SE, S, SW, W, NW
    bool answered_ = false;
};

} // namespace hq
