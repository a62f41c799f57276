// The zoom items of "Map Settings": they zoom around the middle of the part of
// the map that shows. The wheel and the zoom box belong to the map viewport.
#include "editing/zoom_commands.h"
#include "shell/main_window.h"
#include "windows/map_viewport.h"

#include <QAction>
#include <QMenu>

namespace hq {

void MainWindow::addZoomItems(QMenu* menu) {
    menu->addSeparator()->setObjectName(QStringLiteral("mnu_mapfil3"));
    zoomInItem_ = addMenuItem(menu, "mnu_zoom_in", QStringLiteral("Zoom In"));
    zoomInItem_->setShortcuts(
        {QKeySequence(QStringLiteral("Ctrl++")), QKeySequence(QStringLiteral("Ctrl+="))});
    zoomOutItem_ = addMenuItem(menu, "mnu_zoom_out", QStringLiteral("Zoom Out"),
                               QKeySequence(QStringLiteral("Ctrl+-")));
    actualSizeItem_ = addMenuItem(menu, "mnu_actual_size", QStringLiteral("Actual Size"),
                                  QKeySequence(QStringLiteral("Ctrl+0")));
}

void MainWindow::connectZoom() {
    connect(zoomInItem_, &QAction::triggered, this,
            [this] { apply(zoomIn(state_, mapViewport_->middleAnchor())); });
    connect(zoomOutItem_, &QAction::triggered, this,
            [this] { apply(zoomOut(state_, mapViewport_->middleAnchor())); });
    connect(actualSizeItem_, &QAction::triggered, this,
            [this] { apply(actualSize(state_, mapViewport_->middleAnchor())); });
}

} // namespace hq
