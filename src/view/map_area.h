#pragma once
#include "view/overlay.h"

#include <QHash>
#include <QPixmap>
#include <QWidget>
#include <array>

namespace hq {

// The map area: one widget that holds, bottom to top, the map picture (Image1),
// the hex grid picture (Image2), the pointer surface (Image3), the picture frame
// (Shape4) and, per overlay index in turn, the hex outline (Shape1), the
// selection marker (Shape3) and the road picture (Image4). It paints only what
// lies in the repaint rectangle and sends pointer input to the element on top.
class MapArea : public QWidget {
    Q_OBJECT
  public:
    enum class Element { None, MapPicture, HexGrid, PointerSurface, RoadPicture };
    struct Hit {
        Element element = Element::None;
        int roadIndex = -1;
    };

    MapArea(const Overlay& overlay, const std::array<QImage, 64>& roadPictures,
            const QImage& hexGridPicture, QWidget* parent = nullptr);

    // Image1: converted once to a screen-friendly pixmap; its natural size is the
    // picture's own size.
    void setMapPicture(const QImage& picture);
    QSize mapPictureSize() const { return mapPicture_.size(); }
    const QImage& mapPictureImage() const { return mapImage_; }

    // Stretched display of Image1 and Image2 into a square (the strategic view);
    // off gives both their natural sizes again.
    void setStretched(bool stretched, QSize size = {});
    bool isStretched() const { return stretched_; }
    QSize hexGridDisplaySize() const;
    QSize mapPictureDisplaySize() const;

    void setHexGridShown(bool shown);
    bool hexGridShown() const { return hexGridShown_; }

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

    // Positions are in pixels of the area, whose origin is the picture's top left.
  signals:
    void pointerMovedOnSurface(QPointF position);
    void pointerMovedOnRoad(int index);
    void pointerSurfacePressed(Qt::MouseButton button, Qt::KeyboardModifiers modifiers,
                               QPointF position);
    void roadPicturePressed(int index, Qt::MouseButton button, Qt::KeyboardModifiers modifiers);
    // A press on the map picture or the hex grid picture.
    void picturePressed(QPointF position);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    bool event(QEvent* event) override;

  private:
    void paintOverlay(QPainter& painter, const QRect& area);
    void scaleStretchedPictures();
    void reportPointerAt(QPointF position);
    const QPixmap& outlinePixmap(ColourValue colour);
    int roadIndexAt(QPoint point) const;
    QSize hexGridNaturalSize() const { return hexGrid_.size(); }

    const Overlay& overlay_;
    std::array<QPixmap, 64> roadPixmaps_;
    QPixmap hexGrid_;
    QPixmap markerPixmap_;
    QHash<ColourValue, QPixmap> outlinePixmaps_;

    QImage mapImage_;
    QPixmap mapPicture_;
    QPixmap stretchedMap_;
    QPixmap stretchedGrid_;
    bool stretched_ = false;
    QSize stretchSize_;

    bool hexGridShown_ = false;
    QSize pointerSurfaceSize_;
    bool pointerSurfaceShown_ = false;
    bool pointerSurfaceEnabled_ = true;
    QSize pictureFrameSize_;
    bool pictureFrameShown_ = false;
};

} // namespace hq
