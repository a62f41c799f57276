#pragma once
// A picture of the map as a PNG file, as `hexquill-tool render` writes it and
// "Export Picture..." saves it: one drawing for both.
#include "graphics/canvas.h"
#include "graphics/composite_bitmap.h"
#include "render/png_file.h"
#include "view/map_picture_layers.h"
#include "view/overlay.h"

namespace hq {

// The canvas with the chosen layers of `overlay` over it, as the map area
// draws them at 100 %: its outlines, road pictures (with the marks of
// one-sided road ends) and selection markers shown or not as `layers` says,
// whatever the overlay shows now. The strategic square is the picture and the
// hex sides stretched to the designed strategic view, without the overlay.
// Drawn and coded in `bands` bands of rows at once; no bands when zlib or
// memory failed.
PngFile renderMapPicture(const Canvas& canvas, const CompositeHeader& header,
                         const Overlay& overlay, const MapPictureLayers& layers, int bands);

} // namespace hq
