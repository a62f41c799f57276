#pragma once
#include "render/map_painter.h"
#include "view/lattice.h"
#include "view/overlay.h"

#include <QImage>
#include <QWidget>
#include <vector>

namespace hq {

// The map area: one widget that holds, bottom to top, the map picture (Image1),
// the hex grid picture (Image2), the pointer surface (Image3), the picture frame
// (Shape4) and, per overlay index in turn, the hex outline (Shape1), the
// selection marker (Shape3) and the road picture (Image4). It paints only what
// lies in the repaint rectangle, through the map's one drawing code, and sends
// pointer input to the element on top. At a zoom every layer is drawn scaled
// together; positions it reports are picture pixels.
class MapArea : public QWidget {
    Q_OBJECT
  public:
    enum class Element { None, MapPicture, HexGrid, PointerSurface, RoadPicture };
    struct Hit {
        Element element = Element::None;
        int roadIndex = -1;
    };

    explicit MapArea(const Overlay& overlay, QWidget* parent = nullptr);

    // Image1; its natural size is the picture's own size.
    void setMapPicture(const QImage& picture);
    QSize mapPictureSize() const { return mapImage_.size(); }
    const QImage& mapPictureImage() const { return mapImage_; }

    // The zoom every layer is drawn at, a step of view/zoom.h.
    void setZoom(int percent);
    int zoom() const { return scene_.zoomPercent; }

    // Stretched display of Image1 and Image2 into a square (the strategic view),
    // whatever the zoom; off gives both their natural sizes again.
    void setStretched(bool stretched, QSize size = {});
    bool isStretched() const { return !scene_.stretchedTo.isEmpty(); }
    // Sizes as shown, in pixels of the area.
    QSize hexGridDisplaySize() const;
    QSize mapPictureDisplaySize() const;

    void setHexGridShown(bool shown);
    void setTerrainFillShown(bool shown);
    bool hexGridShown() const { return scene_.hexGridShown; }

    // The pointer surface and the picture frame are sized in picture pixels.
    void setPointerSurfaceSize(QSize size);
    QSize pointerSurfaceSize() const { return pointerSurfaceSize_; }
    void setPointerSurfaceShown(bool shown);
    bool pointerSurfaceShown() const { return pointerSurfaceShown_; }
    void setPointerSurfaceEnabled(bool enabled);
    bool pointerSurfaceEnabled() const { return pointerSurfaceEnabled_; }

    void setPictureFrameSize(QSize size);
    void setPictureFrameShown(bool shown);
    bool pictureFrameShown() const { return pictureFrameShown_; }

    // Repaint after the overlay record changed: all of it, or one hex's box.
    void overlayChanged() { update(); }
    void overlayElementChanged(int index);

    // Reports the pointer's place again, as a move would, when it is over the
    // area: what lies under it may have changed.
    void hoverAgain();

    // The element that takes pointer input at a point of the area.
    Hit elementAt(QPoint point) const;

    // A point of the area in picture pixels (not rounded), at the zoom.
    QPointF picturePosition(QPointF point) const;

    // While a drawing tool is in use, presses on the hexes (pointer surface or
    // road pictures) start a stroke, moves with a button held continue it and
    // the release ends it, instead of the presses above.
    void setDrawingToolInUse(bool inUse);
    bool drawingToolInUse() const { return drawingToolInUse_; }
    // The hexes outlined under the pointer, by overlay index.
    void setToolOutline(std::vector<int> overlayIndices);
    const std::vector<int>& toolOutline() const { return toolOutline_; }
    // Where a hex shows on the screen, in global coordinates (tactical view).
    QRect hexRectOnScreen(HexPosition hex) const;
    // All the tool outline of an overlay hex covers, in the area's pixels.
    QRect outlineRect(int overlayIndex) const;

  signals:
    // Positions in picture pixels.
    void pointerMovedOnSurface(QPointF position);
    void pointerMovedOnRoad(int index);
    void pointerSurfacePressed(Qt::MouseButton button, Qt::KeyboardModifiers modifiers,
                               QPointF position);
    void roadPicturePressed(int index, Qt::MouseButton button, Qt::KeyboardModifiers modifiers);
    // A press on the map picture or the hex grid picture, in pixels of the area.
    void picturePressed(QPointF position);
    // Any pointer move over the hexes, in picture pixels; and the pointer left.
    void pointerOverHexes(QPointF position);
    void pointerLeft();
    // A drawing tool's stroke: its press, its moves and its release.
    void toolPressed(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, QPointF position);
    void toolDragged(QPointF position);
    void toolReleased();
    // The mouse wheel over the area, its position in pixels of the area.
    void wheelTurned(QPoint angleDelta, Qt::KeyboardModifiers modifiers, QPointF position);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    bool event(QEvent* event) override;

  private:
    int roadIndexAt(QPoint picturePixel) const;
    QRect areaRectOf(QRect pictureRect) const;
    void updateScene();
    void reportPointerAt(QPointF position);
    void paintToolOutline(QPainter& painter) const;
    // Repaints where the tool outline lies.
    void updateOutline();

    const Overlay& overlay_;
    QImage mapImage_;
    QImage drawnPicture_;
    MapScene scene_;
    MapPaintCache paintCache_;

    QSize pointerSurfaceSize_;
    bool pointerSurfaceShown_ = false;
    bool pointerSurfaceEnabled_ = true;
    QSize pictureFrameSize_;
    bool pictureFrameShown_ = false;
    bool drawingToolInUse_ = false;
    bool stroking_ = false; // a tool's press has come, its release not yet
    std::vector<int> toolOutline_;
};

} // namespace hq
