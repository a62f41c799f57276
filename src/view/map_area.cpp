/*
 * Paints the map picture, the hex grid, the picture frame and each hex's overlay pieces into the
 * repaint rectangle, and routes pointer input to the element on top. Setters store state and
 * repaint only the rectangle they affect. Stretched mode pre-scales the map and grid once in
 * scaleStretchedPictures, which setMapPicture and setStretched call before update. Move, press and
 * tooltip events all go through elementAt and are turned into signals. Outline rings are built
 * lazily and cached per colour value.
 */
#include "view/map_area.h"

#include "view/lattice.h"

#include <QCursor>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QToolTip>
#include <algorithm>

namespace hq {

namespace {

// HexBox has exclusive right and bottom edges, while this QRect constructor takes an inclusive
// corner, hence the minus one: hexBox(1, 0) = {0, 0, 62, 50} gives corners (0, 0) and (61, 49), 62
// by 50.
QRect toQRect(const HexBox& box) {
    return QRect(QPoint(box.left, box.top), QPoint(box.right - 1, box.bottom - 1));
}

// Outline and marker: the circle inscribed in the hex box.
QPixmap ringPixmap(const QColor& colour, qreal penWidth) {
    const QRectF circleBox(toQRect(hexCircleInBox));
    QPixmap ring(hexBoxWidth, hexBoxHeight);
    ring.fill(Qt::transparent);
    QPainter painter(&ring);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(colour, penWidth));
    // A pen is centred on the path, so insetting by half its width keeps the stroke inside the 50
    // by 50 circle box; a 2.0 pen insets by 1 on each side.
    const qreal inset = penWidth / 2.0;
    painter.drawEllipse(circleBox.adjusted(inset, inset, -inset, -inset));
    return ring;
}

QColor colourOf(ColourValue value) {
    return QColor(redOf(value), greenOf(value), blueOf(value));
}

} // namespace

// overlay_ is a reference member, so the Overlay must outlive this widget.
MapArea::MapArea(const Overlay& overlay, const std::array<QImage, 64>& roadPictures,
                 const QImage& hexGridPicture, QWidget* parent)
    : QWidget(parent), overlay_(overlay), hexGrid_(QPixmap::fromImage(hexGridPicture)),
      markerPixmap_(ringPixmap(Qt::black, 1.0)) {
    for (std::size_t i = 0; i < roadPictures.size(); ++i)
        roadPixmaps_[i] = QPixmap::fromImage(roadPictures[i]);
    // paintEvent fills its whole area itself, so Qt need not erase the background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Without tracking, move events would come only while a button is held, and hovering would not
    // be reported.
    setMouseTracking(true);
    setAccessibleName(QStringLiteral("Map area"));
}

void MapArea::setMapPicture(const QImage& picture) {
    mapImage_ = picture;
    // An indexed picture is slow to draw; convert it once to the screen's format.
    mapPicture_ = QPixmap::fromImage(picture.convertToFormat(QImage::Format_RGB32));
    scaleStretchedPictures();
    update();
}

void MapArea::setStretched(bool stretched, QSize size) {
    // Clearing the size when unstretched makes a repeated "off" call with any size compare equal
    // and return early.
    if (!stretched) size = QSize();
    if (stretched == stretched_ && size == stretchSize_) return;
    stretched_ = stretched;
    stretchSize_ = size;
    scaleStretchedPictures();
    update();
}

void MapArea::scaleStretchedPictures() {
    // Scaled once here, so a repaint of the strategic view is a plain copy.
    stretchedMap_ = QPixmap();
    stretchedGrid_ = QPixmap();
    // Both pixmaps stay null here, so a stretched area with an empty size draws neither picture.
    if (!stretched_ || stretchSize_.isEmpty()) return;
    if (!mapPicture_.isNull())
        stretchedMap_ =
            mapPicture_.scaled(stretchSize_, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    // The grid is scaled even while hidden, so showing it later needs no rescale.
    stretchedGrid_ = hexGrid_.scaled(stretchSize_, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

QSize MapArea::hexGridDisplaySize() const {
    return stretched_ ? stretchSize_ : hexGridNaturalSize();
}

QSize MapArea::mapPictureDisplaySize() const {
    return stretched_ ? stretchSize_ : mapPicture_.size();
}

void MapArea::setHexGridShown(bool shown) {
    if (hexGridShown_ == shown) return;
    hexGridShown_ = shown;
    // Repaints the displayed grid extent, the stretch size or the grid's own size.
    update(QRect(QPoint(0, 0), hexGridDisplaySize()));
}

void MapArea::setPointerSurfaceSize(QSize size) {
    // These three setters request no repaint: paintEvent draws nothing for the pointer surface,
    // which only takes part in elementAt.
    pointerSurfaceSize_ = size;
}
void MapArea::setPointerSurfaceShown(bool shown) {
    pointerSurfaceShown_ = shown;
}
void MapArea::setPointerSurfaceEnabled(bool enabled) {
    pointerSurfaceEnabled_ = enabled;
}

void MapArea::setPictureFrameSize(QSize size) {
    const QRect old(QPoint(0, 0), pictureFrameSize_);
    pictureFrameSize_ = size;
    // The union covers the old edge too, so shrinking the frame erases its previous red border.
    if (pictureFrameShown_) update(old.united(QRect(QPoint(0, 0), size)));
}

void MapArea::setPictureFrameShown(bool shown) {
    if (pictureFrameShown_ == shown) return;
    pictureFrameShown_ = shown;
    update(QRect(QPoint(0, 0), pictureFrameSize_));
}

void MapArea::overlayElementChanged(int index) {
    update(toQRect(overlayBox(index)));
}

const QPixmap& MapArea::outlinePixmap(ColourValue colour) {
    auto it = outlinePixmaps_.find(colour);
    // Each new colour adds a 2-pixel ring that is kept for the widget's lifetime.
    if (it == outlinePixmaps_.end())
        it = outlinePixmaps_.insert(colour, ringPixmap(colourOf(colour), 2.0));
    return it.value();
}

void MapArea::paintEvent(QPaintEvent* event) {
    const QRect area = event->rect();
    QPainter painter(this);
    painter.fillRect(area, palette().window());

    if (stretched_) {
        if (!stretchedMap_.isNull()) painter.drawPixmap(0, 0, stretchedMap_);
        if (hexGridShown_ && !stretchedGrid_.isNull()) painter.drawPixmap(0, 0, stretchedGrid_);
    } else {
        // The picture lies at the origin, so the repaint rectangle is also the source rectangle;
        // only the overlapping part is copied.
        if (const QRect part = area & mapPicture_.rect(); !part.isEmpty())
            painter.drawPixmap(part.topLeft(), mapPicture_, part);
        if (const QRect part = area & hexGrid_.rect(); hexGridShown_ && !part.isEmpty())
            painter.drawPixmap(part.topLeft(), hexGrid_, part);
    }
    if (pictureFrameShown_ && !pictureFrameSize_.isEmpty()) {
        painter.setPen(QPen(Qt::red, 1));
        // A 1-pixel pen outlines one pixel beyond the rectangle's width, so shrinking by one keeps
        // the frame inside: a 1920 size draws pixels 0 to 1919.
        painter.drawRect(QRect(QPoint(0, 0), pictureFrameSize_).adjusted(0, 0, -1, -1));
    }
    // Drawn last, so overlay pieces lie above the pictures and frame.
    paintOverlay(painter, area);
}

void MapArea::paintOverlay(QPainter& painter, const QRect& area) {
    // Only the hexes whose boxes can touch the area, in overlay index order so
    // that higher indices lie on top where boxes overlap.
    const HexRange hexes = hexesTouching(area.left(), area.top(), area.right(), area.bottom());
    for (int row = hexes.firstRow; row <= hexes.lastRow; ++row) {
        for (int column = hexes.firstColumn; column <= hexes.lastColumn; ++column) {
            const int i = overlayIndex(column, row);
            const bool outline = overlay_.outlineShown[i];
            const bool marker = overlay_.markerShown[i];
            const bool road = overlay_.roadShown[i];
            if (!outline && !marker && !road) continue;
            const HexBox box = hexBox(column, row);
            // hexesTouching gives a row and column range, which can still hold boxes outside the
            // area.
            if (!area.intersects(toQRect(box))) continue;
            if (outline)
                painter.drawPixmap(box.left, box.top, outlinePixmap(overlay_.outlineColour[i]));
            if (marker) painter.drawPixmap(box.left, box.top, markerPixmap_);
            if (road)
                painter.drawPixmap(box.left, box.top, roadPixmaps_[overlay_.roadPicture[i] & 63]);
        }
    }
}

int MapArea::roadIndexAt(QPoint point) const {
    // Where two boxes overlap, the higher index lies on top.
    const BoxesAt boxes = overlayBoxesAt(point.x(), point.y());
    // overlayBoxesAt lists the lower index first, so walking backwards tests the topmost box
    // first; the whole box counts, not only its drawn pixels.
    for (int k = boxes.count - 1; k >= 0; --k) {
        const int i = boxes.index[static_cast<std::size_t>(k)];
        if (overlay_.roadShown[i]) return i;
    }
    return -1;
}

MapArea::Hit MapArea::elementAt(QPoint point) const {
    // Priority is road picture, then pointer surface, then hex grid, then map picture; anything
    // else gives Element::None.
    if (const int road = roadIndexAt(point); road >= 0) return {Element::RoadPicture, road};
    if (pointerSurfaceShown_ && pointerSurfaceEnabled_ &&
        QRect(QPoint(0, 0), pointerSurfaceSize_).contains(point))
        return {Element::PointerSurface, -1};
    if (hexGridShown_ && QRect(QPoint(0, 0), hexGridDisplaySize()).contains(point))
        return {Element::HexGrid, -1};
    if (!mapPicture_.isNull() && QRect(QPoint(0, 0), mapPictureDisplaySize()).contains(point))
        return {Element::MapPicture, -1};
    return {};
}

void MapArea::hoverAgain() {
    // No event carries a position here, so the cursor's global position is mapped into the widget.
    if (underMouse()) reportPointerAt(mapFromGlobal(QCursor::pos()));
}

void MapArea::mouseMoveEvent(QMouseEvent* event) {
    reportPointerAt(event->position());
}

void MapArea::reportPointerAt(QPointF position) {
    const Hit hit = elementAt(position.toPoint());
    // Only roads and the pointer surface report moves; the pictures stay silent.
    if (hit.element == Element::RoadPicture)
        emit pointerMovedOnRoad(hit.roadIndex);
    else if (hit.element == Element::PointerSurface)
        emit pointerMovedOnSurface(position);
}

void MapArea::mousePressEvent(QMouseEvent* event) {
    const QPointF position = event->position();
    const Hit hit = elementAt(position.toPoint());
    switch (hit.element) {
    case Element::RoadPicture:
        emit roadPicturePressed(hit.roadIndex, event->button(), event->modifiers());
        break;
    case Element::PointerSurface:
        emit pointerSurfacePressed(event->button(), event->modifiers(), position);
        break;
    case Element::HexGrid:
    case Element::MapPicture:
        emit picturePressed(position);
        break;
    case Element::None:
        break;
    }
}

bool MapArea::event(QEvent* event) {
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        const Hit hit = elementAt(help->pos());
        if (hit.element == Element::RoadPicture) {
            const std::string_view tip = overlay_.roadToolTip[hit.roadIndex];
            QToolTip::showText(help->globalPos(),
                               QString::fromLatin1(tip.data(), qsizetype(tip.size())), this);
        } else {
            QToolTip::hideText();
            event->ignore();
        }
        // The event counts as handled either way, so the base class shows no tooltip of its own.
        return true;
    }
    return QWidget::event(event);
}

} // namespace hq
