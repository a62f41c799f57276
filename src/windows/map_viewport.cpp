#include "windows/map_viewport.h"

#include "editing/program_state.h"
#include "platform/path_text.h"
#include "view/bottom_line.h"
#include "view/lattice.h"
#include "view/twips.h"
#include "view/zoom.h"
#include "windows/copy_key.h"
#include "windows/map_area.h"
#include "windows/twips_placing.h"

#include <QApplication>
#include <QLineEdit>
#include <QScrollBar>
#include <QSignalBlocker>
#include <algorithm>

namespace hq {

namespace {

constexpr int wheelNotch = 120;

} // namespace

MapViewport::MapViewport(ProgramState& state, QWidget* clientArea)
    : QWidget(clientArea), state_(state) {
    setObjectName(QStringLiteral("MapViewport"));
    lower(); // every other control of the client area lies above the map
    mapArea_ = new MapArea(state_.overlay, this);
    mapArea_->setObjectName(QStringLiteral("Frame2"));

    verticalBar_ = new QScrollBar(Qt::Vertical, clientArea);
    verticalBar_->setObjectName(QStringLiteral("VScroll1"));
    horizontalBar_ = new QScrollBar(Qt::Horizontal, clientArea);
    horizontalBar_->setObjectName(QStringLiteral("HScroll1"));
    for (QScrollBar* bar : {horizontalBar_, verticalBar_}) {
        bar->setSingleStep(scrollSmallChange);
        bar->setPageStep(scrollLargeChange);
        connect(bar, &QScrollBar::valueChanged, this, [this] { scrollBarMoved(); });
    }

    zoomBox_ = new QLineEdit(clientArea);
    zoomBox_->setObjectName(QStringLiteral("TextZoom"));
    zoomBox_->setReadOnly(true);
    passCopyKeyToWindow(zoomBox_); // Ctrl+C copies the map
    zoomBox_->setAlignment(Qt::AlignCenter);
    zoomBox_->setToolTip(
        QStringLiteral("Zoom of the map: Ctrl + mouse wheel, or the Map Settings menu"));

    toolBox_ = new QLineEdit(clientArea);
    toolBox_->setObjectName(QStringLiteral("TextTool"));
    toolBox_->setReadOnly(true);
    toolBox_->setAlignment(Qt::AlignCenter);
    toolBox_->setToolTip(QStringLiteral("Drawing tool in use: the Tools menu"));

    connect(mapArea_, &MapArea::wheelTurned, this, &MapViewport::wheelTurned);
    connect(mapArea_, &MapArea::picturePressed, this, &MapViewport::picturePressed);
}

QRect MapViewport::pixelRectOf(const TwipsRect& rect) const {
    return pixelRect(rect, state_.editor.twipsPerPixelX, state_.editor.twipsPerPixelY);
}

void MapViewport::place(const WindowGeometry& geometry) {
    geometry_ = geometry;
    // From the client area's origin to the right and bottom strips, so no stray
    // edge of the map shows beyond the frame.
    setGeometry(0, 0, pixelRectOf(geometry_.text5).right() + 1,
                pixelRectOf(geometry_.text3).bottom() + 1);
    verticalBar_->setGeometry(pixelRectOf(geometry_.vScroll1));
    horizontalBar_->setGeometry(pixelRectOf(geometry_.hScroll1));
    placeZoomBox();
    sizeMapArea();
    placeMapArea(); // keeps the scroll offset: the bars' values are applied again
}

QPoint MapViewport::unscrolledMapOrigin() const {
    return {twipsToPixels(mapAreaLeft(geometry_), state_.editor.twipsPerPixelX),
            twipsToPixels(mapAreaTop(geometry_), state_.editor.twipsPerPixelY)};
}

ViewSpan MapViewport::shownSpan() const {
    const QPoint origin = unscrolledMapOrigin();
    return {pixelRectOf(geometry_.text5).x() - origin.x(),
            pixelRectOf(geometry_.text3).y() - origin.y()};
}

ZoomAnchor MapViewport::middleAnchor() const {
    // The middle of the part of the map that shows between the frame strips.
    const ViewSpan shown = shownSpan();
    return {shown.width / 2.0, shown.height / 2.0, false};
}

void MapViewport::wheelTurned(QPoint angleDelta, Qt::KeyboardModifiers modifiers,
                              QPointF position) {
    if (modifiers.testFlag(Qt::ControlModifier)) {
        // Fine-grained wheels send parts of a notch; a zoom step waits for a whole one.
        wheelZoomRest_ += angleDelta.y();
        const int notches = wheelZoomRest_ / wheelNotch;
        wheelZoomRest_ -= notches * wheelNotch;
        if (notches == 0) return;
        const QPointF pointer =
            QPointF(mapArea_->pos()) + position - QPointF(unscrolledMapOrigin());
        emit wheelZoomAsked(notches, {pointer.x(), pointer.y(), true});
        return;
    }
    // A wheel that turns sideways scrolls sideways too.
    const bool sideways = angleDelta.y() == 0;
    const int delta = sideways ? angleDelta.x() : angleDelta.y();
    emit wheelScrollAsked(delta, sideways || modifiers.testFlag(Qt::ShiftModifier),
                          QApplication::wheelScrollLines());
}

void MapViewport::picturePressed(QPointF position) {
    // The press's place as fractions of the stretched hex grid picture.
    const QSize grid = mapArea_->hexGridDisplaySize();
    if (grid.isEmpty()) return;
    emit tacticalViewAsked(position.x() / grid.width(), position.y() / grid.height());
}

void MapViewport::scrollBarMoved() {
    placeMapArea();
    noteScroll(state_, {horizontalBar_->value(), verticalBar_->value()});
    // The map moved (bars, wheel or zoom): the pointer may be over another hex.
    mapArea_->hoverAgain();
}

void MapViewport::showZoom() {
    mapArea_->setZoom(state_.zoom.percent);
    sizeMapArea();
    // The values follow from the change; a range must not move them meanwhile.
    const ScrollMaxima maxima = scrollMaximaAt(state_.zoom.percent);
    const QSignalBlocker blockHorizontal(horizontalBar_);
    const QSignalBlocker blockVertical(verticalBar_);
    horizontalBar_->setRange(0, maxima.horizontal);
    verticalBar_->setRange(0, maxima.vertical);
}

void MapViewport::showScroll(const std::optional<ScrollTarget>& values) {
    if (values) {
        const QSignalBlocker blockHorizontal(horizontalBar_);
        const QSignalBlocker blockVertical(verticalBar_);
        horizontalBar_->setValue(values->horizontal);
        verticalBar_->setValue(values->vertical);
    }
    scrollBarMoved();
}

void MapViewport::sizeMapArea() {
    // 1920 pixels at the zoom and 20 twips, or the strategic square if larger.
    const int side = zoomedLength(mapAreaSide, mapArea_->zoom());
    QSize size(side + twipsToPixels(20, state_.editor.twipsPerPixelX),
               side + twipsToPixels(20, state_.editor.twipsPerPixelY));
    if (mapArea_->isStretched()) size = size.expandedTo(mapArea_->hexGridDisplaySize());
    mapArea_->resize(size);
}

void MapViewport::placeMapArea() {
    // Its unscrolled place, moved by each bar's offset in picture pixels.
    const int tx = state_.editor.twipsPerPixelX;
    const int ty = state_.editor.twipsPerPixelY;
    const int left = mapAreaLeft(geometry_) - horizontalBar_->value() * tx;
    const int top = mapAreaTop(geometry_) - verticalBar_->value() * ty;
    mapArea_->move(twipsToPixels(left, tx), twipsToPixels(top, ty));
}

void MapViewport::syncControls() {
    // The strategic view shows the whole picture: nothing scrolls or zooms.
    for (QScrollBar* bar : {horizontalBar_, verticalBar_})
        bar->setEnabled(!state_.view.strategicView);
    zoomBox_->setText(toQString(zoomText(state_.zoom.percent)));
    placeZoomBox(); // it may have a wider text now
    fitMap();
}

void MapViewport::placeZoomBox() {
    // Each box as wide as its text; the line decides where they go, and which
    // of them the information text can spare at this width.
    const QRect sizeBox = pixelRectOf(geometry_.text1);
    const QRect line = pixelRectOf(geometry_.text3);
    auto widthOf = [](const QLineEdit* box) {
        return box->fontMetrics().horizontalAdvance(box->text()) + 16;
    };
    BottomLineRoom room;
    room.lineLeft = line.left();
    room.lineRight = pixelRectOf(geometry_.text5).left();
    room.sizeBox = {sizeBox.left(), sizeBox.width()};
    room.slidersShown = state_.controls.slidersShown;
    room.zoomWidth = widthOf(zoomBox_);
    room.toolWidth = widthOf(toolBox_);
    room.textNeeds = textNeeds_;
    room.gap = twipsToPixels(50, state_.editor.twipsPerPixelX);
    bottomLine_ = placeBottomLine(room);
    for (const auto& [box, span] :
         {std::pair{zoomBox_, bottomLine_.zoomBox}, std::pair{toolBox_, bottomLine_.toolBox}}) {
        box->setVisible(span.shown());
        if (span.shown()) box->setGeometry(span.left, sizeBox.top(), span.width, sizeBox.height());
    }
}

void MapViewport::showToolName(const QString& name) {
    if (toolBox_->text() == name) return;
    toolBox_->setText(name);
    placeZoomBox(); // the box is as wide as its text
}

std::array<const QWidget*, 2> MapViewport::bottomLineBoxes() const {
    return {zoomBox_, toolBox_};
}

void MapViewport::keepTextRoom(int pixels) {
    if (textNeeds_ == pixels) return;
    textNeeds_ = pixels;
    placeZoomBox();
}

void MapViewport::fitMap() {
    if (state_.view.strategicView) {
        fitStrategicSquare();
    } else {
        mapArea_->setStretched(false);
        sizeMapArea();
    }
}

void MapViewport::fitStrategicSquare() {
    const int tx = state_.editor.twipsPerPixelX;
    const int ty = state_.editor.twipsPerPixelY;
    const QSize natural = mapArea_->mapPictureSize();
    const QRect frame = window()->frameGeometry();
    const int side = strategicSquareSide(geometry_, natural.width() * tx, natural.height() * ty,
                                         frame.width() * tx, frame.height() * ty);
    const int pixels = std::max(1, twipsToPixels(side, tx));
    mapArea_->setStretched(true, QSize(pixels, pixels));
    sizeMapArea();
}

} // namespace hq
