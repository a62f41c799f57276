#pragma once
#include <QImage>

namespace hq {

// The 1920 x 1920 hex grid: black one-pixel hex sides on a transparent
// background, on the same lattice as the overlay. The strategic view stretches it.
QImage drawHexGridPicture();

// The piece of the hex grid that one odd column hex carries (lattice.h), from
// its box's top left, at a device scale (lattice_drawing.h). The map area draws
// the grid from these pieces at the zoom it shows; at scale 1 they put down
// exactly the pixels of the grid picture.
QImage drawHexGridPiece(double scale, bool withEvenRun);

} // namespace hq
