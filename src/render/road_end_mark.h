#pragma once
// The mark of a road that ends in the middle of a side: the hex across has no
// road back. A yellow dot ringed in black, centred on the middle of the side,
// stands out from the pink roads and from the ground of most maps.
#include <QImage>
#include <QRgb>

namespace hq {

inline constexpr int roadEndMarkRadius = 4; // picture pixels around the side's middle pixel
inline constexpr QRgb roadEndMarkColour = 0xffffff00;

// The radius in picture pixels at a device scale: roadEndMarkRadius, and more
// when the map is zoomed out, so that the dot stays at least 11 device pixels
// wide and is seen at 50 % and below.
int roadEndMarkRadiusAt(double scale);

// The dot on a transparent square of 2 * radius + 1 picture pixels at the device
// scale (radius roadEndMarkRadiusAt(scale)); the side's middle pixel lies at its
// centre.
QImage drawRoadEndMark(double scale);

} // namespace hq
