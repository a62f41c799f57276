#pragma once
#include <QImage>

namespace hq {

// The 1920 x 1920 hex grid: black one-pixel hex sides on a transparent
// background, on the same lattice as the overlay.
QImage drawHexGridPicture();

} // namespace hq
