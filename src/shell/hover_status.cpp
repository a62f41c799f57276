// The status line Text2 names the hex under the pointer.
#include "platform/path_text.h"
#include "shell/main_window.h"
#include "shell/program_state.h"
#include "view/status_text.h"

#include <QLineEdit>

namespace hq {

void MainWindow::showHexStatus(float xTwips, float yTwips) {
    HitTestRecord& hit = state_.hit;
    // Fills the shared hit record with picture pixels from the twips. hexHitTest then works on
    // that record before its hitColumn and hitRow are read below.
    toPicturePixels(hit, xTwips, yTwips, twipsX(), twipsY());
    hexHitTest(hit);
    text2_->setText(
        toQString(hexStatusText(state_.document, state_.terrain, hit.hitColumn, hit.hitRow)));
}

void MainWindow::showRoadStatus(int index) {
    // index is used directly as a position in roadToolTip, so it must lie within it.
    text2_->setText(toQString(
        roadStatusText(state_.document, state_.terrain, index, state_.overlay.roadToolTip[index])));
}

} // namespace hq
