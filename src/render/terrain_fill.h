#pragma once
// The terrain as areas: each hex filled with its terrain's colour, half
// transparent over the picture, inside a dark edge so that light colours
// (Clear, Hill, Stream, Sand) show on any painting; and a guess not yet
// accepted, hatched in its terrain's colour, the stronger the surer it is.
#include <QColor>
#include <QImage>

namespace hq {

// Box-sized pieces (62 x 50 picture pixels) at the device scale, the hexagon
// filled; transparent outside it.
QImage drawTerrainFill(const QColor& colour, double scale);
QImage drawProposedTerrain(const QColor& colour, int percent, double scale);

// The colour of a guessed road not yet accepted, drawn dashed.
inline constexpr QRgb proposedRoadColour = 0xffff40ff;

} // namespace hq
