/*
 * Implements the map widget. The setters store view state in scene_ or in fields of their own and
 * repaint only what changed; areaRectOf converts picture pixels to the area's pixels for that.
 * paintEvent hands the scene to paintMap and then draws any tool outline on top. elementAt picks
 * the element under a point in the order road picture, pointer surface, hex grid, map picture. The
 * mouse handlers turn that choice into signals with picture-pixel positions. A drawing tool's
 * press sets stroking_, so moves emit toolDragged until a release with no button held emits
 * toolReleased.
 */
#include "windows/map_area.h"

#include "common/number_text.h"
#include "render/map_picture.h"
#include "render/road_end_mark.h"
#include "view/lattice.h"
#include "view/zoom.h"

#include <QApplication>
#include <QCursor>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPolygonF>
#include <QToolTip>
#include <cmath>

namespace hq {

MapArea::MapArea(const Overlay& overlay, QWidget* parent) : QWidget(parent), overlay_(overlay) {
    // scene_ points at this widget's own members, so paintMap draws drawnPicture_, not mapImage_.
    scene_.picture = &drawnPicture_;
    scene_.overlay = &overlay_;
    // With an opaque paint, nothing is cleared for the widget; paintEvent fills each repaint
    // rectangle itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
    // A click on the map takes the focus from the control that had it, which
    // the edit lock may hide, so it does not pass on to a text strip.
    setFocusPolicy(Qt::ClickFocus);
    setAccessibleName(QStringLiteral("Map area"));
}

void MapArea::setMapPicture(const QImage& picture) {
    mapImage_ = picture;
    // mapImage_ keeps the picture as given, for sizes and for callers; drawnPicture_ is the form
    // pictureForDrawing makes for painting.
    drawnPicture_ = pictureForDrawing(picture);
    update();
}

void MapArea::setZoom(int percent) {
    if (scene_.zoomPercent == percent) return;
    scene_.zoomPercent = percent;
    update();
}

void MapArea::setStretched(bool stretched, QSize size) {
    // Off always stores an empty size, which is what isStretched reads; a stretch to an empty size
    // therefore also counts as off.
    if (!stretched) size = QSize();
    if (size == scene_.stretchedTo) return;
    scene_.stretchedTo = size;
    if (stretched) toolOutline_.clear(); // drawn at the tactical scale only
    update();
}

QRect MapArea::hexRectOnScreen(HexPosition hex) const {
    // HexBox right and bottom are exclusive, hence the -1 for QRect's inclusive corners.
    const HexBox box = hexBox(hex.column, hex.row);
    const QRect local =
        areaRectOf(QRect(QPoint(box.left, box.top), QPoint(box.right - 1, box.bottom - 1)));
    return QRect(mapToGlobal(local.topLeft()), local.size());
}

QSize MapArea::hexGridDisplaySize() const {
    if (isStretched()) return scene_.stretchedTo;
    // Unstretched, the grid is the square map area side at the current zoom.
    const int side = zoomedLength(mapAreaSide, zoom());
    return {side, side};
}

QSize MapArea::mapPictureDisplaySize() const {
    if (isStretched()) return scene_.stretchedTo;
    return {zoomedLength(mapImage_.width(), zoom()), zoomedLength(mapImage_.height(), zoom())};
}

void MapArea::setHexGridShown(bool shown) {
    if (scene_.hexGridShown == shown) return;
    scene_.hexGridShown = shown;
    // Only the grid's own rectangle, from the area's top-left corner, needs repainting.
    update(QRect(QPoint(0, 0), hexGridDisplaySize()));
}

void MapArea::setTerrainFillShown(bool shown) {
    if (scene_.terrainFillShown == shown) return;
    scene_.terrainFillShown = shown;
    update();
}

// These three setters repaint nothing; in this file the pointer surface fields feed only
// elementAt.
void MapArea::setPointerSurfaceSize(QSize size) {
    pointerSurfaceSize_ = size;
}
void MapArea::setPointerSurfaceShown(bool shown) {
    pointerSurfaceShown_ = shown;
}
void MapArea::setPointerSurfaceEnabled(bool enabled) {
    pointerSurfaceEnabled_ = enabled;
}

void MapArea::setPictureFrameSize(QSize size) {
    // The old size is kept so that the repaint covers both the old and the new frame, which also
    // clears the old edge when the frame shrinks.
    const QRect old(QPoint(0, 0), pictureFrameSize_);
    pictureFrameSize_ = size;
    updateScene();
    if (pictureFrameShown_) update(areaRectOf(old.united(QRect(QPoint(0, 0), size))));
}

void MapArea::setPictureFrameShown(bool shown) {
    if (pictureFrameShown_ == shown) return;
    pictureFrameShown_ = shown;
    updateScene();
    update(areaRectOf(QRect(QPoint(0, 0), pictureFrameSize_)));
}

void MapArea::updateScene() {
    // A hidden frame reaches the scene as an empty size.
    scene_.pictureFrame = pictureFrameShown_ ? pictureFrameSize_ : QSize();
}

QRect MapArea::areaRectOf(QRect pictureRect) const {
    // Widened by a pixel each way: pieces land on the nearest whole pixel.
    const double scale = zoomScale(zoom());
    // At a scale of 1.5, picture pixels 10 to 19 give floor(15) - 1 = 14 to ceil(20 × 1.5) + 1 =
    // 31.
    return QRect(QPoint(static_cast<int>(std::floor(pictureRect.left() * scale)) - 1,
                        static_cast<int>(std::floor(pictureRect.top() * scale)) - 1),
                 QPoint(static_cast<int>(std::ceil((pictureRect.right() + 1) * scale)) + 1,
                        static_cast<int>(std::ceil((pictureRect.bottom() + 1) * scale)) + 1));
}

void MapArea::overlayElementChanged(int index) {
    // The box, and as far as a road end mark on one of its sides reaches out.
    const int reach = roadEndMarkRadiusAt(zoomScale(zoom()) * devicePixelRatioF());
    const HexBox box = overlayBox(index);
    update(areaRectOf(QRect(QPoint(box.left, box.top), QPoint(box.right - 1, box.bottom - 1))
                          .adjusted(-reach, -reach, reach, reach)));
}

namespace {

// The outline's two pens, in window pixels: dark under light, so that it shows
// on any picture.
constexpr double outlineDarkWidth = 3.5;
constexpr double outlineLightWidth = 1.5;

} // namespace

void MapArea::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    // This fill must come first because the widget is marked opaque.
    painter.fillRect(event->rect(), palette().window());
    paintMap(painter, scene_, paintCache_, event->rect());
    // The outline is drawn last, so it lies over every layer.
    paintToolOutline(painter);
}

void MapArea::paintToolOutline(QPainter& painter) const {
    if (toolOutline_.empty()) return;
    painter.setRenderHint(QPainter::Antialiasing);
    const double scale = zoomScale(zoom());
    // The painter now works in picture pixels; pen widths divided by the scale stay fixed in
    // window pixels. At scale 2, for example, the dark pen is 1.75 picture pixels wide.
    painter.scale(scale, scale);
    const QPen dark(QColor(0, 0, 0), outlineDarkWidth / scale);
    const QPen light(QColor(255, 255, 255), outlineLightWidth / scale);
    for (const int index : toolOutline_) {
        const HexBox box = overlayBox(index);
        QPolygonF hexagon;
        for (const PixelPoint& corner : hexCornersInBox)
            hexagon << QPointF(box.left + corner.x + 0.5, box.top + corner.y + 0.5);
        // The light pen goes over the dark one, leaving a dark rim on both sides.
        for (const QPen& pen : {dark, light}) {
            painter.setPen(pen);
            painter.drawPolygon(hexagon);
        }
    }
}

void MapArea::setDrawingToolInUse(bool inUse) {
    drawingToolInUse_ = inUse;
    // Putting the tool down also removes its outline.
    if (!inUse) setToolOutline({});
}

void MapArea::setToolOutline(std::vector<int> overlayIndices) {
    // No tool works on the strategic view's stretched picture.
    if (isStretched()) overlayIndices.clear();
    // The old outline's rectangles are repainted, then the list is swapped, then the new ones are
    // repainted; without the first call the old outline would stay on screen.
    if (overlayIndices == toolOutline_) return;
    updateOutline();
    toolOutline_ = std::move(overlayIndices);
    updateOutline();
}

QRect MapArea::outlineRect(int overlayIndex) const {
    // The hexagon's box, widened by half the dark pen and a pixel for the
    // smoothing of its edges.
    const int margin = static_cast<int>(std::ceil(outlineDarkWidth / 2)) + 1;
    const HexBox box = overlayBox(overlayIndex);
    return areaRectOf(QRect(QPoint(box.left, box.top), QPoint(box.right - 1, box.bottom - 1)))
        .adjusted(-margin, -margin, margin, margin);
}

void MapArea::updateOutline() {
    for (const int index : toolOutline_)
        update(outlineRect(index));
}

QPointF MapArea::picturePosition(QPointF point) const {
    return {zoomedToPicture(point.x(), zoom()), zoomedToPicture(point.y(), zoom())};
}

int MapArea::roadIndexAt(QPoint picturePixel) const {
    // Where two boxes overlap, the higher index lies on top.
    const BoxesAt boxes = overlayBoxesAt(picturePixel.x(), picturePixel.y());
    // Walks from the highest index down and takes the first box whose road is shown.
    for (int k = boxes.count - 1; k >= 0; --k) {
        const int i = boxes.index[static_cast<std::size_t>(k)];
        if (overlay_.roadShown[static_cast<std::size_t>(i)]) return i;
    }
    return -1;
}

MapArea::Hit MapArea::elementAt(QPoint point) const {
    const QPointF picture = picturePosition(point);
    // Rounds half to even, so 2.5 becomes 2 and 3.5 becomes 4.
    const QPoint pixel(roundHalfEven(picture.x()), roundHalfEven(picture.y()));
    if (const int road = roadIndexAt(pixel); road >= 0) return {Element::RoadPicture, road};
    if (pointerSurfaceShown_ && pointerSurfaceEnabled_ &&
        QRect(QPoint(0, 0), pointerSurfaceSize_).contains(pixel))
        return {Element::PointerSurface, -1};
    // The grid and the map picture are tested in the area's pixels, because their display sizes
    // are in area pixels; roads and the pointer surface are tested in picture pixels.
    if (hexGridShown() && QRect(QPoint(0, 0), hexGridDisplaySize()).contains(point))
        return {Element::HexGrid, -1};
    if (!mapImage_.isNull() && QRect(QPoint(0, 0), mapPictureDisplaySize()).contains(point))
        return {Element::MapPicture, -1};
    return {};
}

void MapArea::hoverAgain() {
    // Asked of the pointer's place, not of enter and leave: the area may have
    // moved under a pointer that stood still.
    const QPoint pointer = QCursor::pos();
    // Reports only when this widget itself is what lies under the pointer, not a child or another
    // window.
    if (isVisible() && QApplication::widgetAt(pointer) == this)
        reportPointerAt(mapFromGlobal(pointer));
}

void MapArea::mouseMoveEvent(QMouseEvent* event) {
    reportPointerAt(event->position());
}

void MapArea::reportPointerAt(QPointF position) {
    // While a stroke is under way, every move is passed on, even off the hexes.
    if (stroking_) emit toolDragged(picturePosition(position));
    const Hit hit = elementAt(position.toPoint());
    if (hit.element == Element::RoadPicture)
        emit pointerMovedOnRoad(hit.roadIndex);
    else if (hit.element == Element::PointerSurface)
        emit pointerMovedOnSurface(picturePosition(position));
    // Over the grid, the picture or nothing at all, pointerLeft is emitted even though the pointer
    // is still in the area.
    if (hit.element == Element::RoadPicture || hit.element == Element::PointerSurface)
        emit pointerOverHexes(picturePosition(position));
    else
        emit pointerLeft();
}

void MapArea::leaveEvent(QEvent* event) {
    emit pointerLeft();
    QWidget::leaveEvent(event);
}

void MapArea::mouseReleaseEvent(QMouseEvent* event) {
    // buttons() holds the buttons still down after the release, so the stroke ends only when the
    // last button comes up.
    if (stroking_ && event->buttons() == Qt::NoButton) {
        stroking_ = false;
        emit toolReleased();
    }
}

void MapArea::mousePressEvent(QMouseEvent* event) {
    const QPointF position = event->position();
    const Hit hit = elementAt(position.toPoint());
    const bool onHexes =
        hit.element == Element::RoadPicture || hit.element == Element::PointerSurface;
    // A drawing tool takes presses on the hexes before the road and surface presses below.
    if (drawingToolInUse_ && onHexes) {
        // One stroke at a time: a second button joins the stroke under way.
        if (stroking_) return;
        stroking_ = true;
        emit toolPressed(event->button(), event->modifiers(), picturePosition(position));
        return;
    }
    switch (hit.element) {
    case Element::RoadPicture:
        emit roadPicturePressed(hit.roadIndex, event->button(), event->modifiers());
        break;
    case Element::PointerSurface:
        emit pointerSurfacePressed(event->button(), event->modifiers(), picturePosition(position));
        break;
    case Element::HexGrid:
    case Element::MapPicture:
        // This position is in the area's pixels, not picture pixels.
        emit picturePressed(position);
        break;
    case Element::None:
        break;
    }
}

void MapArea::wheelEvent(QWheelEvent* event) {
    emit wheelTurned(event->angleDelta(), event->modifiers(), event->position());
    // Accepted so the wheel event does not pass on to the parent.
    event->accept();
}

bool MapArea::event(QEvent* event) {
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        const Hit hit = elementAt(help->pos());
        if (hit.element == Element::RoadPicture) {
            const std::string_view tip =
                overlay_.roadToolTip[static_cast<std::size_t>(hit.roadIndex)];
            // Tooltip text is read as Latin-1.
            QToolTip::showText(help->globalPos(),
                               QString::fromLatin1(tip.data(), qsizetype(tip.size())), this);
        } else {
            QToolTip::hideText();
            event->ignore();
        }
        // Returning true keeps QWidget::event from handling the tooltip event as well.
        return true;
    }
    return QWidget::event(event);
}

} // namespace hq
