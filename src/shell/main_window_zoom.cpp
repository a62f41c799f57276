// What the map viewport asks for: zooming and scrolling with the wheel, and a
// press on the strategic view's picture.
#include "editing/view_commands.h"
#include "editing/zoom_commands.h"
#include "shell/main_window.h"
#include "windows/map_viewport.h"

namespace hq {

void MainWindow::connectViewport() {
    connect(mapViewport_, &MapViewport::wheelZoomAsked, this,
            [this](int notches, const ZoomAnchor& anchor) {
                apply(zoomByWheel(state_, notches, anchor));
            });
    connect(mapViewport_, &MapViewport::wheelScrollAsked, this,
            [this](int angleDelta, bool horizontal, int lines) {
                apply(scrollByWheel(state_, angleDelta, horizontal, lines));
            });
    connect(mapViewport_, &MapViewport::tacticalViewAsked, this,
            [this](double fractionX, double fractionY) {
                apply(returnToTacticalView(state_, fractionX, fractionY));
            });
}

} // namespace hq
