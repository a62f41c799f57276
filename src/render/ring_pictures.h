#pragma once
#include <QColor>
#include <QImage>

namespace hq {

// The hex outline (Shape1) and the selection marker (Shape3): the circle
// inscribed in the 62 x 50 hex box, with a border 2 and 1 pixels wide.
inline constexpr double outlineBorderWidth = 2.0;
inline constexpr double markerBorderWidth = 1.0;

// The ring on a transparent box-sized picture, drawn smooth at the device scale
// (lattice_drawing.h); its border is never thinner than one device pixel.
QImage drawRingPicture(const QColor& colour, double borderWidth, double scale = 1.0);

} // namespace hq
