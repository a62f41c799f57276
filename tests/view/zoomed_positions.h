#pragma once
// Picture positions as zoomed pixels: the way back of zoomedToPicture, for
// tests that press on a picture point at a zoom.
#include "view/zoom.h"

namespace hq::test {

inline double pictureToZoomed(double picture, int percent) {
    return (picture + 0.5) * zoomScale(percent) - 0.5;
}

} // namespace hq::test
