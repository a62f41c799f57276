#pragma once
#include <QImage>
#include <array>

namespace hq {

inline constexpr int roadPictureCount = 64;

// Road picture k (62 x 50, transparent): the black outline of a flat-topped hex
// and, for each set bit of k (N, NE, SE, S, SW, NW from bit 0), a road segment
// from the centre to the middle of that side. At another device scale it is
// drawn anew at that size (lattice_drawing.h).
QImage drawRoadPicture(int pictureNumber, double scale = 1.0);

} // namespace hq
