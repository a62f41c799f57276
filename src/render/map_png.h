#pragma once
// The map drawn and coded as PNG in bands of rows, each band on a core of its
// own and a few rows at a time: the drawing code of the map area, without any
// copy of the whole picture.
#include "graphics/canvas.h"
#include "graphics/composite_bitmap.h"
#include "render/map_painter.h"
#include "render/png_file.h"

namespace hq {

// The canvas with the scene's layers over it (the scene's own picture is not
// used), coded as PNG in `bands` bands of rows drawn and deflated at the same
// time. The pixels are those renderMap gives for the scene with the canvas as
// its picture at full size. The file has no bands when zlib failed.
PngFile renderMapPng(const Canvas& canvas, const CompositeHeader& header, const MapScene& layers,
                     int bands);

// The number of bands worth drawing at once: one per core.
int bandsForThisMachine();

} // namespace hq
