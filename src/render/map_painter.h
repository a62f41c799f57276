#pragma once
// The one drawing code of the map: the map area paints through it, and
// `hexquill-tool render` writes what it draws.
#include "render/road_pictures.h"
#include "view/overlay.h"

#include <QColor>
#include <QHash>
#include <QImage>
#include <QSize>
#include <array>

class QPainter;
class QRect;

namespace hq {

// What the map area shows, bottom to top: the map picture (Image1), the hex grid
// (Image2), the picture frame (Shape4), the terrain fill when shown, the terrain
// a guess proposes, then for each overlay hex in index order its outline
// (Shape1), selection marker (Shape3) and road picture (Image4), and over all
// of them the roads a guess proposes and the marks of one-sided road ends on
// the road pictures shown. The pointer surface (Image3) shows nothing.
struct MapScene {
    const QImage* picture = nullptr; // the composed picture, as pictureForDrawing gives it
    const Overlay* overlay = nullptr;
    int zoomPercent = 100;
    bool hexGridShown = false;
    bool terrainFillShown = false;
    QSize pictureFrame; // in picture pixels; empty while the frame is hidden
    // The strategic view: the picture and the hex grid picture stretched to this
    // size of the area, whatever the zoom. Empty in the tactical view.
    QSize stretchedTo;
};

// What drawing keeps from one repaint to the next: the pieces of the overlay and
// the grid drawn for one device scale, and the picture scaled for it. A cache
// follows whatever scale and picture it is painted with.
struct MapPaintCache {
    double deviceScale = 0;
    std::array<QImage, roadPictureCount> roadPictures;
    QImage marker;
    QImage roadEndMark;
    QHash<ColourValue, QImage> outlines;
    QHash<ColourValue, QImage> fills;
    QHash<quint64, QImage> proposals; // by colour and confidence
    std::array<QImage, 2> gridPieces; // plain, and with the even column's run
    qint64 scaledPictureKey = 0;
    QImage scaledPicture; // the picture below one device pixel per picture pixel

    QImage gridPicture; // the 1920 x 1920 grid, for the strategic view only
    qint64 stretchedPictureKey = 0;
    QSize stretchedSize;
    QImage stretchedPicture;
    QImage stretchedGrid;
};

// Paints the part `exposed` of the map area, given in the area's pixels at the
// scene's zoom; the painter's user space is the area's. Its device may hold more
// pixels per area pixel (a high-DPI screen): the lattice is drawn at the
// device's resolution, and the picture keeps one picture pixel per area pixel
// at 100 %.
void paintMap(QPainter& painter, const MapScene& scene, MapPaintCache& cache, const QRect& exposed);

// The whole scene at one device pixel per area pixel, `size` area pixels from
// the area's top left, on the window colour where the picture does not reach.
QImage renderMap(const MapScene& scene, QSize size, QColor background = Qt::white);

} // namespace hq
