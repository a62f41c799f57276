#pragma once
// Drawing pieces of the hex lattice at a device scale: `scale` device pixels per
// picture pixel (the zoom times the screen's pixel ratio). At scale 1 a piece is
// exactly the lattice's own pixels; at any other scale it is drawn anew at that
// size, never stretched from scale 1, so its lines stay clean steps of whole
// device pixels.
#include "view/lattice.h"

#include <QImage>
#include <QPointF>

namespace hq {

// A transparent picture for a piece `width` x `height` picture pixels across.
QImage blankPiece(int width, int height, double scale);

// Where QPainter's aliased drawing must aim to cover the pixels that picture
// pixel `point` becomes at the scale: the centre of those pixels.
QPointF scaledPixel(PixelPoint point, double scale);

// A point of the lattice (the top left corner of a pixel) at the scale. Wide
// lines through such points are centred on them.
QPointF scaledPoint(PixelPoint point, double scale);

// A line `width` picture pixels wide, in whole device pixels and at least one.
int scaledLineWidth(double width, double scale);

// The one-pixel outline of the hexagon in its box, from the box's top left; with
// `evenRun` also the flat side of the even hex that the hex grid hangs on an odd
// hex (lattice.h).
void drawHexOutline(QImage& piece, double scale, QRgb colour, bool evenRun = false);

} // namespace hq
