/*
 * Paints the map area in device pixels, so the lattice stays sharp on high-DPI screens. paintMap
 * derives the device scale from the zoom and the pixel ratio, and followScale resets the cache of
 * pieces drawn at that scale. It then paints the picture and grid (tactical) or their stretched
 * copies (strategic), then the frame, then the overlay passes in order. Each overlay pass walks
 * only the hexes near the exposed rectangle and copies cached pieces onto whole device pixels.
 * renderMap runs the same path into a fresh image with its own cache.
 */
#include "render/map_painter.h"

#include "render/hex_grid_picture.h"
#include "render/lattice_drawing.h"
#include "render/ring_pictures.h"
#include "render/road_end_mark.h"
#include "render/road_pictures.h"
#include "render/terrain_fill.h"
#include "view/lattice.h"
#include "view/zoom.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

namespace hq {

namespace {

// A length or position of the picture in device pixels. Every piece lands on a
// whole device pixel, so it is copied, never resampled.
int toDevice(double picturePixels, double scale) {
    // Rounds half up: 7 picture pixels at scale 1.5 are 10.5, which becomes 11.
    return static_cast<int>(std::floor(picturePixels * scale + 0.5));
}

QColor colourOf(ColourValue value) {
    // Only the colour channels are used, so the QColor is opaque.
    return QColor(redOf(value), greenOf(value), blueOf(value));
}

void followScale(MapPaintCache& cache, double scale) {
    // Exact comparison: any change of zoom or pixel ratio drops every piece, while the same scale
    // keeps them all.
    if (cache.deviceScale == scale) return;
    cache.deviceScale = scale;
    // These tables are filled lazily, so they are emptied here and redrawn on first use at the new
    // scale.
    cache.roadPictures = {};
    cache.outlines.clear();
    cache.fills.clear();
    cache.proposals.clear();
    // The marker, the road end mark and both grid pieces are redrawn at once for the new scale.
    cache.marker = drawRingPicture(Qt::black, markerBorderWidth, scale);
    cache.roadEndMark = drawRoadEndMark(scale);
    cache.gridPieces = {drawHexGridPiece(scale, false), drawHexGridPiece(scale, true)};
    // The picture is cleared and its key is kept; paintPicture checks for a null picture first, so
    // it rebuilds anyway.
    cache.scaledPicture = QImage();
}

const QImage& roadPicture(MapPaintCache& cache, int number) {
    // Only the low six bits of the number pick the slot, so 65 and 1 share one cached picture.
    QImage& picture = cache.roadPictures[static_cast<std::size_t>(number & 63)];
    // Drawn on first request at the current device scale; followScale empties the array when the
    // scale changes.
    if (picture.isNull()) picture = drawRoadPicture(number & 63, cache.deviceScale);
    return picture;
}

const QImage& outlinePicture(MapPaintCache& cache, ColourValue colour) {
    auto it = cache.outlines.find(colour);
    // One ring per distinct colour, drawn the first time that colour is met at this scale.
    if (it == cache.outlines.end())
        it = cache.outlines.insert(
            colour, drawRingPicture(colourOf(colour), outlineBorderWidth, cache.deviceScale));
    return it.value();
}

// The overlay hexes whose boxes may reach into a rectangle of device pixels,
// widened by `margin` picture pixels to the left.
HexRange hexesNear(const QRect& area, double scale, int margin = 0) {
    // Converts the device rectangle back to picture pixels, rounding outward and widening by one
    // pixel, so a box that touches the area by a fraction is still visited: left 5 at scale 2
    // gives floor(2.5) − 1 = 1.
    return hexesTouching(static_cast<int>(std::floor(area.left() / scale)) - 1 - margin,
                         static_cast<int>(std::floor(area.top() / scale)) - 1,
                         static_cast<int>(std::ceil((area.right() + 1) / scale)) + 1,
                         static_cast<int>(std::ceil((area.bottom() + 1) / scale)) + 1);
}

QPoint boxOrigin(const HexBox& box, double scale) {
    // Each corner is rounded on its own, so the piece is copied at a whole device pixel without
    // resampling.
    return {toDevice(box.left, scale), toDevice(box.top, scale)};
}

void drawPiece(QPainter& painter, const QRect& area, QPoint at, const QImage& piece) {
    // Pieces whose rectangle misses the area are skipped before any drawing call.
    if (area.intersects(QRect(at, piece.size()))) painter.drawImage(at, piece);
}

void paintPicture(QPainter& painter, const QImage& picture, MapPaintCache& cache,
                  const QRect& area) {
    const double scale = cache.deviceScale;
    // At one device pixel per picture pixel, only the exposed part of the picture is copied.
    if (scale == 1.0) {
        if (const QRect part = area & picture.rect(); !part.isEmpty())
            painter.drawImage(part.topLeft(), picture, part);
        return;
    }
    if (scale < 1.0) {
        // Smoothly scaled once per scale, then copied like the picture itself.
        if (cache.scaledPicture.isNull() || cache.scaledPictureKey != picture.cacheKey()) {
            cache.scaledPicture =
                picture.scaled(toDevice(picture.width(), scale), toDevice(picture.height(), scale),
                               Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
            cache.scaledPictureKey = picture.cacheKey();
        }
        if (const QRect part = area & cache.scaledPicture.rect(); !part.isEmpty())
            painter.drawImage(part.topLeft(), cache.scaledPicture, part);
        return;
    }
    // Above: each picture pixel a block of device pixels, and only the blocks shown.
    const int left = std::max(0, static_cast<int>(std::floor(area.left() / scale)));
    const int top = std::max(0, static_cast<int>(std::floor(area.top() / scale)));
    const int right =
        std::min(picture.width(), static_cast<int>(std::ceil((area.right() + 1) / scale)));
    const int bottom =
        std::min(picture.height(), static_cast<int>(std::ceil((area.bottom() + 1) / scale)));
    // Nothing is drawn when the area lies wholly past the picture's right or bottom edge.
    if (left >= right || top >= bottom) return;
    const QRect source(left, top, right - left, bottom - top);
    // Without smoothing, each source pixel becomes one solid block of device pixels.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.drawImage(
        QRectF(left * scale, top * scale, source.width() * scale, source.height() * scale), picture,
        source);
}

void paintGrid(QPainter& painter, MapPaintCache& cache, const QRect& area) {
    const double scale = cache.deviceScale;
    // The grid picture ends with the map area's 1920 pixels.
    const int side = toDevice(mapAreaSide, scale);
    // Only the part of the area inside the scaled grid square is painted.
    const QRect shown = area & QRect(0, 0, side, side);
    if (shown.isEmpty()) return;
    painter.save();
    // Clipped to that part, since pieces near the grid's edge reach past the square.
    painter.setClipRect(shown, Qt::IntersectClip);
    // A piece reaches 30 pixels past its box into the next column.
    const HexRange hexes = hexesNear(shown, scale, evenRunEndInOddBox.x - hexBoxWidth + 1);
    for (int row = hexes.firstRow; row <= hexes.lastRow; ++row)
        for (int column = hexes.firstColumn | 1; column <= hexes.lastColumn; column += 2)
            drawPiece(painter, shown, boxOrigin(hexBox(column, row), scale),
                      cache.gridPieces[carriesEvenRun(column, row) ? 1 : 0]);
    painter.restore();
}

void paintFrame(QPainter& painter, QSize frame, double scale) {
    painter.setPen(QPen(Qt::red, 1));
    painter.setBrush(Qt::NoBrush);
    // Shrunk by one so the right and bottom sides fall inside the frame: a frame 100 wide at scale
    // 1 spans device pixels 0 to 99.
    painter.drawRect(QRect(0, 0, toDevice(frame.width(), scale), toDevice(frame.height(), scale))
                         .adjusted(0, 0, -1, -1));
}

void paintOverlay(QPainter& painter, const Overlay& overlay, MapPaintCache& cache,
                  const QRect& area) {
    // In overlay index order, so that higher indices lie on top where boxes overlap.
    const double scale = cache.deviceScale;
    const HexRange hexes = hexesNear(area, scale);
    for (int row = hexes.firstRow; row <= hexes.lastRow; ++row) {
        for (int column = hexes.firstColumn; column <= hexes.lastColumn; ++column) {
            const auto i = static_cast<std::size_t>(overlayIndex(column, row));
            const bool outline = overlay.outlineShown[i];
            const bool marker = overlay.markerShown[i];
            const bool road = overlay.roadShown[i];
            // Hexes with nothing shown are skipped before any geometry is worked out.
            if (!outline && !marker && !road) continue;
            const QPoint at = boxOrigin(hexBox(column, row), scale);
            // Culled by the marker's size alone, which serves for all three pieces of the hex.
            if (!area.intersects(QRect(at, cache.marker.size()))) continue;
            // Outline, then marker, then road picture, so within one hex each later piece lies
            // over the earlier ones.
            if (outline) painter.drawImage(at, outlinePicture(cache, overlay.outlineColour[i]));
            if (marker) painter.drawImage(at, cache.marker);
            if (road) painter.drawImage(at, roadPicture(cache, overlay.roadPicture[i]));
        }
    }
}

// The terrain fill and the proposed terrain lie under the rings, markers and
// road pictures, in overlay index order as they do.
void paintTerrainAreas(QPainter& painter, const Overlay& overlay, bool fillShown,
                       MapPaintCache& cache, const QRect& area) {
    const double scale = cache.deviceScale;
    const HexRange hexes = hexesNear(area, scale);
    for (int row = hexes.firstRow; row <= hexes.lastRow; ++row) {
        for (int column = hexes.firstColumn; column <= hexes.lastColumn; ++column) {
            const auto i = static_cast<std::size_t>(overlayIndex(column, row));
            const QPoint at = boxOrigin(hexBox(column, row), scale);
            // Fill pieces are keyed by the outline colour, so all hexes of one colour share one
            // picture.
            if (fillShown) {
                const ColourValue colour = overlay.outlineColour[i];
                auto fill = cache.fills.find(colour);
                if (fill == cache.fills.end())
                    fill = cache.fills.insert(colour, drawTerrainFill(colourOf(colour), scale));
                drawPiece(painter, area, at, fill.value());
            }
            if (overlay.proposalShown[i]) {
                // Confidence is cut down to whole tens by integer division, so 87 and 80 both give
                // 80 and share one picture.
                const int percent = overlay.proposalConfidence[i] / 10 * 10;
                // The colour is shifted above the low eight bits, which hold the percent.
                const quint64 key = quint64(overlay.proposalColour[i]) << 8 | quint64(percent);
                auto proposal = cache.proposals.find(key);
                if (proposal == cache.proposals.end())
                    proposal = cache.proposals.insert(
                        key,
                        drawProposedTerrain(colourOf(overlay.proposalColour[i]), percent, scale));
                drawPiece(painter, area, at, proposal.value());
            }
        }
    }
}

// Dashed from the hex's centre to the middle of each side a road is proposed by.
void paintProposedRoads(QPainter& painter, const Overlay& overlay, double scale,
                        const QRect& area) {
    const HexRange hexes = hexesNear(area, scale);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // A wide dark line goes under a narrower dashed one, with widths of at least 2 and 1 device
    // pixels: 2 and 1 at scale 0.5, 6 and 3 at scale 2.
    QPen dark(QColor(0, 0, 0, 160), std::max(2.0, 3.0 * scale), Qt::SolidLine, Qt::RoundCap);
    QPen dashes(QColor::fromRgba(proposedRoadColour), std::max(1.0, 1.5 * scale), Qt::DashLine,
                Qt::FlatCap);
    for (int row = hexes.firstRow; row <= hexes.lastRow; ++row) {
        for (int column = hexes.firstColumn; column <= hexes.lastColumn; ++column) {
            const auto i = static_cast<std::size_t>(overlayIndex(column, row));
            // proposalRoadSides holds one flag per side; zero means no road is proposed in this
            // hex.
            if (overlay.proposalRoadSides[i] == 0) continue;
            const HexBox box = hexBox(column, row);
            const QPointF centre =
                scaledPixel({box.left + hexCentreInBox.x, box.top + hexCentreInBox.y}, scale);
            for (const HexSide side : hexSides) {
                if ((overlay.proposalRoadSides[i] & sideFlag(side)) == 0) continue;
                const PixelPoint middle = sideMiddlesInBox[static_cast<std::size_t>(side)];
                const QPointF end = scaledPixel({box.left + middle.x, box.top + middle.y}, scale);
                // Dark first, then the dashes over it, for each side in turn.
                for (const QPen& pen : {dark, dashes}) {
                    painter.setPen(pen);
                    painter.drawLine(centre, end);
                }
            }
        }
    }
    painter.restore();
}

// After the whole overlay, so that no neighbour's road picture covers a mark
// that reaches into its box.
void paintRoadEnds(QPainter& painter, const Overlay& overlay, MapPaintCache& cache,
                   const QRect& area) {
    const double scale = cache.deviceScale;
    // The mark's radius in picture pixels at this scale; converted to device pixels below to widen
    // the search.
    const int radius = roadEndMarkRadiusAt(scale);
    const int reach = static_cast<int>(std::ceil(radius * scale));
    // Widened by the mark's reach, so a mark of a hex just outside the area is still drawn where
    // it pokes in.
    const HexRange hexes = hexesNear(area.adjusted(-reach, -reach, reach, reach), scale);
    for (int row = hexes.firstRow; row <= hexes.lastRow; ++row) {
        for (int column = hexes.firstColumn; column <= hexes.lastColumn; ++column) {
            const auto i = static_cast<std::size_t>(overlayIndex(column, row));
            // Marks are drawn only on hexes whose road picture is shown and that have some
            // one-sided end.
            if (!overlay.roadShown[i] || overlay.roadEndSides[i] == 0) continue;
            const HexBox box = hexBox(column, row);
            for (HexSide side : hexSides) {
                if ((overlay.roadEndSides[i] & sideFlag(side)) == 0) continue;
                const PixelPoint middle = sideMiddlesInBox[static_cast<std::size_t>(side)];
                drawPiece(
                    painter, area,
                    boxOrigin({box.left + middle.x - radius, box.top + middle.y - radius, 0, 0},
                              scale),
                    cache.roadEndMark);
            }
        }
    }
}

void paintStretched(QPainter& painter, const MapScene& scene, MapPaintCache& cache,
                    double pixelRatio) {
    // Scaled once per square, so a repaint of the strategic view is a plain copy.
    const QSize size(toDevice(scene.stretchedTo.width(), pixelRatio),
                     toDevice(scene.stretchedTo.height(), pixelRatio));
    // Without a picture the key is 0.
    const qint64 key = scene.picture ? scene.picture->cacheKey() : 0;
    // A new size or a new picture drops both stretched images; the grid is stretched again lazily
    // below.
    if (cache.stretchedSize != size || cache.stretchedPictureKey != key) {
        cache.stretchedSize = size;
        cache.stretchedPictureKey = key;
        cache.stretchedPicture = QImage();
        cache.stretchedGrid = QImage();
        if (scene.picture && !scene.picture->isNull())
            cache.stretchedPicture =
                scene.picture->scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    if (!cache.stretchedPicture.isNull()) painter.drawImage(0, 0, cache.stretchedPicture);
    if (!scene.hexGridShown) return;
    if (cache.stretchedGrid.isNull()) {
        // The full grid picture does not depend on the scale, so it is drawn once and kept.
        if (cache.gridPicture.isNull()) cache.gridPicture = drawHexGridPicture();
        cache.stretchedGrid =
            cache.gridPicture.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    painter.drawImage(0, 0, cache.stretchedGrid);
}

} // namespace

void paintMap(QPainter& painter, const MapScene& scene, MapPaintCache& cache,
              const QRect& exposed) {
    // Drawn in device pixels: the painter's scale is the screen's pixel ratio.
    const double pixelRatio = painter.deviceTransform().m11();
    if (!(pixelRatio > 0)) return;
    // Device pixels per picture pixel: the zoom times the pixel ratio.
    const double scale = zoomScale(scene.zoomPercent) * pixelRatio;
    followScale(cache, scale);
    painter.save();
    // Cancels the pixel ratio, so all coordinates below are device pixels.
    painter.scale(1.0 / pixelRatio, 1.0 / pixelRatio);
    // Right and bottom are converted as exclusive edges and then stepped back: exposed 0 to 9 at
    // ratio 1.5 becomes 0 to 14.
    const QRect area(
        QPoint(toDevice(exposed.left(), pixelRatio), toDevice(exposed.top(), pixelRatio)),
        QPoint(toDevice(exposed.right() + 1, pixelRatio) - 1,
               toDevice(exposed.bottom() + 1, pixelRatio) - 1));

    if (!scene.stretchedTo.isEmpty()) {
        paintStretched(painter, scene, cache, pixelRatio);
    } else {
        if (scene.picture && !scene.picture->isNull())
            paintPicture(painter, *scene.picture, cache, area);
        if (scene.hexGridShown) paintGrid(painter, cache, area);
    }
    // Drawn at the full scale, zoom included, so the frame follows the picture.
    if (!scene.pictureFrame.isEmpty()) paintFrame(painter, scene.pictureFrame, scale);
    if (scene.overlay) {
        // The areas belong to the hexes as the tactical view lays them out.
        const bool tactical = scene.stretchedTo.isEmpty();
        if (tactical)
            paintTerrainAreas(painter, *scene.overlay, scene.terrainFillShown, cache, area);
        paintOverlay(painter, *scene.overlay, cache, area);
        // Proposed roads appear only in the tactical view, after the overlay, so they lie over the
        // road pictures.
        if (tactical) paintProposedRoads(painter, *scene.overlay, scale, area);
        // Road end marks come last of all, in both views.
        paintRoadEnds(painter, *scene.overlay, cache, area);
    }
    painter.restore();
}

QImage renderMap(const MapScene& scene, QSize size, QColor background) {
    // RGB32 has no alpha, so the background fills every pixel before painting.
    QImage image(size, QImage::Format_RGB32);
    if (image.isNull()) return image;
    image.fill(background);
    QPainter painter(&image);
    // A fresh cache, so nothing is kept from one call to the next.
    MapPaintCache cache;
    // A plain image has a pixel ratio of 1, so the scale is the zoom alone.
    paintMap(painter, scene, cache, image.rect());
    return image;
}

} // namespace hq
