#pragma once
// The composed map picture as Qt images: the one the map area shows and the one
// hexquill-tool render draws on are made the same way.
#include "graphics/canvas.h"
#include "graphics/composite_bitmap.h"

#include <QImage>

namespace hq {

// The canvas as an indexed image with the header's palette, top line first.
QImage pictureFromCanvas(const Canvas& canvas, const CompositeHeader& header);

// A picture in the form the map painter copies fastest (32-bit RGB).
QImage pictureForDrawing(const QImage& picture);

} // namespace hq
