// Zoom and the mouse wheel on the map: the zoom items of "Map Settings", the
// zoom shown after the size box, Ctrl + wheel, and the wheel scrolling the map
// through the scroll bars.
#include "editing/program_state.h"
#include "editing/zoom_commands.h"
#include "platform/path_text.h"
#include "shell/main_window.h"
#include "view/lattice.h"
#include "view/twips.h"
#include "view/zoom.h"
#include "windows/map_area.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QScrollBar>
#include <QSignalBlocker>

namespace hq {

namespace {

constexpr int wheelNotch = 120;

} // namespace

void MainWindow::buildZoomControls() {
    textZoom_ = new QLineEdit(central_);
    textZoom_->setObjectName(QStringLiteral("TextZoom"));
    textZoom_->setReadOnly(true);
    textZoom_->setAlignment(Qt::AlignCenter);
    textZoom_->setToolTip(
        QStringLiteral("Zoom of the map: Ctrl + mouse wheel, or the Map Settings menu"));
}

void MainWindow::addZoomItems(QMenu* menu) {
    menu->addSeparator()->setObjectName(QStringLiteral("mnu_mapfil3"));
    mnuZoomIn_ = addMenuItem(menu, "mnu_zoom_in", QStringLiteral("Zoom In"));
    mnuZoomIn_->setShortcuts(
        {QKeySequence(QStringLiteral("Ctrl++")), QKeySequence(QStringLiteral("Ctrl+="))});
    mnuZoomOut_ = addMenuItem(menu, "mnu_zoom_out", QStringLiteral("Zoom Out"),
                              QKeySequence(QStringLiteral("Ctrl+-")));
    mnuActualSize_ = addMenuItem(menu, "mnu_actual_size", QStringLiteral("Actual Size"),
                                 QKeySequence(QStringLiteral("Ctrl+0")));
}

void MainWindow::connectZoom() {
    auto middle = [this] {
        const QPointF at = viewMiddle();
        return ZoomAnchor{at.x(), at.y(), false};
    };
    connect(mnuZoomIn_, &QAction::triggered, this,
            [this, middle] { apply(zoomIn(state_, middle())); });
    connect(mnuZoomOut_, &QAction::triggered, this,
            [this, middle] { apply(zoomOut(state_, middle())); });
    connect(mnuActualSize_, &QAction::triggered, this,
            [this, middle] { apply(actualSize(state_, middle())); });
    connect(frame2_, &MapArea::wheelTurned, this, &MainWindow::mapWheelTurned);
}

QPoint MainWindow::unscrolledMapOrigin() const {
    return {twipsToPixels(mapAreaLeft(geometry_), state_.editor.twipsPerPixelX),
            twipsToPixels(mapAreaTop(geometry_), state_.editor.twipsPerPixelY)};
}

QPointF MainWindow::viewMiddle() const {
    // The middle of the part of the map that shows between the frame strips.
    const QPoint origin = unscrolledMapOrigin();
    return {(text5_->x() - origin.x()) / 2.0, (text3_->y() - origin.y()) / 2.0};
}

void MainWindow::mapWheelTurned(QPoint angleDelta, Qt::KeyboardModifiers modifiers,
                                QPointF position) {
    if (modifiers.testFlag(Qt::ControlModifier)) {
        // Fine-grained wheels send parts of a notch; a zoom step waits for a whole one.
        wheelZoomRest_ += angleDelta.y();
        const int notches = wheelZoomRest_ / wheelNotch;
        wheelZoomRest_ -= notches * wheelNotch;
        if (notches == 0) return;
        const QPointF pointer = QPointF(frame2_->pos()) + position - QPointF(unscrolledMapOrigin());
        apply(zoomByWheel(state_, notches, {pointer.x(), pointer.y(), true}));
        return;
    }
    // A wheel that turns sideways scrolls sideways too.
    const bool sideways = angleDelta.y() == 0;
    const int delta = sideways ? angleDelta.x() : angleDelta.y();
    apply(scrollByWheel(state_, delta, sideways || modifiers.testFlag(Qt::ShiftModifier),
                        QApplication::wheelScrollLines()));
}

void MainWindow::scrollBarMoved() {
    placeMapArea();
    noteScroll(state_, {hScroll1_->value(), vScroll1_->value()});
}

void MainWindow::showZoom() {
    frame2_->setZoom(state_.zoom.percent);
    sizeMapArea();
    // The values follow from the change; a range must not move them meanwhile.
    const ScrollMaxima maxima = scrollMaximaAt(state_.zoom.percent);
    const QSignalBlocker blockHorizontal(hScroll1_);
    const QSignalBlocker blockVertical(vScroll1_);
    hScroll1_->setRange(0, maxima.horizontal);
    vScroll1_->setRange(0, maxima.vertical);
}

void MainWindow::sizeMapArea() {
    // 1920 pixels at the zoom and 20 twips, or the strategic square if larger.
    const int side = zoomedLength(mapAreaSide, frame2_->zoom());
    QSize size(side + twipsToPixels(20, state_.editor.twipsPerPixelX),
               side + twipsToPixels(20, state_.editor.twipsPerPixelY));
    if (frame2_->isStretched()) size = size.expandedTo(frame2_->hexGridDisplaySize());
    frame2_->resize(size);
}

void MainWindow::syncZoomControls() {
    const bool zoomable = !state_.view.strategicView;
    for (QAction* item : {mnuZoomIn_, mnuZoomOut_, mnuActualSize_})
        item->setEnabled(zoomable);
    textZoom_->setText(toQString(zoomText(state_.zoom.percent)));
    placeZoomText();
}

void MainWindow::placeZoomText() {
    // After the size box, where the width slider of a BMP import sits while it is
    // shown; meanwhile before the size box.
    const QRect sizeBox = text1_->geometry();
    const int gap = twipsToPixels(50, state_.editor.twipsPerPixelX);
    const int width =
        textZoom_->fontMetrics().horizontalAdvance(toQString(zoomText(zoomSteps.back().percent))) +
        12;
    const int left =
        state_.controls.slidersShown ? sizeBox.left() - gap - width : sizeBox.right() + 1 + gap;
    textZoom_->setGeometry(left, sizeBox.top(), width, sizeBox.height());
}

} // namespace hq
